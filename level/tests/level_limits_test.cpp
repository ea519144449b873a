// The games' engine limits, a model for every item and exactly one Lara, on
// the valid fixture level grown to each limit.

#include "game_limits.h"
#include "level_check.h"

#include "check_helpers.h"
#include "valid_level_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Grows a table of the image to n entries, copying its first entry.
template <typename T> void Grow(std::vector<T>& table, std::size_t n) {
    // The conditional yields a T of its own, so the fill value is a copy made before resize may
    // move the table. An empty table grows with default entries instead of reading a front it
    // lacks, and an n below the present size cuts the table.
    table.resize(n, table.empty() ? T{} : table.front());
}

struct LimitCase {
    const char* Name;
    const char* Table;
    long long Most[4]; // TR1, TR1 Gold, TR2, TR3; 0 for none
    // Whether going past the limit also counts as a fault. When false, the finding must still be
    // reported but CountFaults must stay at 0.
    bool Fault;
    std::function<void(LevelImage&, std::size_t n)> SetCount;
};

bool HasFinding(const std::vector<LevelFault>& findings, const char* table, const std::string& says) {
    for (const LevelFault& f : findings)
        if (f.Table == table && f.What.find(says) != std::string::npos)
            return true;
    return false;
}

} // namespace

// One under, at and one past each limit, for each game.
TEST(LevelLimits, EachGameHoldsALevelToItsOwnLimits) {
    const LimitCase cases[] = {
        {"items", "item", {256, 256, 256, 256}, true,
         [](LevelImage& l, std::size_t n) {
             // Pickups beside the one Lara.
             l.ItemsTr1.resize(n, l.ItemsTr1[1]);
             // Entry 1 is copied rather than entry 0, as Grow would do, because item 0 is Lara:
             // copies of her would add the finding about several Laras.
             l.ItemsTr2.resize(n, l.ItemsTr2[1]);
             l.ItemCount = int32_t(n);
         }},
        {"vertices of one room", "vertex", {1500, 1500, 1500, 1500}, true,
         [](LevelImage& l, std::size_t n) {
             Grow(l.Rooms[0].VerticesTr1, n);
             Grow(l.Rooms[0].VerticesTr2, n);
             l.Rooms[0].VertexCount = uint16_t(n);
         }},
        {"object textures", "object texture", {2048, 2048, 2048, 4096}, true,
         [](LevelImage& l, std::size_t n) {
             Grow(l.ObjectTextures, n);
             l.ObjectTextureCount = int32_t(n);
         }},
        {"boxes", "box", {0, 0, 0, 2047}, true,
         [](LevelImage& l, std::size_t n) {
             Grow(l.BoxesTr1, n), Grow(l.BoxesTr2, n);
             // Zones hold ZoneArrayCount entries for each box and that number depends on the
             // version, so the table is rebuilt from n and not grown by copying.
             l.Zones.assign(n * ZoneArrayCount(l.LevelVersion), 0);
             l.BoxCount = l.ZoneCount = int32_t(n);
         }},
        {"faces drawn of one room", "room", {0, 0, 4000, 4000}, false,
         [](LevelImage& l, std::size_t n) {
             // The room's triangle is the last face.
             Grow(l.Rooms[1].Rectangles, n - 1);
             // Drawn faces are rectangles and triangles together: for n = 4001 there are 4000
             // rectangles and the one triangle, one past the limit of 4000.
             l.Rooms[1].RectangleCount = uint16_t(n - 1);
         }},
    };
    const char* games[] = {"TR1", "TR1 Gold", "TR2", "TR3"};
    for (const LimitCase& c : cases)
        for (int32_t version = 1; version <= 4; ++version) {
            const long long most = c.Most[version - 1];
            const std::string past = std::string("past ") + games[version - 1] + "'s limit of " +
                                     std::to_string(most);
            // The counts tried are then 4999, 5000 and 5001, and isPast stays false for all three,
            // so neither this finding nor a fault may appear.
            const long long probe = most ? most : 5000; // no limit: a large count passes
            for (long long n : {probe - 1, probe, probe + 1}) {
                SCOPED_TRACE(std::string(c.Name) + ", version " + std::to_string(version) +
                             ", count " + std::to_string(n));
                const auto image = LoadFixtureImage(MakeValidFixtureLevel(version));
                c.SetCount(*image, std::size_t(n));
                const std::vector<LevelFault> findings = CheckLevel(*image);
                const bool isPast = most && n > most;
                EXPECT_EQ(HasFinding(findings, c.Table, past), isPast) << FindingsListing(findings);
                // Exactly one fault past a limit also shows that growing the table broke nothing
                // else in the level.
                EXPECT_EQ(CountFaults(findings), isPast && c.Fault ? 1u : 0u)
                    << FindingsListing(findings);
            }
        }
}

TEST(LevelLimits, EveryItemNeedsAModelAndTheLevelOneLara) {
    const struct {
        const char* Name;
        std::function<void(FixtureLevel&)> Change;
        const char* Says; // nullptr: no finding
    } cases[] = {
        {"an item whose type has no moveable or sprite sequence",
         [](FixtureLevel& l) { l.Items[1].Type = 7; },
         "item 1: its type 7 has no model in the level"},
        {"Lara without her model",
         [](FixtureLevel& l) { l.Moveables[0] = 9; },
         "item 0: its type 0 has no model in the level"},
        {"no Lara", [](FixtureLevel& l) { l.Items[0].Type = FixturePickupType; },
         "the level has no Lara"},
        {"two Laras", [](FixtureLevel& l) { l.Items[1].Type = 0; },
         "the level has 2 Laras (items 0, 1), the game takes one"},
        {"no Lara in a cutscene level",
         [](FixtureLevel& l) {
             l.Items[0].Type = FixturePickupType;
             // The cinematic frames are what excuses the missing Lara: the case "no Lara" makes
             // the same change to item 0 without them and expects a fault.
             l.CinematicFrames = std::vector<uint8_t>(16, 0);
         },
         nullptr},
    };
    for (int32_t version = 1; version <= 4; ++version)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(version) + ": " + c.Name);
            FixtureLevel level = MakeValidFixtureLevel(version);
            c.Change(level);
            const std::vector<LevelFault> findings = CheckLevel(*LoadFixtureImage(level));
            const std::string listing = FindingsListing(findings);
            // A case with no text demands an empty list, findings that are not faults included. It
            // must leave the loop body here, since find cannot take a null pointer.
            if (!c.Says) {
                EXPECT_TRUE(findings.empty()) << listing;
                continue;
            }
            EXPECT_EQ(CountFaults(findings), 1u) << listing;
            EXPECT_NE(listing.find(c.Says), std::string::npos) << listing;
        }
}
