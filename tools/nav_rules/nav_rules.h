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

enum class NavRule {
    CornerOnly,     // a box lists a box whose rectangle it only touches at a corner
    Apart,          // a box lists a box it does not touch at all
    NoCrossing,     // two boxes share an edge with walls on both sides all along it
    SplitSameFloor, // a creature steps between two boxes of one floor height (slopes Lara
                    // slides on too) with headroom: two ground zones
    SplitInStep,    // ... within a ground array's step
    JoinedPastStep, // one ground zone holds boxes no walk within its step joins
};
constexpr int NavRuleCount = 6;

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
