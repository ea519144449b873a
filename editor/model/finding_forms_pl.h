#pragma once

// The Polish forms of the level checker's findings, by area; finding_text_pl
// puts them together. Each English form is written exactly as the checker
// (level/check_*.cpp) words the finding, with its numbers and words as gaps
// (message_forms.h).

#include "message_forms.h"

#include <vector>

// Rooms: their geometry, sectors and floor data, placement, triggers, and
// the build's own warnings about rooms.
const std::vector<MessageForm>& RoomFindingFormsPl();
// Objects, meshes, textures, sounds, navigation and the game's limits.
const std::vector<MessageForm>& ObjectFindingFormsPl();
// What a build or a restore leaves out of an items file that no longer fits
// the level's rooms (level/items_fit.cpp).
const std::vector<MessageForm>& ItemsLeftOutFormsPl();
// Flip rooms: pairs and flip slots, in the level and in the project.
const std::vector<MessageForm>& FlipFindingFormsPl();
// The build's own messages: inputs left out, a base level or an output it
// cannot use, and why it stopped before the check.
const std::vector<MessageForm>& BuildMessageFormsPl();
// The build's inputs refused before they are used: a damaged project, items
// file links that miss their floor data, an altered floor.dat.
const std::vector<MessageForm>& InputRefusalFormsPl();
// The names of the tables findings name, and of the lists inside them.
const std::vector<MessageForm>& FindingNamesPl();
// The nouns the game's limits count.
const std::vector<CountedNoun>& LimitNounsPl();
