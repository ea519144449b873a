// Damaged inputs of a headless build, each assembled byte by byte: the
// project file, floor.dat, the base level and the items file. Every one is
// refused before anything is written, with a message naming the file and
// the place, and the output already on disk stays as it was.

#include "builder/headless_build.h"

#include "builder/floor_dat.h"
#include "editor/model/project.h"
#include "editor/model/tests/vdl_bytes.h"
#include "items_fixture.h"
#include "level/file_io.h"
#include "level/level_io.h"
#include "level_fixture.h"
#include "valid_level_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A 3 x 3 room as the editor makes it: a ring of walls at the default
// ceiling (139, game height -12) around one open sector, floor 127.
VdlRoom SoundRoom() {
    VdlRoom room;
    // All nine sectors start as walls. Index 4 is 1 * 3 + 1, the middle of the 3 x 3, and is the
    // one opened below.
    room.Sectors.assign(9, VdlSector{0, 0xFFFF, 255, -12, 255, -12});
    room.Sectors[4].Floor = 0;
    room.RoomSectors.assign(9, VdlRoomSector{});
    return room;
}

// Each word becomes two bytes, so word n starts at byte 2 * n; the floor.dat case below relies on
// this.
std::vector<uint8_t> WordBytes(const std::vector<uint16_t>& words) {
    FixtureBytes b;
    for (uint16_t w : words)
        b.U16(w);
    return b.Bytes;
}

// The folder of the "program": floor.dat, a TR1 base level, the project, an
// output level already there from an earlier build.
struct DamagedInputs {
    // Stays the first member: the other paths are built from it, and members are initialised in
    // the order they are declared.
    std::string folder = FixtureFolder() + "/damaged-inputs";
    std::string project = folder + "/level.vdl";
    std::string base = folder + "/base.phd";
    std::string output = folder + "/out.phd";
    std::string floorDat = folder + "/floor.dat";
    std::string items = folder + "/level.itm";
    // Three bytes that are no level, so that a build that writes the output, even in part, shows
    // in the comparison.
    const std::vector<uint8_t> earlierOutput = {9, 9, 9};

    // Writes the whole sound set anew. The cases share one folder, so this also undoes the damage
    // the case before left behind.
    DamagedInputs() {
        std::filesystem::create_directories(folder);
        WriteFileAtomically(floorDat, WordBytes(FloorDatWords()));
        WriteFileAtomically(base, LevelFileBytes(MakeValidFixtureLevel(LevelVersionTr1)));
        WriteFileAtomically(project, VdlFile({}, {SoundRoom()}));
        WriteFileAtomically(output, earlierOutput);
        // An items file may remain from an earlier case or run; removing one that isn't there is
        // no error.
        std::filesystem::remove(items);
    }

    // Runs the build on the files as they are now and hands back its status, with its output in
    // printed. The folder is passed as the program's own, which is where floor.dat is found.
    int Build(std::string& printed, bool withItems = false) {
        std::vector<std::string> args = {"vorandel", "--build", project, "--base", base,
                                         "--out",    output};
        if (withItems)
            args.insert(args.end(), {"--items", items});
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        std::ostringstream out;
        const int status = RunHeadlessBuild(int(argv.size()), argv.data(), folder + "/", out);
        printed = out.str();
        return status;
    }
};

} // namespace

TEST(DamagedInputs, EachIsRefusedNamingItsFileAndPlace) {
    struct Case {
        const char* name;
        std::function<void(DamagedInputs&)> damage;
        // A function rather than a string, because the expected message holds paths known only
        // once the fixture exists.
        std::function<std::string(const DamagedInputs&)> says;
        bool withItems = false;
    };
    // Turns a change to one room into damage to the project file. It starts from a fresh sound
    // room, so the change is the only thing wrong, and it keeps its own copy of the change because
    // the case calls it later.
    const auto project = [](std::function<void(VdlRoom&)> change) {
        return [change](DamagedInputs& f) {
            VdlRoom room = SoundRoom();
            change(room);
            WriteFileAtomically(f.project, VdlFile({}, {room}));
        };
    };
    const std::vector<Case> cases = {
        {"a ceiling below its floor", project([](VdlRoom& r) { r.Sectors[4].Ceiling = 4; }),
         [](const DamagedInputs& f) {
             // Sector heights are stored as steps down from 127: the ceiling 4 is reported as 127
             // - 4 = 123 and the floor 0 as 127. Sector index 4 is x 2, z 2 when counted from 1.
             return "Project file " + f.project +
                    ": room 1, sector (x 2, z 2): its ceiling (123) is below its floor (127)";
         }},
        {"a room whose top is below its bottom", project([](VdlRoom& r) { r.Ceiling = 120; }),
         [](const DamagedInputs& f) {
             // Unlike a sector's heights, the room's own top is already in the editor's scale: 120
             // is reported as 120.
             return "Project file " + f.project + ": room 1: its top (120) is below its bottom (127)";
         }},
        {"a room without sectors", project([](VdlRoom& r) { r.SectorsX = 0; }),
         [](const DamagedInputs& f) {
             return "Project file " + f.project +
                    ": room 1: 0 x 3 sectors; a room has 1 to 32 along each side";
         }},
        {"a floor shape outside the table", project([](VdlRoom& r) { r.RoomSectors[4].FloorShape = 65; }),
         [](const DamagedInputs& f) {
             return "Project file " + f.project +
                    ": room 1, sector (x 2, z 2): floor shape 65 outside 1..16";
         }},
        {"a portal of no side (normal 0, 0, 0)",
         project([](VdlRoom& r) { r.Portals = {VdlPortal{0, 1, 1, 1, 2, 2}}; }),
         [](const DamagedInputs& f) {
             // The three portal cases differ only in their first and last numbers, the side and
             // the x. All of them lead into room 1 itself, so the test looks for its one message
             // anywhere in the output and lets others stand beside it.
             return "Project file " + f.project +
                    ": room 1, portal 1: side 0 is none of 1 to 6, so it faces no way";
         }},
        {"a portal standing outside the room",
         project([](VdlRoom& r) { r.Portals = {VdlPortal{6, 1, 1, 1, 2, 7}}; }),
         [](const DamagedInputs& f) {
             return "Project file " + f.project +
                    ": room 1, portal 1: stands on sector (x 7, z 2), outside the room's 3 x 3";
         }},
        {"a portal into its own room",
         project([](VdlRoom& r) { r.Portals = {VdlPortal{6, 1, 1, 1, 2, 2}}; }),
         [](const DamagedInputs& f) {
             // Side 6 and sector x 2, z 2 are both acceptable, which leaves the target as the
             // fault. With a single room the project has no other room to lead to.
             return "Project file " + f.project +
                    ": room 1, portal 1: leads to room 1, not another of the project's rooms 1 to 1";
         }},
        {"one byte of floor.dat changed",
         [](DamagedInputs& f) {
             std::vector<uint8_t> bytes = WordBytes(FloorDatWords());
             // Word 4 starts at byte 8. The XOR flips all eight bits, so the byte differs whatever
             // it held; the expected message stops at 0x to leave the value open.
             bytes[2 * 4] ^= 0xFF; // the argument of floor slope 2's slant
             WriteFileAtomically(f.floorDat, bytes);
         },
         [](const DamagedInputs& f) { return "Floor data file " + f.floorDat + ": word 4 is 0x"; }},
        {"floor.dat a word short",
         [](DamagedInputs& f) {
             std::vector<uint16_t> words = FloorDatWords();
             // Dropping a whole word keeps the byte count even: 289 - 1 = 288 words, a wrong
             // length rather than half a word.
             words.pop_back();
             WriteFileAtomically(f.floorDat, WordBytes(words));
         },
         [](const DamagedInputs& f) {
             return "Floor data file " + f.floorDat +
                    " holds 288 words; the editor's prepared floor data has 289";
         }},
        {"a base level with a fault in what the build carries over",
         [](DamagedInputs& f) {
             FixtureLevel level = MakeValidFixtureLevel(LevelVersionTr1);
             level.ObjectTextures[2] = 80; // object texture 0 on page 80
             WriteFileAtomically(f.base, LevelFileBytes(level));
         },
         [](const DamagedInputs& f) {
             // The file is named on the first line and the fault follows on a line of its own.
             return "Base level has faults: " + f.base + "\nobject texture 0: texture page 80";
         }},
        {"an items file linking past its added floor data",
         [](DamagedInputs& f) {
             // The last three numbers are the link's room, sector and word. The file adds 0 words
             // of floor data, so word 30000 lies past the end.
             WriteFileAtomically(f.items, OneItemFile(LevelVersionTr1, 0, 1536, 1536, 1, 5, 30000));
         },
         [](const DamagedInputs& f) {
             return "Invalid items file " + f.items +
                    ": link entry 1 (room 1, sector 5) points at word 30000 of the added floor "
                    "data, which has 0 words";
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, built once while sound: only then does the refusal below
        // come from the damage.
        DamagedInputs f;
        std::string printed;
        // Without the items file: a named one that is missing stops a build.
        ASSERT_EQ(f.Build(printed), 0) << "the sound inputs build: " << printed;
        // The sound build has just replaced the output, so the earlier bytes go back before the
        // damage is done.
        WriteFileAtomically(f.output, f.earlierOutput);
        c.damage(f);
        EXPECT_EQ(f.Build(printed, c.withItems), 1);
        EXPECT_NE(printed.find(c.says(f)), std::string::npos) << printed;
        // Status and message alone would not show a build that fails after it has begun to write;
        // the output has to match byte for byte.
        EXPECT_EQ(ReadWholeFile(f.output), f.earlierOutput);
    }
}

// A project whose stored floor data index says flat where the sector's shape
// slopes: the level's floor data follows the shape, as its mesh does.
TEST(DamagedInputs, FloorDataFollowsTheShapeNotTheStoredIndex) {
    DamagedInputs f;
    VdlRoom room = SoundRoom();
    room.RoomSectors[4].FloorShape = 5;
    room.Sectors[4].FloorData = 0;
    WriteFileAtomically(f.project, VdlFile({}, {room}));
    std::string printed;
    // The disagreement between index and shape is no fault: the build goes through.
    ASSERT_EQ(f.Build(printed), 0) << printed;
    auto level = NewLevelImage();
    ASSERT_EQ(LoadLevel(*level, f.output), 0);
    // Shapes count from 1 and the table from 0, so shape 5 is Entries[4].
    const uint16_t slope = ShapeTable.Entries[4].SlopeId;
    // With no slope here, the comparison below could not tell the shape's floor data from the flat
    // index stored in the project.
    ASSERT_NE(slope, 0);
    // The sector keeps its place in the level, so index 4 is the same open sector as in the
    // project.
    EXPECT_EQ(level->Rooms[0].Grid.Sectors[4].FloorDataIndex, FloorDataIndexGrid[slope][0]);
}
