#pragma once

// The items document follows its rooms: what stands in a room moves with it,
// is asked about when a resize leaves it outside, and goes with the room.

#include "editor_state.h"
#include "items_document.h"

#include <cstddef>
#include <cstdint>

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

// How many items, cameras, lights and static meshes the room holds.
std::size_t CountInRoom(const ItemsDocument& document, int room);

// Deletes everything of the room: its items, cameras, lights, static meshes
// and sector links. Rooms after it are not renumbered (only the last room is
// ever deleted).
void DeleteRoomContents(ItemsDocument& document, int room);

// The new project's Lara waits for the first room and then stands at its
// start place: true when she was placed.
bool PlaceWaitingLara(ItemsDocument& document, const Room& firstRoom);

// After the room (0-based slot) got a new size or place: what stands in it
// keeps its place against the room's north-west corner, which a resize leaves
// where it is; what a smaller room leaves outside is kept at its edge or
// deleted, as the user answers.
void FollowResizedRoom(Editor& editor, int slot, const RoomArea& before);
