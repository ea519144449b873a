#include "creature_types.h"

#include "level_image.h"

#include <initializer_list>
#include <utility>

namespace {

using Range = std::pair<int, int>;

bool InRanges(int type, std::initializer_list<Range> ranges) {
    for (const auto& [first, last] : ranges)
        if (type >= first && type <= last)
            return true;
    return false;
}

} // namespace

// The creatures of each game's object table. Left out on purpose, as the
// notes do not settle whether a trigger must name them: TR1's mutant eggs
// (163, 181), which hatch a creature made at load, and the centaur statue
// (161); TR2's Xian statues (42, 44), which the notes list only as what the
// Xian warriors need, and the armed snowmobile (51), which its driver
// creates; TR3's spawners (47, 48) themselves, which are invisible. Winston
// (TR2, 260) counts as a creature, though the notes do not say whether a
// trigger wakes him.
bool IsCreatureType(int32_t levelVersion, int type) {
    if (levelVersion >= LevelVersionTr3)
        return InRanges(type, {{20, 23}, {25, 29}, {32, 32}, {34, 37}, {39, 42}, {44, 46},
                               {49, 54}, {56, 58}, {60, 65}, {69, 71}, {73, 73}, {287, 288}});
    if (levelVersion == LevelVersionTr2)
        return InRanges(type, {{15, 21}, {25, 34}, {36, 41}, {43, 43}, {45, 50}, {52, 54},
                               {214, 214}, {260, 260}});
    return InRanges(type, {{6, 24}, {27, 28}, {30, 34}});
}

int CreatureWokenBy(int32_t levelVersion, int type) {
    if (levelVersion < LevelVersionTr3)
        return -1;
    switch (type) {
    case 36: return 35;  // Puna: lizard men
    case 47: return 44;  // flying-mutant spawner
    case 48: return 288; // raptor spawner
    default: return -1;
    }
}
