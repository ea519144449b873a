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
    // The wall portals beside the sector, 16 bits a side (the room beyond
    // plus one, 0 for none): a box never spans sectors beside different
    // doorways, or beside a doorway and a wall.
    uint64_t Doorways = 0;
    int16_t TrueFloor = 0;
};

// Room-relative sectors, the maxima one past the last.
struct Rect {
    int X0, Z0, X1, Z1;
};

bool OnBorder(const LevelRoom& room, int x, int z);

// The rooms a border sector's floor data leads to through wall portals.
std::vector<std::size_t> PortalRooms(const LevelImage& image, const LevelSector& sector,
                                     std::size_t floorWords);
bool IsWall(const LevelSector& sector);

std::vector<SectorFloor> ReadSectorFloors(const LevelImage& image, int room);

// Rectangles covering every walkable sector not yet taken, each of one key.
std::vector<Rect> PartitionRoom(const std::vector<SectorFloor>& floors,
                                const std::vector<uint8_t>& taken, int nx, int nz);

using BoxLinks = std::vector<std::pair<int32_t, int32_t>>;

// The pairs of boxes a creature can cross between in a map made of `rooms`
// (indices into the level's rooms): sectors of one room that share an edge,
// and the sectors on the two sides of a wall portal into a room of the map.
BoxLinks LinkBoxes(const LevelImage& image, const NavPlan& plan, const std::vector<int>& rooms);

// The ground arrays and the fly array of one map, from its boxes and the
// links between them that the map has: a map of other rooms (the flipped
// one) gets its own arrays from its own links.
std::vector<uint16_t> MapZones(int32_t levelVersion, const std::vector<NavBox>& boxes,
                               const BoxLinks& links);

// The zone arrays of the level's version in file order: the normal map's
// arrays, and the same again for the flipped map of a level without flip
// rooms.
std::vector<uint16_t> FillZones(int32_t levelVersion, const NavPlan& plan);

} // namespace nav_detail
