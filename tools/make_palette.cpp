// Writes paleta.bmp: the editor palette as an 8-bit BMP whose picture shows
// every colour as an 8 x 8 swatch, index 0 top left, 16 to a row.

#include "../level/file_io.h"
#include "editor_pictures.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_palette <output paleta.bmp>\n");
        return 2;
    }
    try {
        WriteFileAtomically(argv[1], EditorPictureBytes("paleta.bmp"));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_palette: %s\n", error.what());
        return 1;
    }
    return 0;
}
