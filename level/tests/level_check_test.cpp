// The level checker against hand-described levels: a valid level of each
// version has no finding; each single corruption is found where it is.

#include "level_check.h"

#include "check_helpers.h"
#include "items_fixture.h"
#include "level_fixture.h"
#include "valid_level_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace {

// The caller owns the image. In CheckLevel(*Load(level)) it is a temporary that is destroyed at
// the end of the statement while the findings are still in use, so a finding must not depend on
// the image it was made from.
std::unique_ptr<LevelImage> Load(const FixtureLevel& level) {
    return LoadFixtureImage(level);
}

// Streamed into the expectations below, so that a failing case prints the whole list of findings
// and not just that the wanted one was not among them.
std::string Listing(const std::vector<LevelFault>& findings) {
    return FindingsListing(findings);
}

// Overwrites two bytes of a raw record table, low byte first: 999 (0x03E7) at 12 stores 0xE7 at 12
// and 0x03 at 13. It neither grows the table nor checks the offset, so at + 1 must lie inside it.
// Signed fields go through the same way: 0xFFFF is reported as animation -1.
void PutU16(std::vector<uint8_t>& bytes, std::size_t at, uint16_t v) {
    bytes[at] = uint8_t(v);
    bytes[at + 1] = uint8_t(v >> 8);
}

// Where a finding must be and what it must say.
struct Expected {
    // True for a warning, false for a fault. It is compared like the other fields, so a finding
    // that changes from one to the other fails its case even when its place and text stay the
    // same.
    bool Warning;
    const char* Table;
    // Entry in the table, counted from 0, or -1 where the finding names no single entry, as with a
    // sector, which Room and Sector already place.
    long long Index;
    // Both count from 0, with -1 for none, while the texts count rooms from 1: a finding with Room
    // 0 speaks of "room 1".
    int Room, Sector;
    // A part of the text, not the whole. Cutting it short lets one row serve several games:
    // "trigger type 48, which TR" stops before the game's number.
    const char* Says;
};

// The place must agree in every field, the text only has to contain Says. Leaving the place loose
// would let a finding about another sector or entry with similar words pass for the wanted one.
bool Matches(const LevelFault& f, const Expected& e) {
    return f.Warning == e.Warning && f.Table == e.Table && f.Index == e.Index &&
           f.Room == e.Room && f.Sector == e.Sector && f.What.find(e.Says) != std::string::npos;
}

struct Corruption {
    const char* Name;
    // Edits the description before the image is built from it. The version is handed over because
    // some values differ by game: a box index of 7 is written as 7 << 4 for version 4, and enemies
    // have other type numbers.
    std::function<void(FixtureLevel&, int32_t version)> Break;
    Expected Found;
};

} // namespace

// The baseline for the tests below: they change one thing in this same level and blame the
// findings on that change, which holds only while the unchanged level gives none. Versions 1 and 2
// take the TR1 values in this file, 3 those of TR2 and 4 those of TR3.
TEST(LevelCheck, AValidLevelOfEveryVersionHasNoFinding) {
    for (int32_t version = 1; version <= 4; ++version) {
        const auto image = Load(MakeValidFixtureLevel(version));
        const std::vector<LevelFault> findings = CheckLevel(*image);
        EXPECT_TRUE(findings.empty()) << version << "\n" << Listing(findings);
        const LevelSummary s = SummarizeLevel(*image);
        EXPECT_EQ(s.Rooms, 2u);
        // Summed over the rooms: four vertices in each of the two.
        EXPECT_EQ(s.Vertices, 8u);
        EXPECT_EQ(s.Faces, 4u);
        EXPECT_EQ(s.Boxes, 2u);
        // The words are numbered 0 to 15, so the edits to FloorData[15] below change the last one.
        // A fixture with more words would need those edits and the expected texts changed with it.
        EXPECT_EQ(s.FloorDataWords, 16u);
    }
}

TEST(LevelCheck, FindsEachCorruptionWhereItIs) {
    // Returns a reference, so an assignment through it changes the level passed in. Without the
    // explicit return type the lambda would return a copy and the edits would be lost. Room and
    // sector count from 0.
    const auto sector = [](FixtureLevel& l, int room, int s) -> FixtureSector& {
        return l.Rooms[room].Sectors[s];
    };
    // A row gives the place the checker reports, which need not be the word that was edited.
    // Action 12 is written to word 7 but reported at word 3, and clearing the end bit of word 15
    // is reported at 16, one past the last word. In a trigger's setup word 0x8000 is the end bit,
    // the bits from 8 up hold the type and the low bits the function: 0xB004 is type 0x30, 48,
    // with function 4. In an action word the action starts at bit 10, so 0x3000 is action 12.
    const Corruption corruptions[] = {
        // Sectors and their floor data.
        {"floor data index beyond the floor data",
         [&](FixtureLevel& l, int32_t) { sector(l, 0, 4).FloorDataIndex = 40000; },
         {false, "sector", -1, 0, 4, "floor data index 40000 is beyond the 16 words"}},
        {"unknown floor data function",
         [](FixtureLevel& l, int32_t) { l.FloorData[1] = 0x8000; },
         {false, "floor data", 1, 0, 4, "unknown floor data function 0"}},
        {"a list whose end bit is never reached",
         [](FixtureLevel& l, int32_t) { l.FloorData[15] = 0x1C00; },
         {false, "floor data", 16, 1, 8, "runs past the end of the floor data"}},
        {"a portal entry into a room the level lacks",
         [](FixtureLevel& l, int32_t) { l.FloorData[4] = 7; },
         {false, "floor data", 4, 0, 7, "a portal to room 8, the level has rooms 1 to 2"}},
        {"a trigger on an item the level lacks",
         [](FixtureLevel& l, int32_t) { l.FloorData[7] = 5; },
         {false, "floor data", 7, 0, 7, "names item 5, the level has 2 items"}},
        {"a trigger on a camera the level lacks",
         [](FixtureLevel& l, int32_t) { l.FloorData[8] = 0x0409; },
         {false, "floor data", 8, 0, 7, "names camera 9, the level has 2 cameras"}},
        {"a switch trigger on Lara",
         [](FixtureLevel& l, int32_t) { l.FloorData[13] = 0x8204; },
         {false, "floor data", 13, 1, 8, "a switch trigger belongs to item 0 of type 0, which is no switch"}},
        // A warning: the games' own levels hold about 200.
        {"a trigger on a wall sector",
         [&](FixtureLevel& l, int32_t) { sector(l, 1, 8).Floor = -8; },
         {true, "sector", -1, 1, 8, "a trigger stands on a wall sector"}},
        {"a trigger over a room below",
         [&](FixtureLevel& l, int32_t) { sector(l, 1, 8).RoomBelow = 0; },
         {true, "sector", -1, 1, 8, "its trigger is never tested"}},
        {"no trigger ends the level",
         [&](FixtureLevel& l, int32_t) { sector(l, 1, 8).FloorDataIndex = 0; },
         {true, "floor data", -1, -1, -1, "no trigger ends the level"}},
        // Doorways torn by moving room 2 away from room 1.
        {"a portal whose opening lies outside the room it leads into",
         [](FixtureLevel& l, int32_t) { l.Rooms[1].Z = 8192; },
         {false, "portal", 0, 0, -1,
          "portal from room 1 to room 2 leads outside room 2: its corner at x 2048, z 1024 lies "
          "beyond room 2's floor plan (x 2048 to 5119, z 8192 to 11263)"}},
        {"a wall link into a room that does not reach its sector",
         [](FixtureLevel& l, int32_t) { l.Rooms[1].Z = 8192; },
         {false, "sector", -1, 0, 7,
          "wall link from room 1 to room 2 leads outside room 2: the sector's middle at x 2560, "
          "z 1536 lies beyond room 2's floor plan"}},
        {"a portal torn by a whole sector along its own plane",
         [](FixtureLevel& l, int32_t) {
             // Moves the corners along z only, by the same two sectors of 1024, so the opening
             // keeps its shape and its x and only the place is wrong. The corner reported at z
             // 4096 stood at 2048. The sum is an int and has to be cast back to 16 bits.
             for (auto& corner : l.Rooms[0].Portals[0].Corners)
                 corner[2] = int16_t(corner[2] + 2048);
         },
         {false, "portal", 0, 0, -1, "its corner at x 2048, z 4096 lies beyond room 2's"}},
        // Trigger values no game of the three has.
        {"trigger type 48",
         [](FixtureLevel& l, int32_t) { l.FloorData[10] = 0xB004; },
         {false, "floor data", 10, 1, 4, "trigger type 48, which TR"}},
        {"action 12, a later game's fly-by",
         [](FixtureLevel& l, int32_t) { l.FloorData[7] = 0x3000; },
         {false, "floor data", 3, 0, 7, "action 12, which TR"}},
        {"a switch trigger whose item word is an action word",
         [](FixtureLevel& l, int32_t) { l.FloorData[13] = 0x8204; },
         {false, "floor data", 13, 1, 8,
          "a switch trigger's item word 0x9C00 is an action word: its item word is missing"}},
        // Warnings.
        {"an enemy no trigger names",
         [](FixtureLevel& l, int32_t v) {
             // The type number of an enemy differs by game, so the version picks it: 20 for
             // version 4, 15 for version 3 and 7 for the two TR1 versions.
             l.Items[1].Type = v == 4 ? 20 : v == 3 ? 15 : 7;
             // The first two bytes of the sprite sequence hold the type it stands for. They have
             // to follow the item's new type, so that the item still has something to show and the
             // missing trigger is the one thing wrong with it.
             PutU16(l.SpriteSequences, 0, uint16_t(l.Items[1].Type)); // its model
         },
         {true, "item", 1, 1, -1, "that no trigger names never wakes"}},
        {"room below beyond the rooms",
         [&](FixtureLevel& l, int32_t) { sector(l, 1, 2).RoomBelow = 9; },
         {false, "sector", -1, 1, 2, "its room below is room 10"}},
        {"room above is its own room",
         [&](FixtureLevel& l, int32_t) { sector(l, 0, 5).RoomAbove = 0; },
         {false, "sector", -1, 0, 5, "its room above is its own room"}},
        {"box index beyond the boxes",
         [&](FixtureLevel& l, int32_t v) { sector(l, 1, 4).BoxIndex = v == 4 ? 7 << 4 : 7; },
         {false, "sector", -1, 1, 4, "names no box, the level has 2 boxes"}},
        // Room geometry and portals.
        {"a rectangle naming vertex 1999 of four",
         [](FixtureLevel& l, int32_t) { l.Rooms[0].Rectangles[0].Vertices[2] = 1999; },
         {false, "rectangle", 0, 0, -1, "names vertex 1999, the room has 4 vertices"}},
        {"a triangle with a texture beyond the object textures",
         [](FixtureLevel& l, int32_t) { l.Rooms[1].Triangles[0].Texture = 9; },
         {false, "triangle", 0, 1, -1, "uses object texture 9, the level has 2"}},
        {"a sprite naming a vertex the room lacks",
         [](FixtureLevel& l, int32_t) { PutU16(l.Rooms[1].Sprites, 0, 60000); },
         {false, "sprite", 0, 1, -1, "names vertex"}},
        {"a portal into a room the level lacks",
         [](FixtureLevel& l, int32_t) { l.Rooms[0].Portals[0].AdjoiningRoom = 5; },
         {false, "portal", 0, 0, -1, "leads into room 6, the level has rooms 1 to 2"}},
        {"an alternate room the level lacks",
         [](FixtureLevel& l, int32_t) { l.Rooms[1].AlternateRoom = 9; },
         {false, "alternate room", -1, 1, -1, "its alternate room is room 10"}},
        {"a static showing a static mesh the level lacks",
         [](FixtureLevel& l, int32_t) { l.Rooms[0].Statics[l.Rooms[0].Statics.size() - 2] = 6; },
         {false, "static", 0, 0, -1, "shows static mesh 6"}},
        // Navigation.
        {"an empty box",
         [](FixtureLevel& l, int32_t) { l.Boxes[1].Xmax = l.Boxes[1].Xmin; },
         {false, "box", 1, -1, -1, "is empty"}},
        {"an overlap index beyond the overlaps",
         [](FixtureLevel& l, int32_t) { l.Boxes[1].OverlapIndex = 5; },
         {false, "box", 1, -1, -1, "overlap index 5 is beyond the 2 overlap words"}},
        {"an overlap index beyond the overlaps under the blocked flag",
         [](FixtureLevel& l, int32_t) { l.Boxes[1].OverlapIndex = 0x4005; },
         {false, "box", 1, -1, -1, "overlap index 5 is beyond the 2 overlap words"}},
        {"an overlap list without its end bit",
         [](FixtureLevel& l, int32_t) { l.Overlaps[1] = 0x0000; },
         {false, "overlap", 1, -1, -1, "runs past the end of the overlaps"}},
        {"an overlap naming a box the level lacks",
         [](FixtureLevel& l, int32_t) { l.Overlaps[0] = 0x8009; },
         {false, "overlap", 0, -1, -1, "names box 9, the level has 2 boxes"}},
        // Things placed in rooms.
        {"an item in a room the level lacks",
         [](FixtureLevel& l, int32_t) { l.Items[1].Room = 30; },
         {false, "item", 1, -1, -1, "is in room 31, the level has rooms 1 to 2"}},
        {"an item outside its room's floor plan",
         [](FixtureLevel& l, int32_t) { l.Items[1].X = 100000; },
         {false, "item", 1, 1, -1, "stands at x 100000, z 1536, outside room 2's floor plan"}},
        {"a camera in a room the level lacks",
         [](FixtureLevel& l, int32_t) { l.Cameras[12] = 20; },
         {false, "camera", 0, -1, -1, "is in room 21"}},
        {"a sound source playing a sound beyond the sound map",
         [](FixtureLevel& l, int32_t) { PutU16(l.SoundSources, 12, 999); },
         {false, "sound source", 0, -1, -1, "plays sound 999"}},
        // Objects, animations, textures, sounds.
        {"a mesh pointer beyond the mesh data",
         [](FixtureLevel& l, int32_t) { l.MeshPointers[1] = 1000; },
         {false, "mesh pointer", 1, -1, -1, "points at byte 1000, the mesh data has 80 bytes"}},
        {"an object mesh face naming a vertex beyond its mesh",
         [](FixtureLevel& l, int32_t) { l.MeshData[22] = 7; },
         {false, "mesh pointer", 0, -1, -1,
          "the mesh at byte 0: textured triangle 0 names vertex 7, the mesh has 3 vertices"}},
        {"a mesh that runs past the mesh data",
         [](FixtureLevel& l, int32_t) { l.MeshPointers[1] = 72; },
         {false, "mesh pointer", 1, -1, -1,
          "the mesh at byte 72 runs past the end of the 80 bytes of mesh data"}},
        {"an animation's frames beyond the frames",
         [](FixtureLevel& l, int32_t) { l.Animations[32] = 200; },
         {false, "animation", 1, -1, -1, "frame offset 200 is beyond the 16 bytes of frames"}},
        {"an animation's next animation beyond the animations",
         [](FixtureLevel& l, int32_t) { PutU16(l.Animations, 20, 9); },
         {true, "animation", 0, -1, -1, "next animation 9"}},
        {"a state change's dispatches beyond the dispatches",
         [](FixtureLevel& l, int32_t) { PutU16(l.StateChanges, 4, 3); },
         {false, "state change", 0, -1, -1, "is beyond the 1 anim dispatches"}},
        {"an anim dispatch's next animation beyond the animations",
         [](FixtureLevel& l, int32_t) { PutU16(l.AnimDispatches, 4, 2); },
         {true, "anim dispatch", 0, -1, -1, "next animation 2"}},
        {"a moveable's meshes beyond the mesh pointers",
         [](FixtureLevel& l, int32_t) { PutU16(l.Moveables, 4, 3); },
         {false, "moveable", 0, -1, -1, "mesh pointers"}},
        {"a static mesh beyond the mesh pointers",
         [](FixtureLevel& l, int32_t) { PutU16(l.StaticMeshes, 4, 2); },
         {false, "static mesh", 0, -1, -1, "mesh 2 is beyond the 2 mesh pointers"}},
        {"an object texture on a page the level lacks",
         [](FixtureLevel& l, int32_t) { PutU16(l.ObjectTextures, 22, 4); },
         {false, "object texture", 1, -1, -1, "texture page 4"}},
        {"an animated texture the level lacks",
         [](FixtureLevel& l, int32_t) { l.AnimatedTextures[3] = 40; },
         {false, "animated texture", 3, -1, -1, "names object texture 40"}},
        {"a sound map entry beyond the sound details",
         [](FixtureLevel& l, int32_t) { PutU16(l.SoundMap, 4, 3); },
         {false, "sound map", 2, -1, -1, "names sound detail 3, the level has 1"}},
        // What loads but plays badly.
        {"a one-way portal, and a room no portal leads into",
         [](FixtureLevel& l, int32_t) { l.Rooms[1].Portals.clear(); },
         {true, "portal", 0, 0, -1, "leads into room 2, which has no portal back"}},
        {"a room no portal leads into",
         [](FixtureLevel& l, int32_t) { l.Rooms[1].Portals.clear(); },
         {true, "room", -1, 0, -1, "no portal of another room leads into it"}},
        {"an item outside every room",
         [](FixtureLevel& l, int32_t) { l.Items[0].Y = 50000; },
         {true, "item", 0, -1, -1, "outside every room"}},
    };
    for (int32_t version = 1; version <= 4; ++version)
        for (const Corruption& c : corruptions) {
            SCOPED_TRACE(std::to_string(version) + ": " + c.Name);
            // Built anew for each row and version, so that an edit does not carry over into the
            // next row.
            FixtureLevel level = MakeValidFixtureLevel(version);
            // Has to run before Load, since the edits are made to the description and the image is
            // built from that.
            c.Break(level, version);
            const std::vector<LevelFault> findings = CheckLevel(*Load(level));
            // One match is enough, and other findings may stand beside it, because a single edit
            // can have several effects. Clearing the portals of room 1 makes the portal of room 0
            // one-way and also leaves room 0 without a portal leading in; two rows look for one of
            // these each.
            bool found = false;
            for (const LevelFault& f : findings)
                found = found || Matches(f, c.Found);
            EXPECT_TRUE(found) << Listing(findings);
            // A warning stays a warning: the level still counts as sound.
            if (c.Found.Warning) {
                // Only warning rows pin the number of faults. A fault row says nothing about how
                // many further faults its edit causes.
                EXPECT_EQ(CountFaults(findings), 0u) << Listing(findings);
            }
        }
}

// Switch, key and pickup triggers on items of their kind, and on types the
// checker does not class, are sound in every game.
TEST(LevelCheck, TriggersOnTheirOwnItemsAreSound) {
    const struct {
        // The trigger's setup word: 0x8204 is the end bit, type 2 (switch) and function 4. Types 3
        // and 4 are the key and the pickup trigger.
        uint16_t entry;
        // The item type that suits the trigger in each game. The TR1 column serves versions 1 and
        // 2.
        int16_t tr1, tr2, tr3;
    } cases[] = {
        {0x8204, 55, 92, 117},   // wall switch
        {0x8304, 137, 201, 232}, // keyhole 1
        {0x8404, 129, 193, 224}, // key 1
        {0x8204, 300, 300, 400}, // a type the checker does not know
    };
    for (int32_t version = 1; version <= 4; ++version)
        for (const auto& c : cases) {
            FixtureLevel level = MakeValidFixtureLevel(version);
            const int16_t type = version <= 2 ? c.tr1 : version == 3 ? c.tr2 : c.tr3;
            // Item 1 is the one the trigger will name, so it has to be of the kind the trigger
            // type asks for.
            level.Items[1].Type = type;
            // The item's model: the level's sprite sequence stands for its type.
            PutU16(level.SpriteSequences, 0, uint16_t(type));
            // Word 13 starts the trigger of room 1, sector 8. Word 14 between the setup word and
            // the first action word is left as it is.
            level.FloorData[13] = c.entry;
            // No end bit here: with 0x8001 the list would stop at the item word and the trigger
            // would have no action after it, which the checker warns about.
            level.FloorData[15] = 0x0001; // item 1, then the action ending the level
            // Word 15 held this action until the item word took its place, so it moves to a new
            // word 16. 0x9C00 is the end bit plus action 7 (7 << 10 is 0x1C00), and it closes the
            // list.
            level.FloorData.push_back(0x9C00);
            const std::vector<LevelFault> findings = CheckLevel(*Load(level));
            // Counts faults only, so a warning would not fail this test.
            EXPECT_EQ(CountFaults(findings), 0u) << version << " " << c.entry << "\n" << Listing(findings);
        }
}

// What the games' own levels hold and the games cope with: nothing, or a
// warning at most.
TEST(LevelCheck, RetailQuirksAreNoFaults) {
    const struct {
        const char* Name;
        // Like Break above, but the result has to stay free of faults. A change may leave the
        // level alone for a version it does not concern, provided the row then expects no warning.
        std::function<void(FixtureLevel&, int32_t version)> Change;
        const char* Warning; // the warning it gives, nullptr for none
    } quirks[] = {
        {"a box without overlaps as TR1 and TR2 store it (0xFFFF: 16383 and both flags)",
         [](FixtureLevel& l, int32_t) { l.Boxes[1].OverlapIndex = int16_t(0xFFFF); }, nullptr},
        {"a box without overlaps as other tools store it (16383)",
         [](FixtureLevel& l, int32_t) { l.Boxes[1].OverlapIndex = 0x3FFF; }, nullptr},
        {"a box without overlaps as TR3 stores it (2047)",
         [](FixtureLevel& l, int32_t) { l.Boxes[1].OverlapIndex = 0x07FF; }, nullptr},
        {"a blocked box and a blockable box",
         [](FixtureLevel& l, int32_t) {
             // Bit 0x4000 is the blocked flag and 0x8000 the other one; the remaining 14 bits are
             // the index. So these are overlap lists 0 and 1, both within the two overlap words,
             // and a checker that forgot to mask the flags would report them as far beyond.
             l.Boxes[0].OverlapIndex = 0x4000;
             l.Boxes[1].OverlapIndex = int16_t(0x8001);
         },
         nullptr},
        {"an animation's next animation beyond the animations",
         [](FixtureLevel& l, int32_t) { PutU16(l.Animations, 52, 300); },
         "next animation 300 is beyond the 2 animations"},
        {"an anim dispatch's next animation beyond the animations",
         [](FixtureLevel& l, int32_t) { PutU16(l.AnimDispatches, 4, 0xFFFF); },
         "next animation -1 is beyond the 2 animations"},
        {"a camera inside a wall, past its room's floor plan",
         [](FixtureLevel& l, int32_t) { PutU16(l.Cameras, 0, 60000); }, nullptr},
        // City of Khamoon, Offshore Rig, Area 51: a key, switch or pickup
        // trigger whose item word ends the list.
        {"a pickup trigger without an action after its item word",
         [](FixtureLevel& l, int32_t) {
             // Type 4, the pickup trigger, in place of the setup word at the start of the list of
             // room 1, sector 8.
             l.FloorData[13] = 0x8404;
             // Item 1 with the end bit set, so the list stops right after the item word. This
             // overwrites the action that ended the level.
             l.FloorData[15] = 0x8001;
             // Without this the level would have no ending trigger, and that second warning would
             // break the count of exactly one. The word carries no end bit because the list goes
             // on with the camera action in word 8.
             l.FloorData[7] = 0x1C00; // the level ends in room 1 instead
         },
         "a pickup trigger has no action after its item word"},
        // Every game's own portals reach above or below the room they lead
        // into here and there; only the floor plan places an opening.
        {"a portal reaching above the room it leads into",
         [](FixtureLevel& l, int32_t) {
             // Only y changes, and smaller y is higher. With x and z untouched, the opening still
             // lies over the floor plan of the room it leads into.
             for (auto& corner : l.Rooms[0].Portals[0].Corners)
                 corner[1] = int16_t(corner[1] - 1024);
         },
         nullptr},
        // Crash Site: raptors no trigger names, which the raptor spawner
        // sends out.
        {"a creature a spawner wakes",
         [](FixtureLevel& l, int32_t v) {
             // In the other versions the level stays valid and gives no finding, which is also
             // what this row expects.
             if (v != LevelVersionTr3)
                 return;
             l.Items[1].Type = 288;
             PutU16(l.SpriteSequences, 0, 288); // the raptor's model
             // Copying item 1 gives the new item a valid room and position; only its type is
             // changed afterwards.
             l.Items.push_back(l.Items[1]);
             l.Items.back().Type = 48;
             // The spawner's model: a second moveable like Lara's.
             const std::vector<uint8_t> lara(l.Moveables.begin(), l.Moveables.begin() + 18);
             // The 18 bytes of the record are copied out first because a vector must not be given
             // a range of its own elements to insert: growing it would invalidate the iterators.
             l.Moveables.insert(l.Moveables.end(), lara.begin(), lara.end());
             // Offset 18 is the start of the added record, given that the level had a single
             // moveable of 18 bytes. Only its type changes, so it goes on using the same meshes as
             // the first.
             PutU16(l.Moveables, 18, 48);
         },
         nullptr},
    };
    for (int32_t version = 1; version <= 4; ++version)
        for (const auto& q : quirks) {
            SCOPED_TRACE(std::to_string(version) + ": " + q.Name);
            FixtureLevel level = MakeValidFixtureLevel(version);
            q.Change(level, version);
            const std::vector<LevelFault> findings = CheckLevel(*Load(level));
            EXPECT_EQ(CountFaults(findings), 0u) << Listing(findings);
            // Stricter than the corruption test: exactly one finding or none, so an unexpected
            // warning fails the row too.
            EXPECT_EQ(findings.size(), q.Warning ? 1u : 0u) << Listing(findings);
            // The expectation above does not stop the test when the list is empty, so findings[0]
            // needs this guard. A null Warning must not reach find either.
            if (q.Warning && !findings.empty()) {
                EXPECT_NE(findings[0].What.find(q.Warning), std::string::npos) << Listing(findings);
            }
        }
}

// Faults only one game's layout can have.
TEST(LevelCheck, FindsTheFaultsOfOneGame) {
    // The values spelled out: the low byte of 0x8084 is 0x84, 132, but its low five bits are 4, an
    // ordinary trigger, so version 4 has nothing to report. 0xAC00 without the end bit is 0x2C00,
    // action 11, and 0xFC00 gives action 31. Palette byte 31 is the second component of colour 10,
    // as 31 = 3 * 10 + 1.
    const struct {
        const char* Name;
        // Versions not listed are tested as well: there the finding must not appear.
        std::vector<int32_t> Versions; // where it is a fault
        std::function<void(FixtureLevel&)> Break;
        Expected Found;
    } faults[] = {
        // TR1 and TR2 read bits 0 to 7 as the function; TR3 bits 0 to 4.
        {"function 0x84 in a trigger's setup word", {1, 2, 3},
         [](FixtureLevel& l) { l.FloorData[13] = 0x8084; },
         {false, "floor data", 13, 1, 8, "floor data function 132 in setup word 0x8084"}},
        {"action 11, clear bodies, in TR1", {1, 2},
         [](FixtureLevel& l) { l.FloorData[15] = 0xAC00; },
         {false, "floor data", 13, 1, 8, "action 11, which TR1 does not have (its actions are 0 to 10)"}},
        {"the antitrigger, type 9, in TR1", {1, 2},
         [](FixtureLevel& l) { l.FloorData[13] = 0x8904; },
         {false, "floor data", 13, 1, 8, "trigger type 9, which TR1 does not have"}},
        // Two triggers of shipped TR3 levels end on the word 0xFFFF (a warning).
        {"action 31, as TR1 and TR2", {1, 2, 3},
         [](FixtureLevel& l) { l.FloorData[15] = 0xFC00; },
         {false, "floor data", 13, 1, 8, "action 31, which TR"}},
        {"a TR1 palette byte above 63", {1, 2},
         [](FixtureLevel& l) { l.Palette8[31] = 64; },
         {false, "palette", 10, -1, -1, "colour component 64 is above 63"}},
        // TR3 reads the bit as double-sided (the valid level has such a
        // face); TR1 reads the word as a texture the level lacks.
        {"bit 15 in a TR2 room face's texture word", {3},
         [](FixtureLevel& l) { l.Rooms[1].Triangles[0].Texture = 0x8001; },
         {false, "triangle", 0, 1, -1, "texture word 32769 sets bit 15"}},
    };
    for (const auto& f : faults)
        for (int32_t version = 1; version <= 4; ++version) {
            SCOPED_TRACE(std::to_string(version) + ": " + f.Name);
            FixtureLevel level = MakeValidFixtureLevel(version);
            f.Break(level);
            const std::vector<LevelFault> findings = CheckLevel(*Load(level));
            // Whether this version is one of those where the edit counts as a fault.
            const bool fault =
                std::find(f.Versions.begin(), f.Versions.end(), version) != f.Versions.end();
            bool found = false;
            for (const LevelFault& x : findings)
                found = found || Matches(x, f.Found);
            // Compares both ways, so a finding in a version that allows the value fails as surely
            // as one that does not come where it should. Other findings are allowed in the
            // unlisted versions: TR1 reads the word with bit 15 as a texture beyond the table.
            EXPECT_EQ(found, fault) << Listing(findings);
            if (fault) {
                // Where it is a fault it has to be the only one, so the checker must not report
                // the same word twice or go astray behind it.
                EXPECT_EQ(CountFaults(findings), 1u) << Listing(findings);
            }
        }
}

// Counts the reader never stores (beyond a table, negative, zones out of step
// with boxes) are found, and nothing outside a table is read.
TEST(LevelCheck, FindsCountsTheTablesDoNotHold) {
    // The counts are changed in the loaded image and not in the description, since a load would
    // not produce them.
    const auto image = Load(MakeValidFixtureLevel(LevelVersionTr2));
    image->ZoneCount = 1;
    // A negative count would turn into a huge one if it were converted to an unsigned type before
    // being compared with the table's size.
    image->ItemCount = -3;
    image->Rooms[0].RectangleCount = 60000;
    // All three wrong counts are checked in one run, so the checker has to go on after the first
    // one it finds.
    const std::vector<LevelFault> findings = CheckLevel(*image);
    const std::string listing = Listing(findings);
    EXPECT_NE(listing.find("zones for 2 boxes: the level needs one per box"), std::string::npos)
        << listing;
    EXPECT_NE(listing.find("item count -3 does not fit the table"), std::string::npos) << listing;
    // Room 1 in the text is Rooms[0], the one changed above.
    EXPECT_NE(listing.find("room 1: rectangle count 60000 does not fit the table"),
              std::string::npos)
        << listing;
}

// Rooms and sectors are printed counted from 1, so 2 becomes "room 3" and 16 "sector 17", while x,
// z and the entry index are printed as stored.
TEST(LevelCheck, FaultTextNamesRoomSectorAndEntry) {
    LevelFault f;
    f.Table = "floor data";
    f.Index = 40;
    f.Room = 2;
    f.Sector = 16;
    f.SectorX = 4;
    f.SectorZ = 5;
    f.What = "it is wrong";
    EXPECT_EQ(FaultText(f), "room 3, sector 17 (x 4, z 5), floor data 40: it is wrong");
    // SectorX, SectorZ and Table keep their values, so this shows that Sector and Index alone
    // decide: -1 drops the sector together with its x and z, and the table name together with the
    // entry.
    f.Sector = -1;
    f.Index = -1;
    EXPECT_EQ(FaultText(f), "room 3: it is wrong");
}
