#pragma once

// Edits of the items document. Items and cameras are named by their index
// elsewhere in the level (triggers, look-at actions), so every delete
// renumbers those references; the renumbering is handed on as a table.

#include "editor_state.h"
#include "items_document.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The new index of every old one; -1 for the deleted.
using Renumbering = std::vector<long>;

// Deletes the items (indices in any order) and renumbers what refers to items.
Renumbering DeleteItems(ItemsDocument& document, std::vector<std::size_t> indices);
Renumbering DeleteCameras(ItemsDocument& document, std::vector<std::size_t> indices);

// The triggers of the added floor data follow the items or cameras to their
// new numbers; actions naming a deleted one go, and so does a trigger left
// with none, or whose own switch, key or pickup was deleted. Returns how many
// actions went. The floor data keeps its bytes when no trigger names them.
std::size_t RenumberItemReferences(ItemsDocument& document, const Renumbering& items);
std::size_t RenumberCameraReferences(ItemsDocument& document, const Renumbering& cameras);

// Angles: 65536 units a full turn.
int16_t AngleOfDegrees(double degrees);
double DegreesOfAngle(int16_t angle);
// A quarter turn clockwise seen from above (+Z to +X), or back.
int16_t TurnedQuarter(int16_t angle, bool clockwise);

// An edit of the items document (and, for the rooms in `slots`, of the
// project) as one undo step; steps with the same merge key other than 0 fold
// into one (the moves of one drag). The change returns false when it made no
// edit after all.
void EditItems(Editor& editor, const std::string& text, const std::vector<int>& slots,
               const std::function<void(ItemsDocument&)>& change, int mergeKey = 0);
