// The checker's flip rules against the valid fixture level with a flip pair:
// room 2 is room 1's partner, in its place, and a trigger in it flips a slot.

#include "level_check.h"

#include "check_helpers.h"
#include "level_fixture.h"
#include "valid_level_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

// The valid level, room 1's partner added as room 2, and a trigger on the
// partner's inner sector 4 that flips `slot`.
FixtureLevel WithPair(int32_t version, int slot = 0) {
    FixtureLevel l = MakeValidFixtureLevel(version);
    l.Rooms.push_back(l.Rooms[1]);
    l.Rooms[1].AlternateRoom = 2;
    const uint16_t at = static_cast<uint16_t>(l.FloorData.size());
    // Trigger entry (last), setup with the whole mask, "flip map" on the slot.
    for (uint16_t word : {uint16_t(0x8004), uint16_t(0x3E00), uint16_t(0x8C00 | slot)})
        l.FloorData.push_back(word);
    l.Rooms[2].Sectors[4].FloorDataIndex = at;
    return l;
}

struct Case {
    const char* Name;
    std::function<void(FixtureLevel&)> Break;
    bool Warning;
    const char* Table;
    int Room;
    const char* Says;
};

TEST(CheckFlip, AWellMadePairHasNoFinding) {
    for (int32_t version = 1; version <= 4; ++version) {
        const auto image = LoadFixtureImage(WithPair(version));
        const std::vector<LevelFault> findings = CheckLevel(*image);
        EXPECT_TRUE(findings.empty()) << version << "\n" << FindingsListing(findings);
    }
}

TEST(CheckFlip, FindsEachFaultOfAPairWhereItIs) {
    const Case cases[] = {
        {"a partner with a partner of its own",
         [](FixtureLevel& l) {
             l.Rooms.push_back(l.Rooms[1]);
             l.Rooms[2].AlternateRoom = 3;
         },
         false, "alternate room", 1, "has an alternate room of its own (4)"},
        {"two bases of one partner",
         [](FixtureLevel& l) { l.Rooms[0].AlternateRoom = 2; },
         false, "alternate room", 1, "is the alternate of room 1 as well"},
        {"a partner out of its base's place",
         [](FixtureLevel& l) { l.Rooms[2].X += 1024; },
         true, "alternate room", 1, "does not lie in its place with its size"},
        {"a doorway the partner lacks",
         [](FixtureLevel& l) { l.Rooms[2].Portals.clear(); },
         true, "portal", 0, "with the map flipped, its portal into room 2 is not answered by that "
                            "room's alternate room 3"},
        {"a doorway only the partner has, unanswered",
         [](FixtureLevel& l) { l.Rooms[0].Portals.clear(); },
         true, "portal", 2, "with the map flipped, its portal into room 1 is not answered"},
        {"a flip slot past the ten",
         [](FixtureLevel& l) { l.FloorData.back() = 0x8C00 | 10; },
         false, "floor data", 2, "flips slot 10; the game has flip slots 0 to 9"},
        {"pairs but no flip trigger",
         [](FixtureLevel& l) { l.Rooms[2].Sectors[4].FloorDataIndex = 10; },
         true, "alternate room", -1, "no trigger flips the map"},
        {"flip triggers but no pair",
         [](FixtureLevel& l) { l.Rooms[1].AlternateRoom = -1; },
         true, "floor data", -1, "no room has an alternate room"},
    };
    for (int32_t version = 1; version <= 4; ++version)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + ", version " + std::to_string(version));
            FixtureLevel l = WithPair(version);
            c.Break(l);
            const std::vector<LevelFault> findings = CheckLevel(*LoadFixtureImage(l));
            bool found = false;
            for (const LevelFault& f : findings)
                found |= f.Warning == c.Warning && f.Table == c.Table && f.Room == c.Room &&
                         f.What.find(c.Says) != std::string::npos;
            EXPECT_TRUE(found) << FindingsListing(findings);
        }
}

TEST(CheckFlip, ACutsceneOfMoreThanAHundredRoomsBesidesPartnersIsToldOf) {
    // 101 rooms: 99 copies of room 1 make, with room 0 and room 1, too many
    // for a cutscene, unless one of them is a flip partner.
    for (bool partner : {false, true}) {
        SCOPED_TRACE(partner);
        FixtureLevel l = MakeValidFixtureLevel(LevelVersionTr1);
        for (int i = 0; i < 99; ++i)
            l.Rooms.push_back(l.Rooms[1]);
        l.CinematicFrames.assign(16, 0);
        if (partner)
            l.Rooms[1].AlternateRoom = 2;
        const std::vector<LevelFault> findings = CheckLevel(*LoadFixtureImage(l));
        const bool told = std::any_of(findings.begin(), findings.end(), [](const LevelFault& f) {
            return f.Warning && f.What.find("played as a cutscene") != std::string::npos;
        });
        EXPECT_EQ(told, !partner) << FindingsListing(findings);
    }
}

} // namespace
