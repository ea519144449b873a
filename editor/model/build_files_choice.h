#pragma once

// What the build files dialog names takes effect as soon as it closes, not
// only after a build: the base level, from which the room editor and its 3D
// view take their textures and objects, and the items file, where the items
// document is kept. Each change is a step of the undo history.

#include "editor_state.h"

// The dialog's base level becomes the project's when it names another.
void TakeBaseLevelChoice(Editor& editor);

// A new items file named in the dialog (one that does not exist yet) becomes
// the document's: the document as it stands is written there at the next
// save, and a build that names it takes the items as edited. An existing
// file named there is read by the build, as before.
void TakeItemsFileChoice(Editor& editor);
