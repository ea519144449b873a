#pragma once

// Where a placed thing stands in a project room: on the floor surface the
// build will generate there, slopes included, as the game computes it.

#include "../editor/model/items_document.h"
#include "../editor/model/project.h"
#include "../level/level_image.h"

#include <cstddef>
#include <cstdint>

// The game's floor height at (x, z), in world units, of a sector whose floor
// data starts at sector.FloorDataIndex in `words`: its Floor byte, lowered
// along the floor slant of its list.
int32_t SlopedFloorY(const uint16_t* words, std::size_t count, int32_t levelVersion,
                     const LevelSector& sector, int32_t x, int32_t z);

// The floor height under the world point (x, z) in the room; the room's
// default floor outside its sectors.
int32_t RoomFloorY(const Room& room, int64_t x, int64_t z);

// The world centre of the room's sector (x, z), 1-based.
struct FloorPoint {
    int64_t X = 0, Z = 0;
};
FloorPoint SectorCentre(const Room& room, int x, int z);

// The room (0-based) whose floor plan holds the world point; -1 when none
// does. The current room wins where rooms overlap.
int RoomAtWorldPoint(const Project& project, int64_t x, int64_t z, int preferred);

// A new item of `type` in the room (0-based slot) at the point, standing on
// its floor, lit by the room's lights, waiting for its triggers.
PlacedItem NewItemOnFloor(const Project& project, int slot, int16_t type, int64_t x, int64_t z);

// Moves the item to the world point, onto the floor there; its room follows
// the point through the project's rooms.
void MoveItemOnFloor(const Project& project, PlacedItem& item, int64_t x, int64_t z);
