#include "trigger_actions.h"

#include "level_image.h"

namespace {

// Which parameter each action takes: notes on the games' trigger code (§6.5
// of the items and triggers notes). TR2 reads the secret action but does
// nothing with it; it is listed from TR1 all the same, as the games accept it.
constexpr TriggerActionFacts Table[] = {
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

} // namespace

std::span<const TriggerActionFacts> TriggerActionTable() {
    return Table;
}

const TriggerActionFacts* FactsOfTriggerAction(int code) {
    if (code < 0 || code >= int(std::size(Table)))
        return nullptr;
    return &Table[code];
}

bool TriggerActionNamesItem(int code) {
    const TriggerActionFacts* facts = FactsOfTriggerAction(code);
    return facts && facts->NamesItem;
}

bool TriggerActionNamesCamera(int code) {
    const TriggerActionFacts* facts = FactsOfTriggerAction(code);
    return facts && facts->NamesCamera;
}

bool TriggerActionHasExtraWord(int code) {
    const TriggerActionFacts* facts = FactsOfTriggerAction(code);
    return facts && facts->HasExtraWord;
}
