#include "zolgraph.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

void ClearImage(IndexedImage image, uint8_t colour) {
    if (!ImageIsValid(image))
        return;
    std::memset(image.Pixels, colour, static_cast<std::size_t>(image.Width) * image.Height);
}

void PutPixel(int x, int y, uint8_t colour, IndexedImage image) {
    // A released record has width and height 0, so it takes no pixel.
    if (x < 0 || y < 0 || static_cast<uint32_t>(x) >= image.Width ||
        static_cast<uint32_t>(y) >= image.Height || image.Pixels == nullptr)
        return;
    image.Pixels[static_cast<std::size_t>(y) * image.Width + static_cast<uint32_t>(x)] = colour;
}

// Bresenham with a single accumulator: the pixels of every line the editor
// draws (grids, portal outlines) depend on this exact stepping.
void DrawLine(int x1, int y1, int x2, int y2, uint8_t colour, IndexedImage image) {
    const int64_t dx = int64_t{x2} - x1;
    const int64_t dy = int64_t{y2} - y1;
    const int64_t diagonalX = (dx > 0) - (dx < 0);
    const int64_t diagonalY = (dy > 0) - (dy < 0);
    int64_t straightX = diagonalX, straightY = 0;
    int64_t longest = std::llabs(dx), shortest = std::llabs(dy);
    if (longest <= shortest) {
        straightX = 0;
        straightY = diagonalY;
        std::swap(longest, shortest);
    }
    int64_t numerator = longest / 2;
    int64_t x = x1, y = y1;
    for (int64_t i = 0; i <= longest; ++i) {
        // x and y stay between the two ends, so they fit an int.
        PutPixel(static_cast<int>(x), static_cast<int>(y), colour, image);
        numerator += shortest;
        if (numerator >= longest) {
            numerator -= longest;
            x += diagonalX;
            y += diagonalY;
        } else {
            x += straightX;
            y += straightY;
        }
    }
}

void DrawGrid(int cellWidth, int cellHeight, int rows, int columns, uint8_t lineColour,
              uint8_t backgroundColour, IndexedImage image) {
    ClearImage(image, backgroundColour);
    if (!ImageIsValid(image))
        return;
    // The counts are bytes to the callers: 256 rows means none.
    const int rowCount = static_cast<uint8_t>(rows);
    const int columnCount = static_cast<uint8_t>(columns);
    const int right = static_cast<int>(image.Width) - 1;
    const int bottom = static_cast<int>(image.Height) - 1;
    for (int i = 0; i <= rowCount; ++i)
        DrawLine(0, i * cellHeight, right, i * cellHeight, lineColour, image);
    for (int i = 0; i <= columnCount; ++i)
        DrawLine(i * cellWidth, 0, i * cellWidth, bottom, lineColour, image);
}

void NewGridImage(int cellWidth, int cellHeight, int rows, int columns, uint8_t lineColour,
                  uint8_t backgroundColour, IndexedImage& image) {
    const int64_t width = int64_t{cellWidth} * static_cast<uint8_t>(columns) + 2;
    const int64_t height = int64_t{cellHeight} * static_cast<uint8_t>(rows) + 2;
    // A negative cell size would wrap to an enormous allocation.
    CreateImage(image, static_cast<uint32_t>(width < 0 ? 0 : width),
                static_cast<uint32_t>(height < 0 ? 0 : height));
    DrawGrid(cellWidth, cellHeight, rows, columns, lineColour, backgroundColour, image);
}
