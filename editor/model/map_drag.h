#pragma once

// A room dragged on the room map. A press on a room grabs it where it was
// pressed: the drag moves it by the distance the pointer went, in whole
// sectors, so the point grabbed stays under the pointer. A press on empty
// map grabs the current room by its top-left corner (the pointer is put
// there), which then follows the pointer snapped to the grid. Each move is a
// step folded into the drag's one undo step; when the drag ends, a doorway it
// would tear is asked about, and the user keeps the move, moves the rooms
// joined to the dragged one along, or takes the drag back.

#include "editor_state.h"
#include "project.h"
#include "room_operations.h"

#include <vector>

struct MapDrag {
    int Slot = 0;               // 0-based: the room dragged
    int StartX = 0, StartZ = 0; // its map position when pressed
    int PressX = 0, PressZ = 0; // where the pointer was pressed, map pixels
    bool ByCorner = false;      // grabbed by its corner from empty map
    int MergeKey = 0;           // the drag's undo steps fold into one
};

// The room a press at map point (x, z) grabs: the current room where it lies
// under the point (it is drawn on top), else the first room there; 0 for
// none (1-based).
int RoomToGrab(const Project& project, int x, int z);

// Where the pointer at (x, z) puts the dragged room, kept on a square map of
// mapPixels.
MapPosition DraggedPosition(const Project& project, const MapDrag& drag, int x, int z,
                            int mapPixels);

// Moves the room to the map position with what stands in it, as a step
// folded into the drag's; the drag position follows it.
void MoveDraggedRoom(Editor& editor, const MapDrag& drag, MapPosition to);

// The rooms (1-based) whose doorways with the dragged room the drag tore:
// they lined up where it was pressed and do not where it stands now.
std::vector<int> RoomsTornByDrag(const Project& project, const MapDrag& drag);

// Moves the rooms that were joined to the dragged room when it was pressed
// by the distance it went (less where one would leave the map; the dragged
// room then goes back as far), folded into the drag's step.
void MoveJoinedRoomsAlong(Editor& editor, const MapDrag& drag, int mapPixels);

// Takes the drag back: the rooms and items return to where they were and
// the drag's step leaves the history.
void TakeBackDrag(Editor& editor, const MapDrag& drag);
