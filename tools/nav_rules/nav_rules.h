#pragma once

// Rules that the games' own navigation data keeps, read off a level as it
// stands: which boxes may list each other and which must share a zone. A
// tool for comparing the kit's builds with retail levels, not a part of the
// level checker: a rule is only worth enforcing once every retail level is
// seen to keep it.

#include "../../level/level_image.h"

#include <cstddef>
#include <string>
#include <vector>

// What each rule met on the 67 levels of TR1, TR1 Gold, TR2, TR2 Golden
// Mask, TR3 and TR3 Lost Artifact is noted beside it: the first two, and the
// zone rules of TR1 and TR2, hold there; the others are measures, not rules
// of the games.
enum class NavRule {
    CornerOnly,     // a box lists a box whose rectangle it only touches at a corner: never
    Apart,          // a box lists a box it does not touch at all: never
    NoCrossing,     // two boxes share an edge, and along all of it no sector of either's
                    // rooms steps onto floor: 8,552 in 62 levels (3,580 in 37 of TR1
                    // and TR2), so this reading of "a creature crosses" is too narrow
                    // for the games' boxes, which cover sectors of other boxes
    PartlyWalled,   // two boxes share an edge that has walls on both sides along a part
                    // (a creature steered across it may walk into them): 893 in 55
    SplitSameFloor, // a creature steps between boxes of one floor height (steep or not)
                    // under a ceiling three clicks up or more, and the boxes lie in two
                    // ground zones: never in TR1 and TR2, 20 times in 4 TR3 levels
    SplitInStep,    // the same within a ground array's step: 1,554 in 34 levels
    JoinedPastStep, // one ground zone holds boxes no walk within its step joins: never
                    // in TR1 and TR2, 3 times in one TR3 level
};
constexpr int NavRuleCount = 7;

const char* NavRuleName(NavRule rule);

struct NavFinding {
    NavRule Rule;
    std::string What;
};

struct NavRuleReport {
    std::size_t Boxes = 0, Links = 0, Crossings = 0;
    std::size_t Count[NavRuleCount] = {};
    std::vector<NavFinding> Examples; // the first few of each rule
};

// `examples` findings of each rule are kept with their text.
NavRuleReport CheckNavigationRules(const LevelImage& image, std::size_t examples = 3);
