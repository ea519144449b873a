#include "../nav_rules.h"

#include "builder/navigation.h"
#include "level/box_tables.h"
#include "navigation_fixture.h"

#include <gtest/gtest.h>

namespace {

// Room 0 (x 0-3) and room 1 (x 2-5, flat), five sectors deep, joined by a
// doorway at z 2; each room's sector in front of it is a box of its own.
// Room 0's inner sectors, in clicks up, each its own box but for the two at
// floor 0 at x 1:
//        z 1  z 2  z 3
//   x 1   2    0    0
//   x 2   1    0    3    (x 2, z 2 in front of the doorway)
NavLevel Doorway() {
    NavLevel l(LevelVersionTr2);
    l.SideBySide(5, 2);
    l.At(0, 1, 1).Floor = -2;
    l.At(0, 2, 1).Floor = -1;
    l.At(0, 2, 3).Floor = -3;
    BuildNavigation(*l.image);
    return l;
}

long BoxAt(const NavLevel& l, int r, int x, int z) {
    return SectorBox(*l.image, l.image->Rooms[r].Grid.Sectors[x * l.image->Rooms[r].Grid.SectorsZ + z]);
}

// Replaces box a's list with `list` (its last word gets the end bit), the
// words appended after the table.
void SetList(NavLevel& l, long a, std::vector<uint16_t> list) {
    l.image->BoxesTr2[a].OverlapIndex = static_cast<int16_t>(l.image->Overlaps.size());
    list.back() |= OverlapEndBit;
    l.image->Overlaps.insert(l.image->Overlaps.end(), list.begin(), list.end());
    l.image->OverlapCount = static_cast<int32_t>(l.image->Overlaps.size());
}

std::vector<std::size_t> Counts(const NavRuleReport& report) {
    return std::vector<std::size_t>(report.Count, report.Count + NavRuleCount);
}

TEST(NavRules, BuiltNavigationKeepsEveryRule) {
    const NavLevel l = Doorway();
    const NavRuleReport report = CheckNavigationRules(*l.image);
    EXPECT_EQ(Counts(report), std::vector<std::size_t>(NavRuleCount, 0));
    EXPECT_GT(report.Links, 0u);
    EXPECT_GT(report.Crossings, 0u);
}

TEST(NavRules, FindsEachBrokenRule) {
    struct Case {
        NavRule rule;
        void (*breakIt)(NavLevel&);
    };
    const Case cases[] = {
        {NavRule::CornerOnly, [](NavLevel& l) {
             SetList(l, BoxAt(l, 0, 1, 1), {uint16_t(BoxAt(l, 0, 2, 2))});
         }},
        {NavRule::Apart, [](NavLevel& l) {
             SetList(l, BoxAt(l, 0, 2, 1), {uint16_t(BoxAt(l, 0, 2, 3))});
         }},
        // (2, 1) shares an edge with room 1's box, walls on both sides.
        {NavRule::NoCrossing, [](NavLevel& l) {
             SetList(l, BoxAt(l, 0, 2, 1), {uint16_t(BoxAt(l, 1, 1, 1))});
         }},
        // (2, 1) and room 1's box in front of the doorway, both stretched
        // to z 1-3: of their shared edge only the doorway has floor on both
        // sides.
        {NavRule::PartlyWalled, [](NavLevel& l) {
             for (long b : {BoxAt(l, 0, 2, 1), BoxAt(l, 1, 1, 2)}) {
                 l.image->BoxesTr2[b].Zmin = 1;
                 l.image->BoxesTr2[b].Zmax = 4;
             }
             SetList(l, BoxAt(l, 0, 2, 1), {uint16_t(BoxAt(l, 1, 1, 2))});
         }},
        {NavRule::SplitSameFloor, [](NavLevel& l) {
             l.image->Zones[BoxAt(l, 1, 1, 2)] = 77; // ground 1 of room 1's box
         }},
        {NavRule::SplitInStep, [](NavLevel& l) {
             l.image->Zones[BoxAt(l, 0, 2, 1)] = 77; // one click from its neighbours
         }},
        {NavRule::JoinedPastStep, [](NavLevel& l) {
             // (2, 3), three clicks up, into ground 1 of the floor below.
             l.image->Zones[BoxAt(l, 0, 2, 3)] = l.image->Zones[BoxAt(l, 0, 1, 2)];
         }},
    };
    for (const Case& c : cases) {
        NavLevel l = Doorway();
        c.breakIt(l);
        const NavRuleReport report = CheckNavigationRules(*l.image);
        EXPECT_GT(report.Count[int(c.rule)], 0u) << NavRuleName(c.rule);
        ASSERT_FALSE(report.Examples.empty()) << NavRuleName(c.rule);
        EXPECT_EQ(report.Examples.front().Rule, c.rule) << report.Examples.front().What;
    }
}

TEST(NavRules, LeavesOutBoxesAMapDoesNotHoldAndLowCeilings) {
    // A zone word of 0xFFFF marks a box the map leaves out; a ceiling two
    // clicks above the floor leaves no room for a creature.
    NavLevel out = Doorway();
    out.image->Zones[BoxAt(out, 1, 1, 2)] = 0xFFFF;
    EXPECT_EQ(CheckNavigationRules(*out.image).Count[int(NavRule::SplitSameFloor)], 0u);

    NavLevel low = Doorway();
    low.image->Zones[BoxAt(low, 1, 1, 2)] = 77;
    low.At(1, 1, 2).Ceiling = -2;
    low.At(0, 2, 2).Ceiling = -2;
    EXPECT_EQ(CheckNavigationRules(*low.image).Count[int(NavRule::SplitSameFloor)], 0u);
}

} // namespace
