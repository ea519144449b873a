#pragma once

// The steps of the navigation build, shared by its files.

#include "navigation.h"

#include <cstdint>
#include <vector>

namespace nav_detail {

// A sector as the boxes see it.
struct SectorFloor {
    bool Walkable = false; // an inner sector with a floor of its own
    bool Opening = false;  // an inner sector over a room below
    bool Steep = false;
    uint32_t Key = 0;      // equal keys: the same floor height and slope
    int16_t TrueFloor = 0;
};

// Room-relative sectors, the maxima one past the last.
struct Rect {
    int X0, Z0, X1, Z1;
};

bool OnBorder(const LevelRoom& room, int x, int z);
bool IsWall(const LevelSector& sector);

std::vector<SectorFloor> ReadSectorFloors(const LevelImage& image, int room);

// Rectangles covering every walkable sector not yet taken, each of one key.
std::vector<Rect> PartitionRoom(const std::vector<SectorFloor>& floors,
                                const std::vector<uint8_t>& taken, int nx, int nz);

// The pairs of boxes a creature can cross between.
std::vector<std::pair<int32_t, int32_t>> LinkBoxes(const LevelImage& image, const NavPlan& plan);

// The zone arrays of the level's version from the boxes and their links.
std::vector<uint16_t> FillZones(int32_t levelVersion, const NavPlan& plan);

} // namespace nav_detail
