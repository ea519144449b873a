#pragma once

// The project's rooms checked before a build, or a console command, relies
// on them. The editor never makes such rooms; a damaged project file does: a
// ceiling below its floor, a room whose top is below its bottom, a room
// without sectors, a portal of no side (its normal would be 0, 0, 0), into
// no room, or reaching outside its room's sectors, a shape outside the
// table.

#include "../editor/model/project.h"

#include <string>
#include <vector>

// One line for each damage found, the first twenty: "Project file P: room 3,
// sector (x 4, z 7): its ceiling (130) is below its floor (127)". `path` is
// the project file; an empty one (a project never saved) is called
// "Project". Empty when the rooms are sound.
std::vector<std::string> ProjectDamage(const Project& project, const std::string& path);

// Raises IoError with ProjectDamage's lines when there are any.
void RefuseDamagedProject(const Project& project, const std::string& path);

// The floor data index a sector's shapes give it (FloorDataIndexGrid of
// their slope ids): what the room's mesh is built from, so the index the
// project stores is not trusted over it. The stored one for shapes outside
// the table, which the mesh refuses.
uint16_t FloorDataIndexOfShapes(const RoomSector& shapes, uint16_t stored);
