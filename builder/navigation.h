#pragma once

// Navigation data the games' creatures can plan paths on: each room's
// walkable sectors divided into few, large boxes of one floor height (or one
// slope), the overlaps of boxes that touch, and the zones that tell which
// boxes a creature of each climbing ability can reach.

#include "../level/level_image.h"

#include <cstdint>
#include <vector>

// One box before it is written in the version's form.
struct NavBox {
    int Room = 0;
    int X0 = 0, Z0 = 0, X1 = 0, Z1 = 0; // absolute sectors, the maxima one past the last
    int16_t TrueFloor = 0;              // world y of the floor the box stands for
    bool Water = false;                 // in a water room
    bool Steep = false;                 // a slope Lara slides down
    bool Blockable = false;             // a door or a pushable block may shut it
};

struct NavPlan {
    std::vector<NavBox> Boxes;
    // Per room, per sector (x * SectorsZ + z): its box, -1 for none.
    std::vector<std::vector<int32_t>> SectorBoxes;
    // Every pair of boxes a creature can cross between, a < b, sorted.
    std::vector<std::pair<int32_t, int32_t>> Links;
    // The zone arrays in file order, each one word a box.
    std::vector<uint16_t> Zones;
};

// The door objects of a version: each door's sector, and the one it walls off
// when shut, get boxes of their own that the door can block.
bool IsDoorType(int32_t levelVersion, int type);

// The objects that raise the floor of the sector they rest on while the
// level is played (pushable blocks, and TR1's sliding pillar): that sector
// gets a box of its own that the object can block.
bool IsFloorBlockerType(int32_t levelVersion, int type);

// Doors and floor blockers: the items whose place changes the boxes.
bool ShapesNavigation(int32_t levelVersion, int type);

// Boxes, links and zones of the placed rooms (grids, floor data, portals and
// items in place).
NavPlan PlanNavigation(const LevelImage& image);

// Replaces the level's boxes, overlaps, zones and every sector's box word
// with real navigation data, in the level version's forms. Raises IoError
// when the level needs more than the game can hold.
void BuildNavigation(LevelImage& image);
