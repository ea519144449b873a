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

#include "../editor/model/project.h"
#include "../images/bmp_writer.h"
#include "../images/zolgraph.h"
#include "editor_palette.h"

#include <cstdio>
#include <exception>

namespace {

constexpr int Tile = 16;
constexpr int Tiles = 10;
constexpr uint8_t FloorFill = 28;
constexpr uint8_t CeilingFill = 204;

// Height of the shape at column c of a tile, in pixels (0..16), seen from the
// west: the +z (north) edge on the left, the -z (south) edge on the right.
double ProfileHeight(const ShapeEntry& shape, int column) {
    const double north = shape.Corners[3]; // corner D, on the +z edge
    const double south = shape.Corners[0]; // corner A, on the -z edge
    const double u = (column + 0.5) / Tile;
    return (north + (south - north) * u) * Tile / 1024.0;
}

// Draws shape s (1..10) into the tile whose top row is `top`; `hanging` puts
// the profile under the top edge instead of over the bottom edge.
void DrawTile(IndexedImage& strip, int top, int s, uint8_t fill, bool hanging) {
    const ShapeEntry& shape = ShapeTable.Entries[s - 1];
    for (int column = 0; column < Tile; ++column) {
        const double height = ProfileHeight(shape, column);
        for (int depth = 0; depth < Tile; ++depth) {
            if (depth + 0.5 >= height)
                continue;
            const int row = hanging ? depth : Tile - 1 - depth;
            strip.Pixels[(top + row) * strip.Width + column] = fill;
        }
    }
}

void WriteStrip(const char* path, bool ceiling, const uint8_t palette[768]) {
    IndexedImage strip{};
    CreateImage(strip, Tile, Tile * Tiles);
    for (int s = 1; s <= Tiles; ++s) {
        const int slot = ceiling ? Tiles - s : s - 1;
        DrawTile(strip, Tile * slot, s, ceiling ? CeilingFill : FloorFill, ceiling);
    }
    try {
        SaveBmp8(path, strip, palette);
    } catch (...) {
        FreeImage(strip);
        throw;
    }
    FreeImage(strip);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_shapes <output shapes1.bmp> <output shapes2.bmp>\n");
        return 2;
    }
    try {
        uint8_t palette[768];
        MakeEditorPalette(palette);
        WriteStrip(argv[1], false, palette);
        WriteStrip(argv[2], true, palette);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_shapes: %s\n", error.what());
        return 1;
    }
    return 0;
}
