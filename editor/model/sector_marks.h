#pragma once

// What the room editor's top view tells about an open sector besides that it
// is open: the height of its floor and the way its floor slopes. No Qt.

#include "project.h"

struct SectorMark {
    bool Open = false;   // the floor lies below the ceiling
    int FloorHeight = 0; // editor height, 127 = ground (as the section views count)
    // The way the floor falls, in world axes (x east, z north): -1, 0 or 1
    // each; both 0 on a flat floor.
    int DownhillX = 0;
    int DownhillZ = 0;
};

// Sector (x, z), 1-based; a sector outside the grid is not open.
SectorMark MarkOfSector(const Room& room, int x, int z);
