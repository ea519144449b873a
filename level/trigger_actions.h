#pragma once

// What each trigger action of the three games is, in one table: the floor
// data decoders, the checker, the restore and the model ask it, so they
// cannot disagree on which actions name an item or a camera.

#include "level_image.h"

#include <cstdint>
#include <iterator>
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

// Codes 0 to 11, in order, as the notes on the games' trigger code give them
// (action codes of the items and triggers notes). 12 and 13 (fly-by,
// cutscene) belong to later games and are not listed: they carry an extra
// word these games would misread. TR2 reads the secret action but does
// nothing with it; it is listed from TR1 all the same, as the games accept it.
inline constexpr TriggerActionFacts TriggerActionFactsTable[] = {
    // code, name, item, camera, parameter, extra word, first game
    {0, "object", true, false, true, false, LevelVersionTr1},
    {1, "camera", false, true, true, true, LevelVersionTr1},
    {2, "current", false, true, true, false, LevelVersionTr1},
    {3, "flip map", false, false, true, false, LevelVersionTr1},
    {4, "flip on", false, false, true, false, LevelVersionTr1},
    {5, "flip off", false, false, true, false, LevelVersionTr1},
    {6, "look at", true, false, true, false, LevelVersionTr1},
    {7, "end level", false, false, false, false, LevelVersionTr1},
    {8, "soundtrack", false, false, true, false, LevelVersionTr1},
    {9, "flip effect", false, false, true, false, LevelVersionTr1},
    {10, "secret", false, false, true, false, LevelVersionTr1},
    {11, "clear bodies", false, false, false, false, LevelVersionTr2},
};

// In the header, so the checker's and decoders' loops over thousands of
// actions ask without a call.
inline std::span<const TriggerActionFacts> TriggerActionTable() {
    return TriggerActionFactsTable;
}

// The facts of `code`; nullptr for a code none of the three games has.
inline const TriggerActionFacts* FactsOfTriggerAction(int code) {
    if (code < 0 || code >= int(std::size(TriggerActionFactsTable)))
        return nullptr;
    return &TriggerActionFactsTable[code];
}

inline bool TriggerActionNamesItem(int code) {
    const TriggerActionFacts* facts = FactsOfTriggerAction(code);
    return facts && facts->NamesItem;
}

inline bool TriggerActionNamesCamera(int code) {
    const TriggerActionFacts* facts = FactsOfTriggerAction(code);
    return facts && facts->NamesCamera;
}

inline bool TriggerActionHasExtraWord(int code) {
    const TriggerActionFacts* facts = FactsOfTriggerAction(code);
    return facts && facts->HasExtraWord;
}
