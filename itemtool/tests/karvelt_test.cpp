// Runs the real karvelt program on fixture levels and checks its whole output,
// its exit status and the files it leaves behind.

#include "check_helpers.h"
#include "items_fixture.h"
#include "level_check.h"
#include "level_fixture.h"
#include "level_io.h"
#include "read_place.h"
#include "valid_level_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string Banner = "KARVELT.EXE. v2.0, Save/Restore Items in a PHD/TUB/TR2 level.\n\n";

struct KarveltRun {
    std::string Out;
    int Status = -1;
};

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

KarveltRun RunProgram(const std::string& program, const std::vector<std::string>& args) {
    std::string command = Quote(program);
    for (const std::string& a : args)
        command += " " + Quote(a);
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot start " + command);
    KarveltRun run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.Out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

KarveltRun RunKarvelt(const std::vector<std::string>& args) {
    return RunProgram(KARVELT_PATH, args);
}

// A fresh folder for one test's files.
std::string Folder(const std::string& name) {
    const fs::path dir = fs::path(SideFileFolder()) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

// A rewritten file is a new file (written beside and renamed into place).
ino_t InodeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string LevelName(int32_t version) {
    switch (version) {
    case 1:
        return "level.phd";
    case 2:
        return "level.tub";
    default:
        return "level.tr2";
    }
}

bool Tr2(int32_t version) {
    return version >= 3;
}

// The fixture level with what a restore brings placed where the level
// checker accepts it: items and cameras inside their rooms, statics showing a
// static mesh the level has.
FixtureLevel Placed(FixtureLevel level) {
    const FixtureRecordSizes size = RecordSizesOf(level.Version);
    // Rooms with a floor plan to stand in, taken in turn.
    std::vector<std::size_t> rooms;
    for (std::size_t r = 0; r < level.Rooms.size(); ++r)
        if (level.Rooms[r].SectorsX > 0 && level.Rooms[r].SectorsZ > 0)
            rooms.push_back(r);
    // Item 0 is Lara (moveable 0 is her model), the others show moveable 1.
    const int16_t other = 5;
    std::fill(level.Moveables.begin() + 18, level.Moveables.begin() + 22, 0);
    level.Moveables[18] = uint8_t(other);
    for (std::size_t i = 0; i < level.Items.size(); ++i) {
        const std::size_t r = rooms[i % rooms.size()];
        level.Items[i].Type = i == 0 ? 0 : other;
        level.Items[i].Room = int16_t(r);
        level.Items[i].X = level.Rooms[r].X + 512;
        level.Items[i].Y = level.Rooms[r].YBottom;
        level.Items[i].Z = level.Rooms[r].Z + 512;
    }
    for (std::size_t c = 0; c * 16 < level.Cameras.size(); ++c) {
        const std::size_t r = rooms[c % rooms.size()];
        FixtureBytes at;
        at.I32(level.Rooms[r].X + 100).I32(0).I32(level.Rooms[r].Z + 100).U16(uint16_t(r));
        std::copy(at.Bytes.begin(), at.Bytes.end(), level.Cameras.begin() + 16 * c);
    }
    std::fill(level.StaticMeshes.begin(), level.StaticMeshes.begin() + 4, 0);
    level.StaticMeshes[0] = 7; // static mesh ID 7
    for (FixtureRoom& room : level.Rooms)
        for (std::size_t k = 0; k < room.Statics.size(); k += size.Static) {
            room.Statics[k + size.Static - 2] = 7;
            room.Statics[k + size.Static - 1] = 0;
        }
    return level;
}

// A level after a build of eight floor data words, then worked on: word 0
// marks the first six as the build's, the last three were added, and three
// sectors point at them. Both rooms have 2 x 3 sectors.
FixtureLevel DesignedLevel(int32_t version) {
    FixtureLevel level = Placed(MakeFixtureLevel(version, 7));
    level.FloorData = {6, 0x8001, 1, 0x8002, 5, 0x0004, 0x8003, 0x0102, 0x8005};
    for (FixtureRoom& room : level.Rooms)
        for (FixtureSector& sector : room.Sectors)
            sector.FloorDataIndex = 0;
    level.Rooms[0].Sectors[1].FloorDataIndex = 1;
    level.Rooms[0].Sectors[2].FloorDataIndex = 6;
    level.Rooms[1].Sectors[0].FloorDataIndex = 8;
    level.Rooms[1].Sectors[5].FloorDataIndex = 6;
    return level;
}

void AppendItem(FixtureBytes& b, const FixtureItem& item, int32_t version) {
    b.U16(uint16_t(item.Type)).U16(uint16_t(item.Room));
    b.I32(item.X).I32(item.Y).I32(item.Z);
    b.U16(uint16_t(item.Angle)).U16(uint16_t(item.Intensity));
    if (Tr2(version))
        b.U16(uint16_t(item.Intensity2));
    b.U16(item.Flags);
}

// An items file of DesignedLevel's items, cameras, lights and statics with
// the added words and links (room, sector, offset) given, stated from the
// fixture's fields.
std::vector<uint8_t> ItemsFileWith(int32_t version, const std::vector<uint16_t>& added,
                                   const std::vector<std::array<uint16_t, 3>>& links) {
    const FixtureLevel level = DesignedLevel(version);
    FixtureBytes b = ItemsFileStart();
    b.I32(int32_t(level.Items.size()));
    for (const FixtureItem& item : level.Items)
        AppendItem(b, item, version);
    b.U16(uint16_t(added.size()));
    for (uint16_t word : added)
        b.U16(word);
    b.I32(int32_t(level.Cameras.size() / 16)).Append(level.Cameras);
    b.U16(uint16_t(level.Rooms.size()));
    const FixtureRecordSizes size = RecordSizesOf(version);
    for (const FixtureRoom& room : level.Rooms) {
        b.U16(uint16_t(room.Lights.size() / size.Light)).Append(room.Lights);
        b.U16(uint16_t(room.Statics.size() / size.Static)).Append(room.Statics);
    }
    for (const auto& [room, sector, offset] : links)
        b.U16(room).U16(sector).U16(offset);
    return b.Bytes;
}

// The items file of DesignedLevel.
std::vector<uint8_t> DesignedItemsFile(int32_t version) {
    return ItemsFileWith(version, {0x8003, 0x0102, 0x8005}, {{1, 3, 0}, {2, 1, 2}, {2, 6, 0}});
}

// The same rooms rebuilt: new floor data of five words, none of the designer's
// additions, other items, cameras, lights and statics.
FixtureLevel RebuiltLevel(int32_t version) {
    FixtureLevel level = Placed(MakeFixtureLevel(version, 7));
    const FixtureLevel other = Placed(MakeFixtureLevel(version, 99));
    level.FloorData = {5, 0x8001, 1, 0x8002, 4};
    for (FixtureRoom& room : level.Rooms)
        for (FixtureSector& sector : room.Sectors)
            sector.FloorDataIndex = 0;
    level.Rooms[0].Sectors[0].FloorDataIndex = 1;
    level.Items = other.Items;
    level.Items.pop_back();
    level.Cameras = other.Cameras;
    level.Cameras.resize(16);
    for (std::size_t r = 0; r < level.Rooms.size(); ++r) {
        level.Rooms[r].Lights = other.Rooms[r].Lights;
        level.Rooms[r].Statics = other.Rooms[r].Statics;
    }
    return level;
}

// What a restore of DesignedLevel's items makes of `level`: the designer's
// items, cameras, lights and statics, the two added words appended behind the
// level's floor data and the three links pointing at them there.
FixtureLevel Restored(FixtureLevel level, int32_t version) {
    const FixtureLevel designed = DesignedLevel(version);
    const uint16_t base = uint16_t(level.FloorData.size());
    level.FloorData.push_back(0x8003);
    level.FloorData.push_back(0x0102);
    level.FloorData.push_back(0x8005);
    level.Items = designed.Items;
    level.Cameras = designed.Cameras;
    for (std::size_t r = 0; r < level.Rooms.size(); ++r) {
        level.Rooms[r].Lights = designed.Rooms[r].Lights;
        level.Rooms[r].Statics = designed.Rooms[r].Statics;
    }
    level.Rooms[0].Sectors[2].FloorDataIndex = base;
    level.Rooms[1].Sectors[0].FloorDataIndex = uint16_t(base + 2);
    level.Rooms[1].Sectors[5].FloorDataIndex = base;
    return level;
}

// A TR3 level as the games ship theirs: word 0 is 0 and the lists hold
// what only TR3 has: a ceiling slant on a wall sector, a floor split whose
// setup word carries its triangle heights, then a portal; a climbable wall
// with its sides in the sub-function bits.
FixtureLevel ShippedTr3Level() {
    FixtureLevel level = MakeShippedFixtureLevel(LevelVersionTr3);
    const uint16_t at = uint16_t(level.FloorData.size());
    level.FloorData.insert(level.FloorData.end(),
                           {0x8003, 0x0300, 0x0049, 0x2220, 0x8001, 0x0001, 0x8206});
    level.Rooms[0].Sectors[0].FloorDataIndex = at;
    level.Rooms[0].Sectors[1].FloorDataIndex = uint16_t(at + 2);
    level.Rooms[0].Sectors[2].FloorDataIndex = uint16_t(at + 6);
    return level;
}

class Karvelt : public testing::TestWithParam<int32_t> {};

} // namespace

// Too few arguments or a switch other than the four: nothing to do, so the
// usage and a failure, without reading the level.
TEST(KarveltCommandLine, FewerThanThreeArgumentsOrAnUnknownSwitchPrintsTheUsage) {
    const std::string usage = Banner + "Sintax: KARVELT infile.phd/tub/tr2  items_file /S|/R\n"
                                       "\n"
                                       "/S will Save the Items from infile into items_file\n"
                                       "/R will Restore the Items from items_file\n"
                                       "\n"
                                       "\n";
    const std::string folder = Folder("usage");
    const std::string level = WriteSideFile(LevelFileBytes(DesignedLevel(1)), "usage/level.phd");
    const std::string items = folder + "/out.itm";
    const std::vector<std::vector<std::string>> calls = {
        {},
        {level},
        {level, items},
        {level, items, "/Save", "ignored"},
        {level, items, "S"},
        {level, items, "/x"},
        {folder + "/none.phd", items, "/?"},
    };
    for (const auto& args : calls) {
        SCOPED_TRACE(args.size());
        const KarveltRun run = RunKarvelt(args);
        EXPECT_EQ(run.Out, usage);
        EXPECT_EQ(run.Status, 1);
    }
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"level.phd"});
}

TEST(KarveltCommandLine, MissingLevelIsNamedAndNothingIsCreated) {
    const std::string folder = Folder("missing-level");
    for (const char* mode : {"/S", "/R"}) {
        SCOPED_TRACE(mode);
        const KarveltRun run = RunKarvelt({folder + "/none.phd", folder + "/out.itm", mode});
        EXPECT_EQ(run.Out, Banner + "File " + folder + "/none.phd Not Found!.\n");
        EXPECT_EQ(run.Status, 1);
    }
    EXPECT_TRUE(FilesIn(folder).empty());
}

// The items file may not be the level itself, by any spelling of its path:
// saving would turn the level into an items file.
TEST(KarveltCommandLine, RefusesAnItemsFileThatIsTheLevel) {
    const std::string folder = Folder("same-file");
    const std::vector<uint8_t> bytes = LevelFileBytes(DesignedLevel(1));
    const std::string level = WriteSideFile(bytes, "same-file/level.phd");
    const std::string link = folder + "/link.itm";
    fs::create_symlink(level, link);
    for (const std::string& items : {level, folder + "/../same-file/./level.phd", link})
        for (const char* mode : {"/S", "/r"}) {
            SCOPED_TRACE(items + " " + mode);
            const KarveltRun run = RunKarvelt({level, items, mode});
            EXPECT_EQ(run.Out, Banner + "The items file " + items + " is the level file " + level +
                                   ": nothing written.\n");
            EXPECT_EQ(run.Status, 1);
            EXPECT_EQ(ReadBytes(level), bytes);
        }
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"level.phd", "link.itm"}));
}

// Neither the items file /S writes nor the level /R rewrites may be one of
// the editor's data files or the program itself, in any spelling of its
// path: the run stops with the refusal and every file keeps its bytes.
TEST(KarveltCommandLine, NeverWritesOverTheDataFilesOrTheProgram) {
    // The program in a folder of its own, beside its data files.
    const std::string folder = Folder("protected");
    const std::string program = folder + "/karvelt";
    fs::copy_file(KARVELT_PATH, program);
    const std::vector<uint8_t> data = {1, 0, 2, 0};
    for (const char* name : {"floor.dat", "paleta.bmp", "shapes1.bmp", "shapes2.bmp"})
        WriteSideFile(data, std::string("protected/") + name);
    const std::vector<uint8_t> levelBytes = LevelFileBytes(DesignedLevel(1));
    const std::string level = WriteSideFile(levelBytes, "protected/level.phd");
    const std::vector<uint8_t> programBytes = ReadBytes(program);
    fs::create_symlink(folder + "/floor.dat", folder + "/link.itm");
    fs::create_hard_link(folder + "/shapes1.bmp", folder + "/hard.itm");
    const std::string relative = fs::relative(folder, fs::current_path()).string();
    struct Case {
        std::string Items; // as given
        std::string Protected;
        const char* What;
    };
    const std::vector<Case> cases = {
        {folder + "/floor.dat", folder + "/floor.dat", "editor's data file"},
        {folder + "/./paleta.bmp", folder + "/paleta.bmp", "editor's data file"},
        {folder + "/link.itm", folder + "/floor.dat", "editor's data file"},
        {folder + "/hard.itm", folder + "/shapes1.bmp", "editor's data file"},
        {"/proc/self/cwd/" + relative + "/shapes2.bmp", folder + "/shapes2.bmp",
         "editor's data file"},
        {folder + "//karvelt", folder + "/karvelt", "program's own file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Items);
        const KarveltRun run = RunProgram(program, {level, c.Items, "/S"});
        EXPECT_EQ(run.Out, Banner + "The items file " + c.Items + " is the " + c.What + " " +
                               c.Protected + ": nothing written.\n");
        EXPECT_EQ(run.Status, 1);
    }
    // A restore rewrites its level: not when the level is a data file.
    const KarveltRun restore =
        RunProgram(program, {folder + "/link.itm", folder + "/none.itm", "/R"});
    EXPECT_EQ(restore.Out, Banner + "The level file " + folder +
                               "/link.itm is the editor's data file " + folder +
                               "/floor.dat: nothing written.\n");
    EXPECT_EQ(restore.Status, 1);
    for (const char* name : {"floor.dat", "paleta.bmp", "shapes1.bmp", "shapes2.bmp"})
        EXPECT_EQ(ReadBytes(folder + "/" + name), data) << name;
    EXPECT_EQ(ReadBytes(program), programBytes);
    EXPECT_EQ(ReadBytes(level), levelBytes);
}

TEST(KarveltCommandLine, UnreadableLevelStopsBeforeTheSwitch) {
    const std::string folder = Folder("unreadable");
    std::vector<uint8_t> unknownVersion = LevelFileBytes(DesignedLevel(1));
    unknownVersion[0] = 33;
    const std::string bad = WriteSideFile(unknownVersion, "unreadable/bad.phd");
    std::vector<uint8_t> cut = LevelFileBytes(DesignedLevel(1));
    cut.resize(cut.size() / 2);
    const std::string shortLevel = WriteSideFile(cut, "unreadable/short.phd");
    for (const char* mode : {"/S", "/R"}) {
        SCOPED_TRACE(mode);
        KarveltRun run = RunKarvelt({bad, folder + "/out.itm", mode});
        EXPECT_EQ(run.Out, Banner + "Opening the file...\nError Opening the file!.\n" + bad +
                               ": its version word (bytes 21 00 00 00) is none of TR1, TR1 Gold, "
                               "TR2 or TR3\n\n");
        EXPECT_EQ(run.Status, 1);
        // An I/O error ends the run with its message, naming the file, and
        // the place on a line of its own.
        run = RunKarvelt({shortLevel, folder + "/out.itm", mode});
        EXPECT_EQ(run.Out.substr(0, run.Out.find('\n', Banner.size() + 21) + 1),
                  Banner + "Opening the file...\n" + shortLevel + ": Read beyond end of file\n");
        EXPECT_NE(run.Out.find("\n" + shortLevel + ": ", Banner.size() + 21), std::string::npos)
            << run.Out;
        EXPECT_NE(run.Out.find(", the file ends at " + GroupedNumber(cut.size()) + "\n"),
                  std::string::npos)
            << run.Out;
        EXPECT_EQ(run.Status, 1);
    }
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"bad.phd", "short.phd"}));
}

TEST_P(Karvelt, SavesTheItemsOfALevel) {
    const int32_t version = GetParam();
    const std::string folder = Folder("save-" + std::to_string(version));
    const std::vector<uint8_t> bytes = LevelFileBytes(DesignedLevel(version));
    const std::string level =
        WriteSideFile(bytes, "save-" + std::to_string(version) + "/" + LevelName(version));
    for (const char* mode : {"/S", "/s"}) {
        SCOPED_TRACE(mode);
        const std::string items = folder + "/" + (mode[1] == 'S' ? "upper.itm" : "lower.itm");
        const KarveltRun run = RunKarvelt({level, items, mode});
        EXPECT_EQ(run.Out, Banner + "Opening the file...\nSaving...\nDone.\n");
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(ReadBytes(items), DesignedItemsFile(version));
    }
    EXPECT_EQ(ReadBytes(level), bytes);
}

TEST_P(Karvelt, RestoresTheItemsIntoARebuiltLevel) {
    const int32_t version = GetParam();
    const std::string name = "restore-" + std::to_string(version);
    const std::string folder = Folder(name);
    const std::string items = WriteSideFile(DesignedItemsFile(version), name + "/saved.itm");
    fs::permissions(items, fs::perms::owner_read); // only read, never written
    const std::string level =
        WriteSideFile(LevelFileBytes(RebuiltLevel(version)), name + "/" + LevelName(version));
    // The list of room 1's sector 3 and room 2's sector 6 is a ceiling slant
    // alone, which the rebuilt rooms no longer have there: those sectors keep
    // their own (empty) floor data.
    FixtureLevel expected = Restored(RebuiltLevel(version), version);
    expected.Rooms[0].Sectors[2].FloorDataIndex = 0;
    expected.Rooms[1].Sectors[5].FloorDataIndex = 0;
    for (const char* mode : {"/R", "/r"}) {
        SCOPED_TRACE(mode);
        // Restoring the same file again changes nothing.
        for (int time = 1; time <= 2; ++time) {
            const KarveltRun run = RunKarvelt({level, items, mode});
            EXPECT_EQ(run.Out, Banner + "Opening the file...\nRestoring...\nDone.\n");
            EXPECT_EQ(run.Status, 0);
            EXPECT_EQ(ReadBytes(level), LevelFileBytes(expected)) << "restored " << time << "x";
        }
        // Put the rebuilt level back for the second spelling.
        WriteSideFile(LevelFileBytes(RebuiltLevel(version)), name + "/" + LevelName(version));
    }
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{LevelName(version), "saved.itm"}));
}

// A level's own items file restored into it gives back the level byte for
// byte, a second time too, and saving it again gives back the items file:
// after a build and work on it (word 0 the build's boundary, words added
// behind it), as the games ship levels (word 0 is 0, so every word counts as
// added), and with TR3's lists.
TEST_P(Karvelt, RestoringALevelsOwnItemsGivesBackTheLevel) {
    const int32_t version = GetParam();
    const std::string name = "self-" + std::to_string(version);
    const std::string folder = Folder(name);
    std::vector<std::pair<std::string, FixtureLevel>> levels = {
        {"worked on after a build", DesignedLevel(version)},
        {"as the games ship it", MakeShippedFixtureLevel(version)},
    };
    if (version == LevelVersionTr3)
        levels.emplace_back("TR3 lists", ShippedTr3Level());
    for (const auto& [what, fixture] : levels) {
        SCOPED_TRACE(what);
        const std::vector<uint8_t> bytes = LevelFileBytes(fixture);
        const std::string level = WriteSideFile(bytes, name + "/" + LevelName(version));
        const std::string items = folder + "/own.itm";
        ASSERT_EQ(RunKarvelt({level, items, "/S"}).Status, 0);
        for (const char* time : {"once", "twice"}) {
            SCOPED_TRACE(time);
            const ino_t file = InodeOf(level);
            const KarveltRun run = RunKarvelt({level, items, "/R"});
            EXPECT_EQ(run.Out, Banner + "Opening the file...\nRestoring...\nDone.\n");
            EXPECT_EQ(run.Status, 0);
            EXPECT_EQ(ReadBytes(level), bytes);
            EXPECT_EQ(InodeOf(level), file) << "a restore that changes nothing rewrote the file";
        }
        ASSERT_EQ(RunKarvelt({level, folder + "/again.itm", "/S"}).Status, 0);
        EXPECT_EQ(ReadBytes(folder + "/again.itm"), ReadBytes(items));
    }
}

// A level with tables past any old capacity (34 cameras, 20 lights in a
// room, 403 items, ...) saves its items whole, and restoring them into the
// same level gives back the same file: nothing was added after a build.
TEST_P(Karvelt, LargeLevelsSaveAndRestoreWhole) {
    const int32_t version = GetParam();
    const std::string folder = Folder("large-" + std::to_string(version));
    FixtureLevel level = Placed(MakeLargeFixtureLevel(version, 9));
    level.FloorData[0] = uint16_t(level.FloorData.size());
    for (FixtureRoom& room : level.Rooms)
        for (FixtureSector& sector : room.Sectors)
            sector.FloorDataIndex = 0;
    const std::vector<uint8_t> bytes = LevelFileBytes(level);
    const std::string path =
        WriteSideFile(bytes, "large-" + std::to_string(version) + "/" + LevelName(version));
    const std::string items = folder + "/large.itm";

    KarveltRun run = RunKarvelt({path, items, "/S"});
    EXPECT_EQ(run.Out, Banner + "Opening the file...\nSaving...\nDone.\n");
    EXPECT_EQ(run.Status, 0);
    const FixtureRecordSizes size = RecordSizesOf(version);
    std::size_t expected = 8 + 4 + level.Items.size() * size.Item + 2 + 4 + level.Cameras.size() + 2;
    for (const FixtureRoom& room : level.Rooms)
        expected += 2 + room.Lights.size() + 2 + room.Statics.size();
    EXPECT_EQ(ReadBytes(items).size(), expected);

    run = RunKarvelt({path, items, "/R"});
    EXPECT_EQ(run.Out, Banner + "Opening the file...\nRestoring...\nDone.\n");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(ReadBytes(path), bytes);
}

INSTANTIATE_TEST_SUITE_P(Versions, Karvelt, testing::Values(1, 2, 3, 4));

namespace {

// A karvelt run whose output is read as it comes.
struct RunningKarvelt {
    FILE* Pipe = nullptr;
    std::string Out;

    explicit RunningKarvelt(const std::vector<std::string>& args) {
        std::string command = Quote(KARVELT_PATH);
        for (const std::string& a : args)
            command += " " + Quote(a);
        Pipe = ::popen(command.c_str(), "r");
    }
    // Reads up to the end of the next line; false at the end of the output.
    bool NextLine() {
        char line[4096];
        if (!std::fgets(line, sizeof line, Pipe))
            return false;
        Out += line;
        return true;
    }
    int Finish() {
        while (NextLine()) {
        }
        const int status = ::pclose(Pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

} // namespace

// Restores into one level take turns: while another program holds the level,
// each says once that it waits; then both restores land, one after the
// other, none lost: each file links sectors of its own, so the level keeps
// the words of both (a restore that read the level before the other wrote
// it would leave only its own).
TEST(KarveltRestore, ConcurrentRestoresTakeTurns) {
    const std::string folder = Folder("turns");
    const std::string level = WriteSideFile(LevelFileBytes(RebuiltLevel(3)), "turns/level.tr2");
    const std::string items = WriteSideFile(DesignedItemsFile(3), "turns/saved.itm");
    const std::string other =
        WriteSideFile(ItemsFileWith(3, {0x8005, 0x8005}, {{1, 2, 1}}), "turns/other.itm");
    // Close-on-exec: a copy in the children would hold the lock for them.
    const int held = ::open(level.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const std::string waiting = "Waiting for another program to finish with " + level + "...\n";
    RunningKarvelt first({level, items, "/R"}), second({level, other, "/R"});
    for (RunningKarvelt* run : {&first, &second}) {
        while (run->Out.find(waiting) == std::string::npos)
            ASSERT_TRUE(run->NextLine()) << run->Out;
    }
    ::close(held);
    for (RunningKarvelt* run : {&first, &second}) {
        EXPECT_EQ(run->Finish(), 0);
        EXPECT_EQ(run->Out, Banner + waiting + "Opening the file...\nRestoring...\nDone.\n");
    }
    const auto image = NewLevelImage();
    ASSERT_EQ(LoadLevel(*image, level), 0);
    EXPECT_EQ(image->FloorDataCount, 5 + 3 + 2);
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"level.tr2", "other.itm", "saved.itm"}));
}

// An items file longer than any items file can be is refused before it is
// read: a sparse file of 2 GiB costs no memory.
TEST(KarveltRestore, RefusesAnOversizedItemsFileUnread) {
    const std::string folder = Folder("oversized");
    const std::vector<uint8_t> bytes = LevelFileBytes(RebuiltLevel(3));
    const std::string level = WriteSideFile(bytes, "oversized/level.tr2");
    const std::string items = WriteSideFile(DesignedItemsFile(3), "oversized/huge.itm");
    ASSERT_EQ(::truncate(items.c_str(), off_t(2) << 30), 0);
    const KarveltRun run = RunKarvelt({level, items, "/R"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Out.find(items + ": longer than any items file can be ("), std::string::npos)
        << run.Out;
    EXPECT_EQ(ReadBytes(level), bytes);
}

// A restore that stops leaves the level file byte for byte as it was, and no
// temporary file beside it.
TEST(KarveltRestore, FailedRestoreLeavesTheLevelUntouched) {
    const std::string folder = Folder("failed-restore");
    const std::vector<uint8_t> bytes = LevelFileBytes(RebuiltLevel(3));
    const std::string level = WriteSideFile(bytes, "failed-restore/level.tr2");
    const std::vector<uint8_t> good = DesignedItemsFile(3);
    std::vector<uint8_t> badLink = good;
    badLink.insert(badLink.end(), {0x2C, 1, 1, 0, 0, 0}); // room 300: no level has it
    std::vector<uint8_t> cut = good;
    cut.resize(40);
    std::vector<uint8_t> noSignature = good;
    noSignature[1] = 'q';
    const std::string prefix = Banner + "Opening the file...\n";
    struct Case {
        const char* name;
        std::vector<uint8_t> items; // empty: no items file
        std::string out;
    };
    const std::string itemsPath = folder + "/in.itm";
    const std::vector<Case> cases = {
        {"missing items file",
         {},
         Banner + "Opening the file...\nFile " + itemsPath + " Not Found!.\n"},
        {"no signature", noSignature,
         prefix + "Restoring...\nInvalid ITM file format...\n" + itemsPath +
             ": it starts with the bytes 07 71 55 49 4C 4C 41 4E, not with the items file's "
             "signature 07 \"QUILLAN\"\n"},
        {"link outside the level", badLink,
         prefix + "Restoring...\nInvalid items file " + itemsPath +
             ": link entry 4 names room 300, a level has rooms 1 to 255\n" + itemsPath +
             ": link entry 4 at byte " + GroupedNumber(good.size()) + "\n"},
        {"short items file", cut,
         prefix + "Restoring...\n" + itemsPath + ": Read beyond end of file\n" + itemsPath +
             ": items: count 3 needs 72 bytes at byte 12, the file ends at 40\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(itemsPath);
        if (!c.items.empty())
            WriteSideFile(c.items, "failed-restore/in.itm");
        const KarveltRun run = RunKarvelt({level, itemsPath, "/R"});
        EXPECT_EQ(run.Out, c.out);
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(ReadBytes(level), bytes);
        const std::vector<std::string> want = c.items.empty()
                                                  ? std::vector<std::string>{"level.tr2"}
                                                  : std::vector<std::string>{"in.itm", "level.tr2"};
        EXPECT_EQ(FilesIn(folder), want);
    }
}

TEST(KarveltSave, WriteFailureEndsWithTheSystemsReason) {
    const std::string folder = Folder("save-fails");
    const std::string level = WriteSideFile(LevelFileBytes(DesignedLevel(3)), "save-fails/a.tr2");
    const std::string items = folder + "/no-such-folder/out.itm";
    const KarveltRun run = RunKarvelt({level, items, "/S"});
    EXPECT_EQ(run.Out,
              Banner + "Opening the file...\nSaving...\n" + items + ": No such file or directory\n");
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"a.tr2"});
}

// A restore whose items file would break the level writes nothing and says
// what it would break: a link 30000 words past the added floor data, an item
// in room 500 of a level of two rooms.
TEST(KarveltRestore, RefusesItemsThatWouldBreakTheLevel) {
    const std::string folder = Folder("breaking-restore");
    const std::vector<uint8_t> bytes = LevelFileBytes(RebuiltLevel(3));
    const std::string level = WriteSideFile(bytes, "breaking-restore/level.tr2");
    const auto items = [](int16_t room, bool link) {
        return link ? OneItemFile(3, room, 512, 512, 1, 2, 30000) : OneItemFile(3, room, 512, 512);
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> items;
        std::string says;
    };
    const Case cases[] = {
        {"a link beyond the floor data", items(0, true),
         "link entry 1 (room 1, sector 2) points at word 30000 of the added floor data, which "
         "has 0 words\n"},
        {"an item in room 500", items(500, false),
         "item 0 is in room 501 (stored as 500), a level has rooms 1 to 255\n"},
    };
    const std::string itemsPath = folder + "/in.itm";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSideFile(c.items, "breaking-restore/in.itm");
        const KarveltRun run = RunKarvelt({level, itemsPath, "/R"});
        EXPECT_NE(run.Out.find(c.says), std::string::npos) << run.Out;
        EXPECT_EQ(run.Out.find("Done."), std::string::npos) << run.Out;
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(ReadBytes(level), bytes);
        EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"in.itm", "level.tr2"}));
    }
}


// Floor data words the level's game does not have, saved with a level's
// items, are refused by the restore through the level checker: the level
// stays as it was.
TEST(KarveltRestore, RefusesTriggerWordsTheGameDoesNotHave) {
    struct Case {
        const char* name;
        int32_t version;
        std::size_t word; // of the valid level's floor data (from 3 on saved as added)
        uint16_t value;
        const char* says;
    };
    const Case cases[] = {
        {"nothing broken", LevelVersionTr2, 0, 3, nullptr},
        {"trigger type 48", LevelVersionTr2, 10, 0xB004, "trigger type 48, which TR2 does not have"},
        {"action 12", LevelVersionTr3, 7, 0x3000, "action 12, which TR3 does not have"},
        {"function 0x84", LevelVersionTr2, 13, 0x8084,
         "floor data function 132 in setup word 0x8084"},
        {"a switch trigger without its item word", LevelVersionTr2, 13, 0x8204,
         "a switch trigger's item word 0x9C00 is an action word"},
        {"TR1 action 11", LevelVersionTr1, 15, 0xAC00, "action 11, which TR1 does not have"},
        {"TR1 action 31", LevelVersionTr1, 15, 0xFC00, "action 31, which TR1 does not have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureLevel designed = MakeValidFixtureLevel(c.version);
        designed.FloorData[0] = 3;
        designed.FloorData[c.word] = c.value;
        // The rebuilt level: the same rooms without the added lists.
        FixtureLevel rebuilt = MakeValidFixtureLevel(c.version);
        rebuilt.FloorData = {3, 0x8002, 0x0001};
        rebuilt.Rooms[0].Sectors[7].FloorDataIndex = 0;
        rebuilt.Rooms[1].Sectors[4].FloorDataIndex = 0;
        rebuilt.Rooms[1].Sectors[8].FloorDataIndex = 0;
        const std::string name = LevelName(c.version);
        const std::string items = Folder("trigger-words") + "/saved.itm";
        const std::string level = WriteSideFile(LevelFileBytes(designed), "trigger-words/" + name);
        ASSERT_EQ(RunKarvelt({level, items, "/S"}).Status, 0);
        const std::vector<uint8_t> bytes = LevelFileBytes(rebuilt);
        WriteSideFile(bytes, "trigger-words/" + name);

        const KarveltRun run = RunKarvelt({level, items, "/R"});
        if (!c.says) {
            EXPECT_EQ(run.Status, 0) << run.Out;
            continue;
        }
        EXPECT_NE(run.Out.find("would break the level; the level was not written"),
                  std::string::npos) << run.Out;
        EXPECT_NE(run.Out.find(c.says), std::string::npos) << run.Out;
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(ReadBytes(level), bytes);
    }
}

// A designer saves the items of a level of two rooms, then deletes or shrinks
// the second room and rebuilds: the restore skips what names the lost room or
// sectors, one warning each, merges the rest and writes a sound level.
TEST(KarveltRestore, SkipsWhatTheRebuiltRoomsNoLongerHave) {
    // The valid level's floor data from word 3 on counts as added: the portal
    // and trigger list of room 1's sector 8 (offset 0), the current list of
    // room 2's sector 5 (offset 7), which pulls towards the sink camera 1, and
    // the end of the level on room 2's sector 9 (offset 10).
    FixtureLevel designed = MakeValidFixtureLevel(LevelVersionTr2);
    designed.FloorData[0] = 3;
    const auto rebuilt = [&](bool deleted) {
        FixtureLevel level = MakeValidFixtureLevel(LevelVersionTr2);
        level.FloorData = {3, 0x8002, 0x0001};
        level.Rooms[0].Sectors[7].FloorDataIndex = 0;
        level.Rooms[0].Sectors[7].Floor = 0; // an opening where the portal was
        level.Rooms[1].Sectors[4].FloorDataIndex = 0;
        level.Items.resize(1);
        level.Cameras.clear();
        if (deleted) {
            level.Rooms.resize(1);
            level.Rooms[0].Portals.clear();
        } else {
            // Three sectors along x, one row.
            FixtureRoom& room = level.Rooms[1];
            room.SectorsZ = 1;
            room.Sectors.assign(3, FixtureSector{0, 0xFFFF, 255, 0, 255, -8});
            // Room 1's portal opens onto the row that is left.
            for (auto& corner : level.Rooms[0].Portals[0].Corners)
                corner[2] = int16_t(corner[2] - 1024);
        }
        return level;
    };
    struct Case {
        const char* name;
        bool deleted;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"room 2 deleted",
         true,
         {"link entry 2 names room 2, which the level does not have (it has 1 room): skipped",
          "link entry 3 names room 2, which the level does not have (it has 1 room): skipped",
          "item 1 is in room 2, which the level does not have: skipped",
          "camera 1 is in room 31, which the level does not have: skipped",
          "light 0 of room 2, which the level does not have: skipped",
          "static 0 of room 2, which the level does not have: skipped",
          "the portal at word 0 of the added floor data leads to a skipped room, item or "
          "camera: dropped"}},
        {"room 2 shrunk to one row",
         false,
         {"link entry 2 names sector 5 of room 2, which has 3 sectors: skipped",
          "link entry 3 names sector 9 of room 2, which has 3 sectors: skipped",
          "item 1 stands at x 3584, z 1536, outside room 2's floor plan: skipped",
          "camera 1 is in room 31, which the level does not have: skipped"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = Folder(c.deleted ? "deleted-room" : "shrunk-room");
        const std::string level =
            WriteSideFile(LevelFileBytes(designed), fs::path(folder).filename().string() + "/level.tr2");
        const std::string items = folder + "/saved.itm";
        ASSERT_EQ(RunKarvelt({level, items, "/S"}).Status, 0);
        WriteSideFile(LevelFileBytes(rebuilt(c.deleted)),
                      fs::path(folder).filename().string() + "/level.tr2");

        const KarveltRun run = RunKarvelt({level, items, "/R"});
        std::string expected = Banner + "Opening the file...\nRestoring...\n";
        for (const std::string& w : c.warnings)
            expected += "Warning: " + w + "\n";
        EXPECT_EQ(run.Out, expected + "Done.\n");
        EXPECT_EQ(run.Status, 0);

        auto restored = NewLevelImage();
        ASSERT_EQ(LoadLevel(*restored, level), 0);
        std::string faults;
        for (const LevelFault& f : CheckLevel(*restored))
            if (!f.Warning)
                faults += FaultText(f) + "\n";
        EXPECT_EQ(faults, "");
        // What fits was merged: item 0 and camera 0, room 1's lights and
        // statics, and room 1's link to its trigger (on item 0, camera 0).
        EXPECT_EQ(restored->ItemCount, 1);
        EXPECT_EQ(restored->CameraCount, 1);
        EXPECT_EQ(restored->Rooms[0].LightCount, 1);
        const uint16_t list = restored->Rooms[0].Grid.Sectors[7].FloorDataIndex;
        ASSERT_GE(list, 3);
        // The saved portal is not the rebuilt sector's (it has no floor
        // data of its own), so only the trigger is linked.
        const std::vector<uint16_t> trigger = {0x8004, 0x3E00, 0x0000, 0x0400, 0x8000};
        const std::vector<uint16_t> got(restored->FloorData.begin() + list,
                                        restored->FloorData.begin() + list + 5);
        EXPECT_EQ(got, trigger);
    }
}

// The restore says what the checker warns about that the items file brought
// (the level's own warnings are not its business), and refuses an items file
// whose Lara falls outside every room: the level would start without her.
TEST(KarveltRestore, ReportsTheWarningsItBringsAndNeverLosesLara) {
    const std::string folder = Folder("lara-restore");
    const FixtureLevel valid = MakeValidFixtureLevel(LevelVersionTr2);
    const std::vector<uint8_t> bytes = LevelFileBytes(valid);
    const std::string level = WriteSideFile(bytes, "lara-restore/level.tr2");
    // Lara and the pickup of the valid level, moved; its cameras, which the
    // level's triggers name, kept. The sink camera's strength (its room word)
    // is one the restore takes for a room of the level.
    std::vector<uint8_t> cameras = valid.Cameras;
    cameras[16 + 12] = 1;
    cameras[16 + 13] = 0;
    const auto items = [&](int32_t laraX, int32_t pickupY) {
        FixtureBytes b = ItemsFileStart();
        b.I32(2);
        FixtureItem lara;
        lara.X = laraX;
        lara.Z = 1536;
        FixtureItem pickup;
        pickup.Type = FixturePickupType;
        pickup.Room = 1;
        pickup.X = 2048 + 1536;
        pickup.Y = pickupY;
        pickup.Z = 1536;
        AppendItem(b, lara, 3);
        AppendItem(b, pickup, 3);
        b.U16(0).I32(int32_t(cameras.size() / 16)).Append(cameras).U16(0);
        return b.Bytes;
    };
    const std::string itemsPath = folder + "/in.itm";

    WriteSideFile(items(9000, -256), "lara-restore/in.itm");
    KarveltRun run = RunKarvelt({level, itemsPath, "/R"});
    EXPECT_EQ(run.Out, Banner + "Opening the file...\nRestoring...\n"
                                "Warning: item 0 stands at x 9000, z 1536, outside room 1's floor "
                                "plan: skipped\n"
                                "The items file " + itemsPath +
                           " would leave the level without Lara (no item of type 0 in any of its "
                           "rooms); the level was not written.\n");
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(ReadBytes(level), bytes);

    WriteSideFile(items(1536, -3000), "lara-restore/in.itm");
    run = RunKarvelt({level, itemsPath, "/R"});
    EXPECT_EQ(run.Out, Banner + "Opening the file...\nRestoring...\n"
                                "Warning: item 1: stands at x 3584, y -3000, z 1536, outside every "
                                "room\nDone.\n");
    EXPECT_EQ(run.Status, 0);
    EXPECT_NE(ReadBytes(level), bytes);
}

// Currents in a level's own floor data pull towards sink cameras, which keep
// a strength where a camera keeps its room. A restore keeps such a camera as
// the file has it, whatever the strength; once the file's list takes over
// the current's sector, nothing pulls towards it and it is a camera in a room
// the level lacks.
TEST(KarveltRestore, KeepsTheSinksOfTheLevelsOwnCurrents) {
    const std::string folder = Folder("sink-restore");
    const FixtureLevel valid = MakeValidFixtureLevel(LevelVersionTr2);
    // Camera 0 as the level has it; the sink moved, with strength 40.
    FixtureBytes cameras;
    cameras.Append(std::vector<uint8_t>(valid.Cameras.begin(), valid.Cameras.begin() + 16));
    cameras.I32(2500).I32(-256).I32(1500).U16(40).U16(0);
    // The current's list is room 2's sector 5 (0-based 4).
    const auto items = [&](bool currentSectorLinked) {
        FixtureBytes b = ItemsFileStart();
        b.I32(int32_t(valid.Items.size()));
        for (const FixtureItem& item : valid.Items)
            AppendItem(b, item, LevelVersionTr2);
        if (currentSectorLinked)
            b.U16(3).U16(0x8004).U16(0x3E00).U16(0x9C00); // a trigger ending the level
        else
            b.U16(0);
        b.I32(2).Append(cameras.Bytes).U16(0);
        if (currentSectorLinked)
            b.U16(2).U16(5).U16(0);
        return b.Bytes;
    };
    struct Case {
        const char* name;
        bool currentSectorLinked;
        std::string warnings;
        std::size_t cameras;
    };
    const Case cases[] = {
        {"the level keeps the current", false, "", 2},
        {"the file's list replaces it", true,
         "Warning: camera 1 is in room 41, which the level does not have: skipped\n", 1},
    };
    const std::string level = folder + "/level.tr2";
    const std::string itemsPath = folder + "/in.itm";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSideFile(LevelFileBytes(valid), "sink-restore/level.tr2");
        WriteSideFile(items(c.currentSectorLinked), "sink-restore/in.itm");
        const KarveltRun run = RunKarvelt({level, itemsPath, "/R"});
        EXPECT_EQ(run.Out, Banner + "Opening the file...\nRestoring...\n" + c.warnings + "Done.\n");
        EXPECT_EQ(run.Status, 0);

        auto restored = NewLevelImage();
        ASSERT_EQ(LoadLevel(*restored, level), 0);
        EXPECT_EQ(CountFaults(CheckLevel(*restored)), 0u) << FindingsListing(CheckLevel(*restored));
        ASSERT_EQ(restored->CameraCount, int32_t(c.cameras));
        const auto* kept = reinterpret_cast<const uint8_t*>(restored->Cameras.data());
        EXPECT_EQ(std::vector<uint8_t>(kept, kept + 16 * c.cameras),
                  std::vector<uint8_t>(cameras.Bytes.begin(),
                                       cameras.Bytes.begin() + long(16 * c.cameras)));
    }
}
