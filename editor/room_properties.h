#pragma once

// The room properties command on the current room: fill the dialog from the
// room, and on OK store its values, rebuild the thumbnail and, when the size
// changed, lay the sectors out afresh.

#include "model/editor_state.h"

#include <string>

// Does nothing when the project has no room.
void EditRoomProperties(Editor& editor);
