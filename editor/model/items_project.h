#pragma once

// The items document as the project's second document: opened with the
// project from the items file it names, saved with it, emptied with it.

#include "editor_state.h"
#include "items_document.h"

#include <optional>
#include <string>
#include <vector>

struct Project;
struct Room;

// The form the base level's items take, from its version word; nothing when
// the file cannot be read or is no level.
std::optional<ItemsForm> BaseLevelItemsForm(const std::string& baseLevelPath);

// Where the build puts the player in the room (0-based `index`): 1536 units in
// from its corner, on the floor of the first sector inside its walls.
PlacedItem StartItem(const Room& room, int index);

// A new project's document: one Lara, in room 1 once it exists.
ItemsDocument NewItemsDocument(const Project& project);

// Empties the document with the project (New, and before an Open).
void ResetItemsDocument(Editor& editor);

// After a project was opened: reads the items file it names. A file that
// cannot be read is reported with its name and what is wrong, and is left as
// it is (the document then holds what a new project's does, and the file is
// only written once the items are changed); entries naming rooms the project
// lacks are listed, and kept.
void OpenItemsDocument(Editor& editor);

// Before the project file is written: writes the items file when the items
// changed since it was read or written. A document without a file gets one
// beside the project, with the extension .itm, and the project names it.
// True when the items file was written.
bool SaveItemsDocument(Editor& editor, const std::string& projectPath);

// The items a build takes from the editor rather than from the disk, so that
// it builds the items as edited: the document, when it has edits not yet
// saved and the build's items file is the document's own file (or, for a
// document that has no file yet, the build names none and the document holds
// more than the player where the build would put her). Null when the build
// reads the file it names.
const ItemsDocument* ItemsForBuild(const Editor& editor, const std::string& buildItemsPath);

// One line for each entry that names a room the project lacks.
std::vector<std::string> EntriesOutsideRooms(const ItemsDocument& document, int roomCount);
