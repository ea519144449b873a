/*
 * Runs the command-line build on small projects and checks three things: the exit status, the
 * printed text and the level that was written. A test makes a HeadlessFixture, which puts
 * floor.dat, a base level and a saved two-room project into one folder. It then calls Run, which
 * hands an argument list to RunHeadlessBuild with that folder as the program's directory. The
 * results are read back from disk through LoadLevel or ReadWholeFile. The folder has the same name
 * for each fixture, so files outlive a test and whatever must be absent has to be removed first.
 */
#include "builder/headless_build.h"

#include "builder/console_services.h"
#include "builder/floor_dat.h"
#include "images/zolgraph.h"
#include "editor/model/project_file.h"
#include "editor/model/room_operations.h"
#include "level/file_io.h"
#include "level/level_io.h"
#include "level_fixture.h"
#include "valid_level_fixture.h"
#include "recording_services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A project saved with its build paths, a TR1 base level and floor.dat in a
// folder that stands for the program's directory.
struct HeadlessFixture {
    // Must stay the first member: the paths below are built from it, and members are initialised
    // in the order they are declared.
    std::string folder = FixtureFolder() + "/headless";
    std::string projectPath = folder + "/level.vdl";
    std::string base = folder + "/base.phd";
    std::string output = folder + "/out.phd";
    // The project file as saved, so that a test can show that a build left its contents unchanged.
    std::vector<uint8_t> projectBytes;

    HeadlessFixture() {
        std::filesystem::create_directories(folder);
        const std::vector<uint16_t> words = FloorDatWords();
        // The size is in bytes, two for each word: 289 words make 578 bytes. They are written
        // straight from memory, so they are little-endian only on a little-endian machine.
        WriteFileAtomically(folder + "/floor.dat", words.data(), words.size() * 2);
        WriteFileAtomically(base, LevelFileBytes(MakeValidFixtureLevel(LevelVersionTr1)));
        // An output left by an earlier test would make the checks that nothing was written fail.
        std::filesystem::remove(output);

        auto project = std::make_unique<Project>();
        project->CurrentRoom = 1;
        EditorState state;
        state.ProgramDir = folder + "/";
        RecordingServices ui;
        Editor editor{*project, state, ui};
        for (int i = 0; i < 10; ++i)
            ui.RoomValues.Textures[i] = 2;
        // Two rooms, because later checks count on them: a room count of 2, a warning about room 2
        // and overlap lists for two boxes.
        NewRoom(editor);
        NewRoom(editor);
        SetShortString(project->BaseLevelPath, base);
        SetShortString(project->OutputPath, output);
        // Has to be set before SaveProject, which is given no path of its own and finds it through
        // the editor's state.
        state.ProjectPath = projectPath;
        SaveProject(editor);
        projectBytes = ReadWholeFile(projectPath);
        ClearProject(editor);
    }

    // Takes the arguments without the program name, returns the exit status and replaces the text
    // in printed, so one string can serve several runs. The arguments come by value because argv
    // needs writable characters.
    int Run(std::vector<std::string> args, std::string& printed) {
        args.insert(args.begin(), "vorandel");
        // These pointers lead into the strings of args, so the program name must be inserted
        // before they are taken: a later insert could move the strings and leave the pointers
        // dangling. No null pointer ends the list; the count passed along marks its end.
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        std::ostringstream out;
        const int status =
            RunHeadlessBuild(static_cast<int>(argv.size()), argv.data(), folder + "/", out);
        printed = out.str();
        return status;
    }
};

TEST(HeadlessBuild, TellsItsCommandLineFromTheEditors) {
    std::string a0 = "vorandel", a1 = "--build", a2 = "12";
    char* build[] = {a0.data(), a1.data()};
    char* light[] = {a0.data(), a2.data()};
    EXPECT_TRUE(IsHeadlessBuild(2, build));
    EXPECT_FALSE(IsHeadlessBuild(2, light));
    // The array still holds --build at index 1, but a count of 1 says that the program name stands
    // alone, so the count has to be checked before the argument.
    EXPECT_FALSE(IsHeadlessBuild(1, build));
}

TEST(HeadlessBuild, BuildsFromTheStoredPathsAndLeavesTheProjectFileAlone) {
    HeadlessFixture f;
    std::string printed;
    ASSERT_EQ(f.Run({"--build", f.projectPath}, printed), 0) << printed;
    // Searched for as one piece, which also proves the order and that no other line comes between
    // the steps. The closing 0% comes after the 100%.
    const std::string progress =
        "Progress 10%\nProgress 50%\nProgress 90%\nProgress 100%\nProgress 0%\n";
    EXPECT_NE(printed.find(progress), std::string::npos) << printed;
    EXPECT_NE(printed.find("Level written to " + f.output + " ("), std::string::npos) << printed;
    // Every warning is printed: the two rooms have no portals.
    EXPECT_NE(printed.find("warning: room 2: no portal of another room leads into it"),
              std::string::npos)
        << printed;
    auto level = NewLevelImage();
    ASSERT_EQ(LoadLevel(*level, f.output), 0);
    EXPECT_EQ(level->RoomCount, 2);
    // Compares contents, since the build loads this project and must not save anything back into
    // it.
    EXPECT_EQ(ReadWholeFile(f.projectPath), f.projectBytes);
}

TEST(HeadlessBuild, OptionsReplaceTheStoredPaths) {
    HeadlessFixture f;
    const std::string other = f.folder + "/other.phd";
    const std::string items = f.folder + "/missing.itm";
    // A copy from an earlier run would let the existence check below pass without a build.
    std::filesystem::remove(other);
    std::string printed;
    ASSERT_EQ(f.Run({"--build", f.projectPath, "--out", other}, printed), 0) << printed;
    EXPECT_TRUE(std::filesystem::exists(other));
    // The option replaces the stored path: the level is not written to both places.
    EXPECT_FALSE(std::filesystem::exists(f.output));
    // A missing items file stops the build: nothing is written.
    std::filesystem::remove(other);
    EXPECT_EQ(f.Run({"--build", f.projectPath, "--out", other, "--items", items}, printed), 1);
    EXPECT_NE(printed.find("Items file " + items + " not found\nThe level was not written.\n"),
              std::string::npos)
        << printed;
    EXPECT_FALSE(std::filesystem::exists(other));
}

// The side files a project names stop the build as those on the command
// line do; a damaged project's path is shown up to its first NUL, with its
// control bytes written out, never as raw bytes.
TEST(HeadlessBuild, SideFilesStoredInTheProjectStopTheBuildAndPrintSafely) {
    HeadlessFixture f;
    // Each case fills one path and leaves the other empty, so the message can come from that side
    // file alone. The second path is 100 NUL characters, which is shown as nothing and leaves two
    // spaces in the message. In the third, bytes 1 and 10 are printed as \x01 and \x0A, and the
    // "junk" behind the NULs is dropped.
    const struct {
        std::string Items, Mesh, Printed;
    } cases[] = {
        {f.folder + "/stored.itm", "",
         "Items file " + f.folder + "/stored.itm not found\nThe level was not written.\n"},
        {"", std::string(100, '\0'), "Meshes file  not found\nThe level was not written.\n"},
        {"", "mesh\x01\n.msh" + std::string(20, '\0') + "junk",
         "Meshes file mesh\\x01\\x0A.msh not found\n"},
    };
    for (const auto& c : cases) {
        auto project = std::make_unique<Project>();
        project->CurrentRoom = 1;
        EditorState state;
        state.ProgramDir = f.folder + "/";
        RecordingServices ui;
        Editor editor{*project, state, ui};
        NewRoom(editor);
        SetShortString(project->BaseLevelPath, f.base);
        SetShortString(project->OutputPath, f.output);
        SetShortString(project->ItemsPath, c.Items);
        SetShortString(project->MeshPath, c.Mesh);
        // A file of its own, saved anew for each case, so the fixture's good project is not
        // overwritten.
        state.ProjectPath = f.folder + "/damaged.vdl";
        SaveProject(editor);
        ClearProject(editor);

        std::string printed;
        EXPECT_EQ(f.Run({"--build", f.folder + "/damaged.vdl"}, printed), 1);
        EXPECT_NE(printed.find(c.Printed), std::string::npos) << printed;
        // Searches the whole output, not just the expected message, for a raw NUL.
        EXPECT_EQ(printed.find('\0'), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(f.output));
    }
}

TEST(HeadlessBuild, NavigationSwitchBuildsRealNavigationData) {
    HeadlessFixture f;
    std::string printed;
    // One image serves both loads, so the second comparison relies on LoadLevel replacing what the
    // first load left.
    auto level = NewLevelImage();
    // Without it, one list in which every box overlaps every other.
    ASSERT_EQ(f.Run({"--build", f.projectPath}, printed), 0) << printed;
    ASSERT_EQ(LoadLevel(*level, f.output), 0);
    // The high bit marks the last entry of a list and the rest is a box number: 0x0000 is box 0
    // with more to follow, 0x8001 is box 1 and the end.
    EXPECT_EQ(level->Overlaps, (std::vector<uint16_t>{0x0000, 0x8001}));
    // With it, anywhere among the options: each flat room is one box, and
    // the two rooms lie apart.
    const std::string other = f.folder + "/nav.phd";
    ASSERT_EQ(f.Run({"--build", f.projectPath, "--navigation", "--out", other}, printed), 0)
        << printed;
    ASSERT_EQ(LoadLevel(*level, other), 0);
    // Now both entries carry the end bit, which makes two lists of one box each: 0x8000 is box 0
    // and 0x8001 is box 1.
    EXPECT_EQ(level->Overlaps, (std::vector<uint16_t>{0x8000, 0x8001}));
    // Eight sectors of 1024 units make 8192; the box's far edge lies one unit inside, which gives
    // 8191.
    EXPECT_EQ(level->BoxesTr1[0].Zmax - level->BoxesTr1[0].Zmin, 8 * 1024 - 1);
    EXPECT_EQ(ReadWholeFile(f.projectPath), f.projectBytes);
}

TEST(HeadlessBuild, LoadingDrawsNoMapThumbnails) {
    // Nobody sees the map: drawing its thumbnails was a quarter of a build.
    HeadlessFixture f;
    std::ostringstream out;
    // Loads through the session instead of Run, because a thumbnail exists only in the project in
    // memory and leaves no trace in the printed text.
    ConsoleSession session(out);
    ASSERT_TRUE(LoadConsoleProject(session.editor, f.projectPath, out)) << out.str();
    // Shows that the rooms did load, so the missing thumbnail below is not just that of an empty
    // project.
    ASSERT_EQ(session.project->RoomCount, 2);
    EXPECT_FALSE(ImageIsValid(session.project->Rooms[0].Thumbnail));
}

// A base level's tables never limit a build: one with tables past any old
// capacity keeps them in the level built on it.
TEST(HeadlessBuild, BuildsOnALargeBaseLevelOfEveryVersion) {
    HeadlessFixture f;
    for (int32_t version = 1; version <= 4; ++version) {
        SCOPED_TRACE(version);
        // Versions 3 and 4 share .tr2, so the last round writes over the files of the one before
        // it.
        const std::string ext = version == 1 ? ".phd" : version == 2 ? ".tub" : ".tr2";
        const std::string base = f.folder + "/large" + ext;
        const std::string out = f.folder + "/large-out" + ext;
        // The valid level with the tables that grow largest grown past any
        // old capacity: a base level with faults is refused.
        FixtureLevel large = MakeValidFixtureLevel(version);
        // resize keeps the valid entries at the front and fills the rest with the given value, so
        // the level stays loadable while the table grows.
        large.Frames.resize(250000, 0x1234);
        large.MeshData.resize(228576, 0);
        // 16 values make one frame, so these 9600 values are read back below as 600 frames.
        large.CinematicFrames.resize(600 * 16, 0x21);
        WriteFileAtomically(base, LevelFileBytes(large));
        std::string printed;
        ASSERT_EQ(f.Run({"--build", f.projectPath, "--base", base, "--out", out}, printed), 0)
            << printed;
        auto level = NewLevelImage();
        ASSERT_EQ(LoadLevel(*level, out), 0);
        EXPECT_EQ(level->RoomCount, 2);
        EXPECT_EQ(level->CameraCount, 0);
        EXPECT_EQ(level->ItemCount, 1);
        EXPECT_EQ(level->Frames.size(), 250000u);
        // The last element is compared as well, since a table of the right size could still be cut
        // short or shifted in its contents.
        EXPECT_EQ(level->Frames.back(), large.Frames.back());
        EXPECT_EQ(level->MeshDataCount, 228576);
        EXPECT_EQ(level->CinematicFrameCount, 600);
    }
}

// A build never writes over one of its own inputs, however the path is spelt:
// it stops naming both, with nothing written.
TEST(HeadlessBuild, RefusesAnOutputThatIsOneOfItsInputs) {
    HeadlessFixture f;
    const std::string items = f.folder + "/side.itm";
    const std::string mesh = f.folder + "/side.msh";
    const std::string link = f.folder + "/link-to-base.phd";
    // The first byte, 7, is the number of letters that follow: 8 bytes in all, the size checked at
    // the end.
    WriteFileAtomically(items, std::vector<uint8_t>{7, 'Q', 'U', 'I', 'L', 'L', 'A', 'N'});
    WriteFileAtomically(mesh, std::vector<uint8_t>{1, 2, 3});
    // create_symlink throws when the name is already taken, and the folder outlives a test run.
    // remove deletes the link itself, not the base level it points to.
    std::filesystem::remove(link);
    std::filesystem::create_symlink(f.base, link);
    const std::vector<uint8_t> baseBytes = ReadWholeFile(f.base);
    struct Case {
        std::vector<std::string> args;
        std::string printed;
    };
    // Leads out of the folder and back in, so comparing the paths as text would not find that this
    // is the base level.
    const std::string spelt = f.folder + "/../headless/./base.phd";
    // The message gives the output as it was typed and the input by its own path. The last case
    // shows the difference: the argument has "/./" in it, the printed data file does not.
    const Case cases[] = {
        {{"--out", spelt}, "The output level " + spelt + " is the base level " + f.base},
        {{"--out", link}, "The output level " + link + " is the base level " + f.base},
        {{"--out", items, "--items", items}, "is the items file " + items},
        {{"--out", mesh, "--mesh", mesh}, "is the mesh file " + mesh},
        {{"--out", f.projectPath}, "is the project file " + f.projectPath},
        // The editor's own data files: every later build needs floor.dat.
        {{"--out", f.folder + "/floor.dat"},
         "is the editor's data file " + f.folder + "/floor.dat"},
        {{"--out", f.folder + "/./paleta.bmp"},
         "is the editor's data file " + f.folder + "/paleta.bmp"},
    };
    // Must exist before the cases run, as the size check at the end reads it back.
    WriteFileAtomically(f.folder + "/paleta.bmp", std::vector<uint8_t>{'B', 'M'});
    const std::vector<uint8_t> floorDat = ReadWholeFile(f.folder + "/floor.dat");
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--build", f.projectPath};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string printed;
        EXPECT_EQ(f.Run(args, printed), 1) << printed;
        EXPECT_NE(printed.find(c.printed + ": nothing written"), std::string::npos) << printed;
    }
    EXPECT_EQ(ReadWholeFile(f.base), baseBytes);
    EXPECT_EQ(ReadWholeFile(items).size(), 8u);
    EXPECT_EQ(ReadWholeFile(mesh).size(), 3u);
    EXPECT_EQ(ReadWholeFile(f.projectPath), f.projectBytes);
    EXPECT_EQ(ReadWholeFile(f.folder + "/floor.dat"), floorDat);
    EXPECT_EQ(ReadWholeFile(f.folder + "/paleta.bmp").size(), 2u);
    // If the link had been replaced by a new level, the base file would still hold its old bytes
    // and the comparison above would not notice.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_FALSE(std::filesystem::exists(f.output));
}

// Bytes behind a base level's last block are no part of it: the level built
// on it leaves them out and the build says how many.
TEST(HeadlessBuild, LeavesTheBaseLevelsTrailingBytesOut) {
    HeadlessFixture f;
    std::vector<uint8_t> bytes = LevelFileBytes(MakeValidFixtureLevel(LevelVersionTr1));
    // The count shows up again in the warning, and no --out is given, so the level goes to the
    // project's stored path.
    bytes.insert(bytes.end(), 1234, 0xEE);
    const std::string base = f.folder + "/trailing.phd";
    WriteFileAtomically(base, bytes);
    std::string printed;
    ASSERT_EQ(f.Run({"--build", f.projectPath, "--base", base}, printed), 0) << printed;
    EXPECT_NE(printed.find("Warning: Base Level file " + base +
                           " has 1234 bytes after its last block; the new level leaves "
                           "them out"),
              std::string::npos)
        << printed;
    auto level = NewLevelImage();
    ASSERT_EQ(LoadLevel(*level, f.output), 0);
    // Trailing holds what the loader finds behind the last block, so an empty one proves that the
    // 1234 bytes were not copied.
    EXPECT_TRUE(level->Trailing.empty());
}

TEST(HeadlessBuild, FailuresExitNonZeroWithTheirMessage) {
    HeadlessFixture f;
    const std::string junk = f.folder + "/junk.phd";
    // 32 equal bytes: the file exists, so the build gets past the "not found" message and has to
    // reject the contents.
    WriteFileAtomically(junk, std::vector<uint8_t>(32, 7));
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string printed;
    };
    // Status 2 stands for a command line that cannot be used, status 1 for a build that was
    // started and failed. The base level given as the project exists but cannot be opened as one,
    // so its message differs from that of a missing file. A blank --out counts as no output, and
    // one ending in a slash names a folder.
    const Case cases[] = {
        {{"--build"}, 2, "Usage: vorandel --build PROJECT.vdl"},
        {{"--build", f.projectPath, "--colour", "x"}, 2, "Unknown option --colour"},
        {{"--build", f.projectPath, "--out"}, 2, "Missing file after --out"},
        {{"--build", f.folder + "/none.vdl"},
         1,
         "Project file " + f.folder + "/none.vdl not found"},
        {{"--build", f.base}, 1, "Error Opening the file!"},
        {{"--build", f.projectPath, "--base", junk},
         1,
         "Base Level file " + junk + " is not a TR1"},
        {{"--build", f.projectPath, "--base", f.folder + "/gone.phd"},
         1,
         "Base Level file " + f.folder + "/gone.phd not found"},
        {{"--build", f.projectPath, "--out", " "}, 1, "No output level"},
        {{"--build", f.projectPath, "--out", f.folder + "/"}, 1, f.folder + "/: is a folder"},
    };
    for (const Case& c : cases) {
        std::string printed;
        EXPECT_EQ(f.Run(c.args, printed), c.status) << printed;
        EXPECT_NE(printed.find(c.printed), std::string::npos) << printed;
        // Checked after each case, so a stray level is reported with the output of the run that
        // wrote it.
        EXPECT_FALSE(std::filesystem::exists(f.output)) << printed;
    }
    EXPECT_EQ(ReadWholeFile(f.projectPath), f.projectBytes);
}

} // namespace
