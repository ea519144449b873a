#pragma once

// The operations that change the set of rooms: empty the project, append a
// room from the room properties dialog, fill a room's sector grid from its
// defaults, clone the current room, delete the last room, and find the room
// under a point of the room map. Rooms are only appended and removed from the
// end, so a room keeps its number for its whole life.

#include "editor_state.h"
#include "project.h"

#include <memory>
#include <string>

// Releases every thumbnail, empties the room list and the Project
// (CurrentRoom 1), ProjectPath and the drag position.
void ClearProject(Editor& editor);

// ClearProject's releasing half (thumbnails, room list, caption, path, drag
// position, undo history), leaving the record's bytes as they are: for a
// record about to be dropped.
void ReleaseProject(Editor& editor);

// An empty Project (all zeros, as ClearProject leaves one, but CurrentRoom 0)
// on the heap; its pages are touched only as rooms use them.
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

// Appends a copy of the current room, placed beside it like a new room and
// named like it with a number appended; the current room stays current.
void CloneRoom(Editor& editor);

// Removes the room with the highest number after asking, naming it; the last
// remaining room stays.
void DeleteLastRoom(Editor& editor);

// The 1-based number of the first room whose thumbnail rectangle (bounds
// inclusive) contains the map point, or 0.
int RoomAtPoint(const Project& project, int x, int z);

// Rebuilds the room's map picture from its SectorsZ x SectorsX grid: cells of
// 10 x 10 pixels, grid lines 253, background 90.
void BuildThumbnail(Room& room);

// Sets the room's size and fills its sectors from its defaults.
void FillRoomSectors(Room& room, int sectorsZ, int sectorsX);

// True when a sector differs from what its defaults would give it: work that
// a resize would throw away.
bool RoomHasEditedSectors(const Room& room);

struct MapPosition {
    int X, Z;
};

// The nearest position at which the whole room lies on a square map of
// mapPixels.
MapPosition ClampedMapPosition(const Room& room, int x, int z, int mapPixels);

// Places room `slot` (0-based) beside the given room: the first of the places
// above, left of, right of and below it (aligned with its top-left corner)
// that lies on the map and is free of other rooms, else the map's centre.
void PlaceNextTo(Project& project, int slot, const Room& beside, int mapPixels);

// The source's name with the first number from 2 that no room carries yet
// appended ("Hall" -> "Hall 2", "Hall 2" -> "Hall 3"), the name cut so the
// number fits its 20 bytes. Names are in the project's code page.
std::string CloneName(const Project& project, const std::string& sourceName);
