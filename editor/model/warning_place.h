#pragma once

// Going to the place a warning of the build names: its room becomes the
// current one, and the room editor opens on its sector.

#include "editor_state.h"

// A room (0-based, -1 for none) and one of its sectors (1-based editor column
// and row, 0 when the warning names none).
struct WarningPlace {
    int Room = -1;
    int SectorX = 0, SectorZ = 0;
};

// Makes the named room current (the list and the map follow) and opens it in
// the room editor, on the named sector when there is one. False, doing
// nothing, when the place names no room the project has (the project may have
// changed since the build).
bool GoToWarningPlace(Editor& editor, const WarningPlace& place);
