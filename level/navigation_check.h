#pragma once

// The rules a level's navigation data keeps when it was built for creatures
// to find their way (the build's navigation choice): stricter than what the
// games load, so they are asked for, not run on every level. Original levels
// list overlaps one way only where a step is too high to climb back, and the
// simple one-box-per-height navigation lets every box list every other.

#include "level_check.h"
#include "level_image.h"

#include <vector>

// Every walkable sector lies in its box at its floor height, the overlaps are
// symmetric and list only touching boxes, the zones agree with the step
// limits of their arrays, and the counts stay within the game's limits.
std::vector<LevelFault> CheckNavigationData(const LevelImage& image);
