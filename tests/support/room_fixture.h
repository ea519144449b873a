#pragma once

// Rooms laid out as the room editor lays them out, for the builder's and the
// editor's tests and the benchmarks.

#include "editor/model/project.h"
#include "level/level_image.h"

#include <cstdint>

// Gives the grid sectorsX x sectorsZ sectors open between the editor heights
// floor and ceiling, with no floor data, no box and no room above or below.
// A walled grid has the ring of solid sectors round it that every editor room
// has: their floor raised to the ceiling.
void FillGrid(SectorGrid& grid, int sectorsX, int sectorsZ, uint8_t floor, uint8_t ceiling,
              bool walled = true);

// A Room record as the editor makes a new one: zeroed, default heights 127
// and 139 (game 0 and -12) with a walled grid, and every sector in use with
// shape 1 for floor and ceiling and the texture and light on every face.
void MakeWalledRoom(Room& room, int sectorsX, int sectorsZ, int32_t texture = 1,
                    uint8_t light = 16);
