// The table of trigger actions, and what reads and checks the actions by
// it, against the games' own facts (the items and triggers notes, action
// codes): object (0) and look at (6) name an item, camera (1) and current (2)
// a camera-table entry, and only the camera action has a word after it.

#include "trigger_actions.h"

#include "check_helpers.h"
#include "floor_data_list.h"
#include "floor_functions.h"
#include "level_check.h"
#include "valid_level_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

const std::set<int> ItemActions = {0, 6};
const std::set<int> CameraActions = {1, 2};
const std::set<int> ExtraWordActions = {1};

bool Says(const std::vector<LevelFault>& findings, const std::string& text) {
    for (const LevelFault& f : findings)
        if (f.What.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(TriggerActions, TheTableListsEveryActionOfTheThreeGamesInOrder) {
    int code = 0;
    for (const TriggerActionFacts& facts : TriggerActionTable()) {
        EXPECT_EQ(facts.Code, code++);
        EXPECT_FALSE(facts.NamesItem && facts.NamesCamera) << facts.Name;
        if (facts.NamesItem || facts.NamesCamera || facts.HasExtraWord) {
            EXPECT_TRUE(facts.TakesParameter) << facts.Name;
        }
    }
    EXPECT_EQ(code, 12);
    EXPECT_EQ(FactsOfTriggerAction(12), nullptr);
    EXPECT_EQ(FactsOfTriggerAction(-1), nullptr);
    EXPECT_EQ(FactsOfTriggerAction(11)->FirstGame, LevelVersionTr2);
}

// The valid level's current action (word 12, the last of its trigger)
// replaced by each code with parameter 900: past the level's items and
// cameras.
TEST(TriggerActions, TheCheckerHoldsTheActionsThatNameAnItemOrACameraToTheLevel) {
    for (const TriggerActionFacts& facts : TriggerActionTable()) {
        FixtureLevel level = MakeValidFixtureLevel(LevelVersionTr2);
        level.FloorData[12] = uint16_t(0x8000 | (facts.Code << 10) | 900);
        const std::vector<LevelFault> findings = CheckLevel(*LoadFixtureImage(level));
        EXPECT_EQ(facts.NamesItem, ItemActions.count(facts.Code) == 1) << facts.Name;
        EXPECT_EQ(facts.NamesCamera, CameraActions.count(facts.Code) == 1) << facts.Name;
        EXPECT_EQ(Says(findings, "names item 900"), ItemActions.count(facts.Code) == 1)
            << facts.Name << "\n" << FindingsListing(findings);
        EXPECT_EQ(Says(findings, "names camera 900"), CameraActions.count(facts.Code) == 1)
            << facts.Name << "\n" << FindingsListing(findings);
    }
}

// A trigger whose action word has no end bit, then a word with one: the
// extra word of the action that has one, else a second action.
TEST(TriggerActions, BothDecodersReadTheCameraActionsExtraWordAndNoOther) {
    for (const TriggerActionFacts& facts : TriggerActionTable()) {
        const std::vector<uint16_t> words = {0, 0x8004, 0x3E00, uint16_t((facts.Code << 10) | 5),
                                             0x8100};
        EXPECT_EQ(facts.HasExtraWord, ExtraWordActions.count(facts.Code) == 1) << facts.Name;
        const std::size_t actions = ExtraWordActions.count(facts.Code) ? 1 : 2;
        const FloorFunctionList decoded =
            DecodeFloorFunctions(words.data(), words.size(), 1, LevelVersionTr3);
        ASSERT_EQ(decoded.Functions.size(), 1u) << facts.Name << decoded.Fault;
        EXPECT_EQ(decoded.Functions[0].Trigger.Actions.size(), actions) << facts.Name;
        const FloorDataList read = ReadFloorDataList(words.data(), words.size(), 1, LevelVersionTr3);
        EXPECT_TRUE(read.Fault.empty()) << facts.Name << read.Fault;
        EXPECT_EQ(read.Actions.size(), actions) << facts.Name;
    }
}
