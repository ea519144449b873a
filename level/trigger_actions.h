#pragma once

// What each trigger action of the three games is, in one table: the floor
// data decoders, the checker, the restore and the model ask it, so they
// cannot disagree on which actions name an item or a camera.

#include <cstdint>
#include <span>

struct TriggerActionFacts {
    int Code;            // bits 10-14 of the action word
    const char* Name;
    bool NamesItem;      // the parameter is an item's index
    bool NamesCamera;    // the parameter is a camera-table index (a fixed camera or a sink)
    bool TakesParameter; // false: the games ignore it (write 0)
    bool HasExtraWord;   // one more word follows the action word (the camera's)
    int32_t FirstGame;   // the first LevelVersion that has the action
};

// Codes 0 to 11, in order. 12 and 13 (fly-by, cutscene) belong to later games
// and are not listed: they carry an extra word these games would misread.
std::span<const TriggerActionFacts> TriggerActionTable();

// The facts of `code`; nullptr for a code none of the three games has.
const TriggerActionFacts* FactsOfTriggerAction(int code);

bool TriggerActionNamesItem(int code);
bool TriggerActionNamesCamera(int code);
bool TriggerActionHasExtraWord(int code);
