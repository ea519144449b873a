#pragma once

// The items file (ITM): what a rebuild of a level's rooms would lose.

#include "level_image.h"

#include <cstdint>
#include <string>
#include <vector>

void SaveItems(LevelImage& image, const std::string& path);

// 0 merged; 1 no file at path; 2 not an items file (nothing changed). Entries
// naming a room or sector the level no longer has are skipped, one line each
// added to `skipped` when given. `changed`, when given, tells after a merge
// whether it changed anything a level file holds (a level's own items file
// changes nothing).
uint8_t LoadItems(LevelImage& image, const std::string& path,
                  std::vector<std::string>* skipped = nullptr, bool* changed = nullptr);
