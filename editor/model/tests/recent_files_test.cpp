/*
 * Follows the list of recent projects through saving, loading and opening, and compares the editor
 * state with the bytes of config.cnf and with what the user interface was told. A save puts its
 * path first and rewrites the file, while opening a project leaves both list and file alone. Menu
 * entries are picked by position, counted from 1. The last test swaps an environment variable and
 * has to put it back.
 */
#include "model_fixture.h"

#include "editor/model/project_commands.h"
#include "editor/model/project_file.h"

#include <cstdlib>
#include <filesystem>

namespace {
// The exact bytes of a list file: a CRLF ends each entry, the last one included.
std::vector<uint8_t> Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return std::vector<uint8_t>(text.begin(), text.end());
}
} // namespace

using RecentFiles = ModelTest;

TEST_F(RecentFiles, SavingMovesThePathToTheFrontAndKeepsFiveEntries) {
    const std::string a = PathIn("a.vdl"), b = PathIn("b.vdl"), c = PathIn("c.vdl"),
                      d = PathIn("d.vdl"), e = PathIn("e.vdl"), f = PathIn("f.vdl");
    State.RecentFiles = {a, b, c, d, e};
    struct Case {
        std::string Save;
        std::vector<std::string> After;
    };
    const std::string upperB = PathIn("B.VDL");
    // The steps build on each other, each starting from the list the one before left. In the last,
    // the new spelling replaces the old entry, so the list stays at five.
    for (const Case& step : {
             Case{c, {c, a, b, d, e}},           // third moves to the front
             Case{f, {f, c, a, b, d}},           // a sixth path drops the oldest
             Case{f, {f, c, a, b, d}},           // already first
             Case{upperB, {upperB, f, c, a, d}}, // letter case does not matter
         }) {
        SCOPED_TRACE(step.Save);
        // Counted afresh for each step, so even a save that leaves the order as it was must
        // refresh the menu exactly once.
        const int refreshes = Ui.RecentMenuRefreshes;
        SaveProjectTo(Ed, step.Save);
        EXPECT_EQ(State.RecentFiles, step.After);
        EXPECT_EQ(ReadFile(PathIn("config.cnf")), Lines(step.After));
        EXPECT_EQ(Ui.RecentMenuRefreshes, refreshes + 1);
        EXPECT_EQ(Ui.Caption, "Quillan's Vorandel - " + step.Save);
    }
}

TEST_F(RecentFiles, AHandEditedLongListLoadsWholeAndLosesOneEntryPerNewPath) {
    std::vector<std::string> seven;
    for (int i = 1; i <= 7; ++i)
        seven.push_back(PathIn("p" + std::to_string(i) + ".vdl"));
    WriteFile(PathIn("config.cnf"), Lines(seven));
    LoadRecentFiles(State);
    EXPECT_EQ(State.RecentFiles, seven);

    SaveProjectTo(Ed, PathIn("new.vdl"));
    std::vector<std::string> after = seven;
    after.insert(after.begin(), PathIn("new.vdl"));
    // The sixth entry goes, not the last: of new, p1 to p7 that is p5, which leaves seven with p6
    // and p7 at the end.
    after.erase(after.begin() + 5);
    EXPECT_EQ(State.RecentFiles, after);
}

TEST_F(RecentFiles, LoadingReadsEveryLineBlankOnesTooAndAcceptsAMissingFile) {
    LoadRecentFiles(State);
    EXPECT_TRUE(State.RecentFiles.empty());
    // CRLF and bare LF are mixed, and the last line has no ending at all.
    const std::string text = "first.vdl\r\n\r\nsecond.vdl\n\nthird.vdl";
    WriteFile(PathIn("config.cnf"), std::vector<uint8_t>(text.begin(), text.end()));
    LoadRecentFiles(State);
    EXPECT_EQ(State.RecentFiles,
              (std::vector<std::string>{"first.vdl", "", "second.vdl", "", "third.vdl"}));
    // A blank entry is a menu entry like any other: its file is not found.
    OpenRecentEntry(Ed, 2);
    EXPECT_EQ(Ui.Messages, (std::vector<std::string>{" File not Found! "}));
}

TEST_F(RecentFiles, OpeningDoesNotTouchTheList) {
    State.ProjectPath = PathIn("p.vdl");
    SaveProject(Ed);
    SaveProjectTo(Ed, PathIn("q.vdl"));
    const auto config = ReadFile(PathIn("config.cnf"));
    OpenProjectPath(Ed, PathIn("p.vdl"));
    EXPECT_EQ(State.ProjectPath, PathIn("p.vdl"));
    // The project opened stands second, so a list reordered by opening would show here.
    EXPECT_EQ(State.RecentFiles, (std::vector<std::string>{PathIn("q.vdl"), PathIn("p.vdl")}));
    EXPECT_EQ(ReadFile(PathIn("config.cnf")), config);
}

TEST_F(RecentFiles, RecentEntryOpensItsFileOrSaysItIsGone) {
    State.ProjectPath = PathIn("there.vdl");
    SaveProject(Ed);
    State.RecentFiles = {PathIn("gone.vdl"), PathIn("there.vdl")};
    // Matches neither entry, so a failed open that still changed the path would be noticed.
    State.ProjectPath = "current.vdl";

    OpenRecentEntry(Ed, 1);
    EXPECT_EQ(Ui.Messages, (std::vector<std::string>{" File not Found! "}));
    EXPECT_EQ(Ui.Progress, 0);
    EXPECT_EQ(State.ProjectPath, "current.vdl");
    EXPECT_EQ(State.RecentFiles.size(), 2u);

    OpenRecentEntry(Ed, 2);
    EXPECT_EQ(Ui.Messages.size(), 1u);
    EXPECT_EQ(State.ProjectPath, PathIn("there.vdl"));
    EXPECT_EQ(Ui.Caption, "Quillan's Vorandel - " + PathIn("there.vdl"));
}

TEST_F(RecentFiles, AReadOnlyProgramFolderKeepsTheListInTheUsersConfiguration) {
    EXPECT_EQ(ConfigFilePath(State), State.ProgramDir + "config.cnf");

    const char* previous = std::getenv("XDG_CONFIG_HOME");
    // Copied because setenv may invalidate the text getenv returned; the pointer itself still
    // tells unset from empty.
    const std::string saved = previous ? previous : "";
    setenv("XDG_CONFIG_HOME", PathIn("xdg").c_str(), 1);
    State.ProgramDir = PathIn("not-a-folder") + "/"; // cannot be written
    const std::string expected = PathIn("xdg") + "/vorandel/config.cnf";
    EXPECT_EQ(ConfigFilePath(State), expected);
    SaveProjectTo(Ed, PathIn("p.vdl"));
    EXPECT_EQ(ReadFile(expected), Lines({PathIn("p.vdl")}));
    // Emptied first, so the entry can only come back from the file.
    State.RecentFiles.clear();
    LoadRecentFiles(State);
    EXPECT_EQ(State.RecentFiles, (std::vector<std::string>{PathIn("p.vdl")}));

    // A list shipped in a read-only program folder is read until the first
    // save writes the user's own.
    const std::string user = PathIn("user");
    setenv("XDG_CONFIG_HOME", user.c_str(), 1);
    State.ProgramDir = PathIn("");
    WriteFile(PathIn("config.cnf"), Lines({PathIn("shipped.vdl")}));
    LoadRecentFiles(State, false);
    EXPECT_EQ(State.RecentFiles, (std::vector<std::string>{PathIn("shipped.vdl")}));
    std::filesystem::create_directories(user + "/vorandel");
    WriteFile(user + "/vorandel/config.cnf", Lines({PathIn("mine.vdl")}));
    LoadRecentFiles(State, false);
    // Both files exist now, and the user's list replaces the shipped one instead of joining it.
    EXPECT_EQ(State.RecentFiles, (std::vector<std::string>{PathIn("mine.vdl")}));

    // The environment belongs to the whole process, so later tests would see the change. The
    // checks above are EXPECT, not ASSERT, so a failed one still gets here.
    if (previous)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}
