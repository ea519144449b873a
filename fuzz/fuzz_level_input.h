#pragma once

// The level the fuzz targets start from: the input bytes read as a level file.

#include "io_error.h"
#include "level_image.h"
#include "level_parse.h"

#include <cstddef>
#include <cstdint>

// The file name the input is read under. The last byte chooses between the
// TR1 and TR1 Gold palette positions, which only the name tells.
inline const char* FuzzLevelName(const uint8_t* data, std::size_t size) {
    return size > 0 && (data[size - 1] & 1) ? "fuzz.tub" : "fuzz.phd";
}

// True when the reader takes the bytes.
inline bool ParseFuzzLevel(LevelImage& image, const uint8_t* data, std::size_t size) {
    try {
        return ParseLevel(image, data, size, FuzzLevelName(data, size)) == 0;
    } catch (const IoError&) {
        return false;
    }
}
