#include "editor_pictures.h"

#include "../editor/model/project.h"
#include "../images/bmp_writer.h"
#include "../images/zolgraph.h"
#include "editor_palette.h"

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

// Ten tiles one below the other: the floor strip top to bottom shapes 1 to
// 10, the ceiling strip in reverse order.
void DrawStrip(IndexedImage& strip, bool ceiling) {
    CreateImage(strip, Tile, Tile * Tiles);
    for (int s = 1; s <= Tiles; ++s) {
        const int slot = ceiling ? Tiles - s : s - 1;
        DrawTile(strip, Tile * slot, s, ceiling ? CeilingFill : FloorFill, ceiling);
    }
}

// Index 0 top left, 16 swatches to a row.
void DrawSwatches(IndexedImage& image) {
    CreateImage(image, 128, 128);
    for (uint32_t y = 0; y < image.Height; ++y)
        for (uint32_t x = 0; x < image.Width; ++x)
            image.Pixels[y * image.Width + x] = static_cast<uint8_t>((y / 8) * 16 + x / 8);
}

} // namespace

std::vector<uint8_t> EditorPictureBytes(const std::string& name) {
    IndexedImage image{};
    if (name == "paleta.bmp")
        DrawSwatches(image);
    else if (name == "shapes1.bmp" || name == "shapes2.bmp")
        DrawStrip(image, name == "shapes2.bmp");
    else
        return {};
    uint8_t palette[768];
    MakeEditorPalette(palette);
    try {
        std::vector<uint8_t> bytes = Bmp8Bytes(image, palette);
        FreeImage(image);
        return bytes;
    } catch (...) {
        FreeImage(image);
        throw;
    }
}
