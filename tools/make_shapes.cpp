// Writes the room editor's tile strips: shapes1.bmp (floor tiles) and
// shapes2.bmp (ceiling tiles), ten 16 x 16 tiles one below the other.
//
// Floor strip, top to bottom: shapes 1..10. Each tile is the shape's profile
// as the left/right section view shows it (north on the left, south on the
// right): filled from the bottom up to the shape's height at each column, so
// the solid block, the 3/4, 1/2 and 1/4 steps and the six slopes read at a
// glance. The back/front view reuses tiles 5..10 for shapes 11..16, whose
// profiles seen from the south are the same.
//
// Ceiling strip: the same profiles hanging from the top, stored in reverse
// order (shape 10 at the top, the solid block at the bottom), which is how
// the editor cuts them.
//
// The section views XOR the tiles onto their background (209) and grid lines
// (253), and OR them where a sector links to another room, so the fill
// indices are chosen for what those combinations give in the editor palette:
// floor 28 shows gold (dark over grid lines), ceiling 204 cyan (dark over
// grid lines); both OR-ed give near-black, marking linked sectors.

#include "../level/file_io.h"
#include "editor_pictures.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_shapes <output shapes1.bmp> <output shapes2.bmp>\n");
        return 2;
    }
    try {
        WriteFileAtomically(argv[1], EditorPictureBytes("shapes1.bmp"));
        WriteFileAtomically(argv[2], EditorPictureBytes("shapes2.bmp"));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_shapes: %s\n", error.what());
        return 1;
    }
    return 0;
}
