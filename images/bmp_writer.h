#pragma once

// Writes indexed images as the 8-bit BMP files the editor loads (its palette
// picture and tile strips are produced this way).

#include "indexed_image.h"

#include <cstdint>
#include <string>
#include <vector>

// An uncompressed, bottom-up 8-bit BMP: 14-byte file header, 40-byte
// information header, 256-entry colour table (pixel rows begin at byte 1078),
// rows padded to 4 bytes. The palette holds 256 entries of r, g, b in 0..63
// and is stored scaled x4; a null palette falls back to the image's own, and
// to black when it has none. Raises IoError for an invalid image or a failed
// write; an existing file is replaced only by a complete one.
void SaveBmp8(const std::string& path, const IndexedImage& image, const uint8_t palette[768]);

// The bytes SaveBmp8 writes, for a valid image of at least one pixel.
std::vector<uint8_t> Bmp8Bytes(const IndexedImage& image, const uint8_t palette[768]);
