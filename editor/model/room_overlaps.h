#pragma once

// Rooms that take up the same space once built. The game draws a room only
// through the portals that lead into it, so two rooms in one place show
// through each other's walls, and the player walks into whichever the room
// numbers of the floor data name.
//
// Two rooms overlap when the sectors inside their walls share floor area in
// the world and their heights, from the default ceiling down to the default
// floor (the room's box in the built level), share more than a plane. Rooms
// that share only their wall ring (the way rooms join through a portal) or
// stand one on top of the other do not overlap.

#include <vector>

struct Project;

struct RoomOverlap {
    int Room = 0, Other = 0;      // 0-based; Room < Other
    int SectorX = 0, SectorZ = 0; // the first sector of Room inside Other (1-based column, row)
};

// A room taken at another map position than its own: the one being dragged.
struct MovedRoom {
    int Room = -1; // 0-based; -1 for none
    int MapX = 0, MapZ = 0;
};

// Every overlapping pair, by Room, then Other.
std::vector<RoomOverlap> OverlappingRooms(const Project& project, const MovedRoom& moved = {});

// One flag per room of the project: true for a room that overlaps another.
std::vector<bool> RoomsThatOverlap(const Project& project, const MovedRoom& moved = {});
