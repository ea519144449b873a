// Writes paleta.bmp: the editor palette as an 8-bit BMP whose picture shows
// every colour as an 8 x 8 swatch, index 0 top left, 16 to a row.

#include "../images/bmp_writer.h"
#include "../images/zolgraph.h"
#include "editor_palette.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_palette <output paleta.bmp>\n");
        return 2;
    }
    try {
        uint8_t palette[768];
        MakeEditorPalette(palette);
        IndexedImage image{};
        CreateImage(image, 128, 128);
        for (uint32_t y = 0; y < image.Height; ++y) {
            for (uint32_t x = 0; x < image.Width; ++x) {
                image.Pixels[y * image.Width + x] = static_cast<uint8_t>((y / 8) * 16 + x / 8);
            }
        }
        SaveBmp8(argv[1], image, palette);
        FreeImage(image);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_palette: %s\n", error.what());
        return 1;
    }
    return 0;
}
