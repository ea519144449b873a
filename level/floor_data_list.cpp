/*
 * Walks one sector's floor data list and records where its entries, trigger actions and portal
 * room words sit, as indices into the caller's words. The by-value reader forwards to the one that
 * fills a given list. That one takes entries until a setup word has bit 15 set, comparing each
 * index with the count before reading there, and stops at the first fault with the reason and its
 * place noted.
 */
#include "floor_data_list.h"

#include "level_image.h"
#include "trigger_actions.h"

namespace {

// Argument words after the setup word, for the functions with a fixed size:
// portals and slants take one, TR3's triangulated floors and ceilings (7 to
// 18) one, the rest none.
std::size_t ArgumentWords(int function) {
    if (function >= FloorFunctionPortal && function <= FloorFunctionCeilingSlant)
        return 1;
    if (function >= 7 && function <= 18)
        return 1;
    return 0;
}

std::string HexWord(uint16_t word) {
    static const char* const digits = "0123456789ABCDEF";
    std::string text = "0x0000";
    for (int i = 0; i < 4; ++i)
        text[2 + i] = digits[(word >> (12 - 4 * i)) & 0xF];
    return text;
}

} // namespace

int LastFloorFunction(int32_t levelVersion) {
    if (levelVersion >= LevelVersionTr3)
        return 21;
    if (levelVersion == LevelVersionTr2)
        return 6;
    return 5;
}

FloorDataList ReadFloorDataList(const uint16_t* words, std::size_t count, std::size_t start,
                                int32_t levelVersion) {
    FloorDataList list;
    ReadFloorDataList(words, count, start, levelVersion, list);
    return list;
}

void ReadFloorDataList(const uint16_t* words, std::size_t count, std::size_t start,
                       int32_t levelVersion, FloorDataList& list) {
    // The caller may pass a list already used, so old results go first; clear() leaves the
    // vectors' capacity for the next read.
    list.Entries.clear();
    list.Actions.clear();
    list.Portals.clear();
    list.Fault.clear();
    list.FaultAt = 0;
    const int last = LastFloorFunction(levelVersion);
    std::size_t at = start;
    const auto fail = [&](std::size_t where, std::string why) {
        list.Fault = std::move(why);
        list.FaultAt = where;
    };
    const auto pastEnd = [&](std::size_t where) {
        return fail(where, "the list runs past the end of the floor data (" +
                               std::to_string(count) + " words) before its last entry");
    };
    for (;;) {
        if (at >= count)
            return pastEnd(at);
        const uint16_t setup = words[at];
        const int function = setup & 0x1F;
        if (function < 1 || function > last)
            return fail(at, "unknown floor data function " + std::to_string(function) +
                                " in setup word " + HexWord(setup));
        FloorDataEntry entry{at, function, 1};
        if (function == FloorFunctionTrigger) {
            // The trigger word, then actions up to the one that ends the run.
            std::size_t next = at + 2;
            for (;;) {
                if (next >= count)
                    return pastEnd(next);
                const uint16_t word = words[next];
                const int action = (word >> 10) & 0x1F;
                // The trigger is pushed only after its run ends, so Entries.size() is already the
                // index it will get. If the run hits the end of the data, its actions stay with an
                // index one past the last entry.
                list.Actions.push_back({next, list.Entries.size(), action, word & 0x3FF});
                uint16_t ending = word;
                if (TriggerActionHasExtraWord(action)) {
                    if (++next >= count)
                        return pastEnd(next);
                    ending = words[next];
                }
                ++next;
                if (ending & 0x8000)
                    break;
            }
            entry.Words = next - at;
        } else {
            entry.Words = 1 + ArgumentWords(function);
            // A portal at word 9 of 10 needs words 9 and 10: 9 + 2 > 10, so the fault is put at
            // word 10, the first one absent.
            if (at + entry.Words > count)
                return pastEnd(at + entry.Words - 1);
            if (function == FloorFunctionPortal)
                list.Portals.push_back(at + 1);
        }
        list.Entries.push_back(entry);
        at += entry.Words;
        // This is bit 15 of the setup word; the same bit on an action ended only the trigger's
        // run.
        if (setup & 0x8000)
            return;
    }
}
