#pragma once

// The in-memory halves of LoadLevel and SaveLevel: parsing the bytes of a
// level file and assembling them. LoadLevel and SaveLevel add the file access;
// tests, benchmarks and the fuzzer use these directly.

#include "level_image.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Clears the image and reads the level from the bytes; `path` tells TR1 from
// TR1 Gold. 0 read; 2 unknown version word (the image is then all zeros).
// Raises IoError like LoadLevel.
uint8_t ParseLevel(LevelImage& image, const uint8_t* data, std::size_t size,
                   const std::string& path);

// The bytes of the level file SaveLevel would write at `path`. 0 assembled;
// 2 unknown version word (VersionWord becomes 0, `bytes` is left empty).
// Recomputes every room's DataWords and sets ZoneCount to BoxCount. Raises
// IoError for a count the format cannot hold or a table or block holding fewer
// records than its count, before anything is assembled.
uint8_t AssembleLevel(LevelImage& image, const std::string& path, std::vector<uint8_t>& bytes);
