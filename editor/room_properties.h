#pragma once

// The room properties command on the current room: fill the dialog from the
// room, and on OK store its values, rebuild the thumbnail and, when the size
// changed, lay the sectors out afresh.

#include "model/editor_state.h"

#include <string>

// The room name as the room stores it: as much of the dialog's 8-bit text as
// fits the name's 20 bytes, cut between characters, so a letter that takes
// more than one byte is never left in halves.
std::string RoomNameFromDialogText(const std::string& text);

// Does nothing when the project has no room.
void EditRoomProperties(Editor& editor);
