#pragma once

// A doorway in one step: the sectors chosen in the room editor's top view
// (a run along one wall, or an area of floor or ceiling) become an opening
// into the room that lies on the other side, in both rooms at once.
//
// The game passes from room to room through sectors that both rooms hold:
// a wall doorway needs the two rooms' wall rings to lie on each other's last
// inner row (the rooms overlap by two sectors on the map), so that each
// room's opened wall sector stands over an inner sector of the other: the
// game looks the sector up again in the room the portal names. (The format
// notes only say that such rooms "overlap by their border rows"; the
// demo's doorways, walked through in an engine, overlap by two.) Rooms
// that only touch, or share one ring, have the other room moved onto that
// place first when nothing else is joined to it yet. A floor or ceiling
// doorway needs the other room's ceiling or floor at the same height.

#include <cstdint>
#include <string>

struct ItemsDocument;
struct Project;

// Sectors (x0..x1, z0..z1) of a room, 1-based and inclusive, in any order.
struct SectorArea {
    int X0 = 0, Z0 = 0, X1 = 0, Z1 = 0;
};

struct DoorwayPlan {
    std::string Refusal; // why there can be no doorway; empty when there can
    int Room = -1;       // 0-based: the room the sectors belong to
    int Other = -1;      // 0-based: the room on the other side
    int Side = 0;        // the portal side in Room (1..6, as a PortalView's)
    // Sectors the other room is moved by first (its map position and its
    // items), so its wall ring lies on this room's last inner row.
    int ShiftX = 0, ShiftZ = 0;
};

// What the command would do with the area of room `room` (0-based); nothing
// changes.
DoorwayPlan PlanDoorway(const Project& project, int room, const SectorArea& area);

// Opens the doorway the plan names in both rooms: the sectors' heights and
// links, and a portal view in each room for every stretch of equal floor.
// `items` (may be null) follows a moved room. The plan must come from
// PlanDoorway on the same project and area.
void MakeDoorway(Project& project, ItemsDocument* items, const SectorArea& area,
                 const DoorwayPlan& plan);

// Both in one: the refusal, or "" when the doorway was made.
std::string JoinNeighbouringRoom(Project& project, ItemsDocument* items, int room,
                                 const SectorArea& area);
