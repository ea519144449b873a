#pragma once

// The operations that change the set of rooms: empty the project, append a
// room from the room properties dialog, fill a room's sector grid from its
// defaults, clone the current room, delete the last room, and find the room
// under a point of the room map. Rooms are only appended and removed from the
// end, so a room keeps its number for its whole life.

#include "editor_state.h"
#include "project.h"

#include <memory>

// Releases every thumbnail, empties the room list and the Project
// (CurrentRoom 1), ProjectPath and the drag position.
void ClearProject(Editor& editor);

// An empty Project (all zeros, as ClearProject leaves one, but CurrentRoom 0)
// on the heap, its ~9 MB brought in at once rather than a page at a time.
std::unique_ptr<Project> NewProject();

// Asks the room properties dialog for a new room and appends it; a cancelled
// dialog changes nothing, and a full project is refused with a message.
void NewRoom(Editor& editor);

// Sets the current room's size and fills its sectors from the room's defaults;
// the border ring gets the floor at ceiling height.
void InitRoomSectors(Editor& editor, int sectorsZ, int sectorsX);

// Copies the room properties dialog's values into the room: name, default
// heights, lights, flags and default textures (shown 1-based, stored 0-based).
// The size and the sectors are left to InitRoomSectors.
void CopyDialogValues(Room& room, const RoomDialogValues& values);

// Appends a copy of the current room one cell east and south of it; the
// current room stays current.
void CloneRoom(Editor& editor);

// Removes the room with the highest number; the last remaining room stays.
void DeleteLastRoom(Editor& editor);

// The 1-based number of the first room whose thumbnail rectangle (bounds
// inclusive) contains the map point, or 0.
int RoomAtPoint(const Project& project, int x, int z);

// Rebuilds the room's map picture from its SectorsZ x SectorsX grid: cells of
// 10 x 10 pixels, grid lines 253, background 90.
void BuildThumbnail(Room& room);
