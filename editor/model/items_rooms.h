#pragma once

// The items document follows its rooms: what stands in a room moves with it,
// is asked about when a resize leaves it outside, and goes with the room.

#include "editor_state.h"
#include "items_document.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct Project;
struct Room;

// A room's floor plan in world units: [X0, X1) by [Z0, Z1).
struct RoomArea {
    int64_t X0 = 0, Z0 = 0, X1 = 0, Z1 = 0;
};
RoomArea AreaOfRoom(const Room& room);

// Moves everything of room `room` (0-based) by dx, dz world units: its items,
// cameras, lights and static meshes.
void MoveRoomContents(ItemsDocument& document, int room, int64_t dx, int64_t dz);

// How many items, cameras, lights and static meshes of the room stand outside
// the area.
std::size_t CountOutside(const ItemsDocument& document, int room, const RoomArea& area);

// Those outside the area either move to its nearest edge (half a sector in,
// on the sector there) or are deleted.
void KeepAtEdge(ItemsDocument& document, int room, const RoomArea& area);
void DeleteOutside(ItemsDocument& document, int room, const RoomArea& area);

// The room (0-based, -1 for none) the views show each camera of the document
// in: the room its record names, but for a current's target, whose record
// holds the current's strength instead, the first room whose floor plan holds
// its point.
std::vector<int> CameraSlots(const ItemsDocument& document, const Project& project);

// How many items, cameras, lights and static meshes the room holds.
std::size_t CountInRoom(const ItemsDocument& document, int room);

// Deletes everything of the room: its items, cameras, lights, static meshes
// and sector links. Rooms after it are not renumbered (only the last room is
// ever deleted).
void DeleteRoomContents(ItemsDocument& document, int room);

// Room `to` (0-based) became a copy of room `from`, standing dx, dz world
// units from it: it gets copies of the items (Lara excepted: a level has
// one), cameras, lights, static meshes and sector functions of `from`; the
// copied triggers act on the copied items and cameras.
void CloneRoomContents(ItemsDocument& document, int from, int to, int64_t dx, int64_t dz);

// The new project's Lara waits for the first room and then stands at its
// start place: true when she was placed.
bool PlaceWaitingLara(ItemsDocument& document, const Room& firstRoom);

// How many of each kind, and how many sectors with triggers or other
// functions: what the questions before a resize or a delete name.
struct ThingCounts {
    std::size_t Items = 0, Cameras = 0, Lights = 0, Statics = 0, Triggers = 0;
    std::size_t Total() const { return Items + Cameras + Lights + Statics + Triggers; }
};
// "obiekty (2), kamery (1), ..." naming only the kinds there are.
std::string DescribeCounts(const ThingCounts& counts);
// What room `slot` holds, its sectors' triggers and functions included.
ThingCounts CountsInRoom(const ItemsDocument& document, int slot);

// The area the room would take with sectorsX x sectorsZ sectors, its
// north-west corner kept, in the coordinates it has now.
RoomArea ResizedArea(const RoomArea& before, int sectorsX, int sectorsZ);

enum class OutsideAnswer { KeepAtEdge, Delete, Cancel };
// Before room `slot` (0-based) takes sectorsX x sectorsZ sectors: when things
// or sector functions would fall outside, asks whether to keep them at the
// edge, delete them, or cancel the resize. KeepAtEdge when nothing falls out.
OutsideAnswer AskAboutResize(Editor& editor, int slot, int sectorsX, int sectorsZ);

// After the room (0-based slot) got a new size or place: what stands in it
// and its sectors' functions keep their place against the room's north-west
// corner, which a resize leaves where it is; what a smaller room leaves
// outside is kept at its edge or deleted, as answered.
void FollowResizedRoom(Editor& editor, int slot, const RoomArea& before, OutsideAnswer answer);
