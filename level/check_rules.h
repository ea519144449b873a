#pragma once

// The rules of the level checker, by area. A new area is a new file with a
// function of one of these two shapes, declared here and listed in
// level_check.cpp; it reads the image and adds findings to the context.

#include <cstddef>
#include <vector>

namespace check {

struct CheckContext;

using RoomRule = void (*)(CheckContext&, int room);
using LevelRule = void (*)(CheckContext&);

// check_geometry.cpp: a room's faces, sprites and portals; then its
// alternate room, statics and lights.
void CheckRoomMesh(CheckContext& c, int room);
void CheckRoomContents(CheckContext& c, int room);

// check_sectors.cpp: a room's sectors and the floor data lists they name.
void CheckRoomSectors(CheckContext& c, int room);

// check_doorways.cpp: a room's portals and wall links open inside the room
// they lead into.
void CheckRoomDoorways(CheckContext& c, int room);

// check_navigation.cpp: boxes, overlaps and zones.
void CheckNavigation(CheckContext& c);

// check_placement.cpp: items and cameras in their rooms, and what loads but
// plays badly.
void CheckItems(CheckContext& c);
void CheckCameras(CheckContext& c);
void WarnPlayability(CheckContext& c);

// check_objects.cpp: mesh pointers, animations, models, textures, the
// palette and sounds.
void CheckObjectTables(CheckContext& c);
void CheckSounds(CheckContext& c);

// check_meshes.cpp: the object meshes the mesh pointers point at.
void CheckObjectMeshes(CheckContext& c);

// check_limits.cpp: the game's engine limits, a model for every item and
// exactly one Lara.
void CheckRoomLimits(CheckContext& c, int room);
void CheckLimits(CheckContext& c);

// check_triggers.cpp: trigger types and actions the level's game has,
// switch, key and pickup triggers on items of their kind, triggers where
// nothing can fire them, enemies no trigger wakes, and a way to end the
// level.
void CheckTriggers(CheckContext& c);

// check_flip.cpp: flip pairs in one place, a partner with no partner of its
// own, doorways in both states, and the flip slots the triggers name.
void CheckFlipRooms(CheckContext& c);
// Per room, the room the game shows it as: a flip partner's base, else the
// room itself (the game swaps a partner into its base's place).
std::vector<std::size_t> SeenAs(const CheckContext& c);

} // namespace check
