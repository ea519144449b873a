#pragma once

// The items file (ITM): what a rebuild of a level's rooms would lose.

#include "level_image.h"

#include <cstdint>
#include <string>

void SaveItems(LevelImage& image, const std::string& path);

// 0 merged; 1 no file at path; 2 not an items file (nothing changed).
uint8_t LoadItems(LevelImage& image, const std::string& path);
