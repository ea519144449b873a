#include "editor_palette.h"

namespace {

void Set(uint8_t palette[768], int index, uint8_t r, uint8_t g, uint8_t b) {
    palette[index * 3] = r;
    palette[index * 3 + 1] = g;
    palette[index * 3 + 2] = b;
}

} // namespace

void MakeEditorPalette(uint8_t palette[768]) {
    // General colours: a 6 x 6 x 6 cube, then a grey ramp.
    for (int i = 0; i < 216; ++i) {
        const int levels[6] = {0, 13, 25, 38, 50, 63};
        Set(palette, i, levels[i / 36], levels[(i / 6) % 6], levels[i % 6]);
    }
    for (int i = 216; i < 256; ++i) {
        const uint8_t grey = static_cast<uint8_t>((i - 216) * 63 / 39);
        Set(palette, i, grey, grey, grey);
    }

    // The map: a light sheet with a quiet grid, rooms with dark outlines.
    Set(palette, 209, 52, 51, 47); // background, open sector
    Set(palette, 253, 38, 38, 40); // grid lines, solid sector
    Set(palette, 44, 6, 6, 10);    // room outline over the background
    Set(palette, 0, 0, 0, 0);      // room outline over a grid line

    // The current room stands out in amber.
    Set(palette, 139, 63, 46, 12); // fill
    Set(palette, 167, 56, 39, 8);  // fill over a grid line
    Set(palette, 90, 50, 32, 6);   // thumbnail fill itself (current over another outline)

    // Other rooms in steel blue.
    Set(palette, 10, 30, 42, 56); // fill
    Set(palette, 2, 25, 36, 50);  // fill over a grid line

    // Where rooms overlap: violet, so a collision is seen at once.
    Set(palette, 80, 46, 22, 52);
    Set(palette, 88, 40, 18, 46);
    Set(palette, 82, 42, 20, 48);
    Set(palette, 118, 50, 24, 40); // current fill over another room's outline

    // Outline crossings of the current room over other rooms stay dark.
    Set(palette, 245, 10, 10, 20);
    Set(palette, 255, 14, 14, 24);

    // Room editor: portal views in green.
    Set(palette, 247, 8, 50, 20);
}
