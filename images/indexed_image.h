#pragma once

// An 8-bit image whose pixels index a 256-colour palette, kept in plain
// memory. The record is a plain value: copies share the pixel buffer, and a
// zero-filled record counts as released, so records that embed one need no
// set-up. The record owns Pixels (and Palette, if attached) while Marker
// reads "VALIDO".

#include "../level/short_string.h"

#include <cstdint>

struct IndexedImage {
    uint32_t Width;
    uint32_t Height;
    uint8_t* Pixels;  // Width * Height bytes, row-major, top row first
    uint8_t* Palette; // 768 bytes of r, g, b in 0..63, or null
    ShortString<255> Marker;
};
