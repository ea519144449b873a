#pragma once

// Undo and redo of the editor's commands: the project goes back or forward
// one step of the history, then the windows show it again (thumbnails, the
// room list, the map, the build files texts when they changed).

#include "editor_state.h"

void UndoCommand(Editor& editor);
void RedoCommand(Editor& editor);

// Puts the windows in step with the project after a step was undone or
// redone: thumbnails of rooms in use match their size, unused slots own none,
// the drag position follows the current room.
void ShowProjectAgain(Editor& editor, bool textsChanged);
