#pragma once

// Navigation data of a built level: one box per distinct floor height of each
// room, one overlap list that joins every box to every other, empty zones.

#include "../level/level_image.h"

// Rebuilds the boxes, overlaps and zones and every sector's box index. Raises
// IoError naming the room and the limit when a table would overflow.
void BuildBoxes(LevelImage& image);
