/*
 * Runs command lines through IsConsoleCommand and RunConsoleCommand inside the test process and
 * compares the exit status and the printed text. Small helpers turn a list of words into an
 * argument count and vector; the tests write fixture levels, sound or altered, and pass their
 * paths. Status 0 stands for help or a level without faults, 1 for faults or a file that can't be
 * checked, 2 for a command line that is not accepted. Several outputs are compared in full, so a
 * change of wording or of the fixture's counts has to be made here too.
 */
#include "builder/console_commands.h"

#include "level/file_io.h"
#include "level/read_place.h"
#include "level_fixture.h"
#include "valid_level_fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct CommandRun {
    int Status;
    std::string Out;
};

// Takes the words by value: argv points into these strings, so they have to live until the command
// returns.
CommandRun Command(std::vector<std::string> args) {
    // The program's name goes in before any pointer is taken, since inserting moves the strings
    // and would leave earlier pointers stale.
    args.insert(args.begin(), "vorandel");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    std::ostringstream out;
    const int status = RunConsoleCommand(int(argv.size()), argv.data(), out);
    return {status, out.str()};
}

// Asks only whether the line belongs to the console commands; nothing is run.
bool IsConsole(std::vector<std::string> args) {
    args.insert(args.begin(), "vorandel");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    return IsConsoleCommand(int(argv.size()), argv.data());
}

} // namespace

TEST(ConsoleCommands, TellsTheirCommandLinesFromTheWindowsAndTheOtherCommands) {
    EXPECT_TRUE(IsConsole({"--check", "a.phd"}));
    EXPECT_TRUE(IsConsole({"--help"}));
    EXPECT_TRUE(IsConsole({"-h"}));
    // An unknown option counts as a console command too, so that its complaint is printed by the
    // same path as the help.
    EXPECT_TRUE(IsConsole({"--nonsense"}));
    EXPECT_FALSE(IsConsole({}));
    EXPECT_FALSE(IsConsole({"12"}));  // the light argument
    EXPECT_FALSE(IsConsole({"-12"})); // a negative one too
    // A build has no window either, but it goes through RunHeadlessBuild, so this answer has to be
    // no.
    EXPECT_FALSE(IsConsole({"--build", "p.vdl"}));
}

TEST(ConsoleCommands, HelpPrintsTheUsageAndUnknownOptionsFail) {
    for (const char* help : {"--help", "-h"}) {
        const CommandRun run = Command({help});
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Out, HelpText());
    }
    const CommandRun unknown = Command({"--frobnicate"});
    EXPECT_EQ(unknown.Status, 2);
    EXPECT_EQ(unknown.Out, "Unknown option --frobnicate\n" + HelpText());
    // The second line shows that an option behind a file name is still read as an option: taken
    // for a level, --verbose would be a missing file and give status 1.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--check"}, {"--check", "a.phd", "--verbose"}})
        EXPECT_EQ(Command(bad).Status, 2);
}

TEST(ConsoleCommands, CheckReportsEveryFaultAndASummaryPerFile) {
    const std::string good = WriteFixtureFile(LevelFileBytes(MakeValidFixtureLevel(3)), "good.tr2");
    FixtureLevel broken = MakeValidFixtureLevel(1);
    // The room has 4 vertices, 0 to 3. Messages count rooms from 1 and rectangles from 0, so
    // Rooms[0].Rectangles[0] is reported as room 1, rectangle 0.
    broken.Rooms[0].Rectangles[0].Vertices[1] = 1999;
    // The stored room counts from 0 and the message from 1: 30 is reported as room 31.
    broken.Items[1].Room = 30;
    const std::string bad = WriteFixtureFile(LevelFileBytes(broken), "bad.phd");
    const std::string missing = FixtureFolder() + "/missing.phd";

    CommandRun run = Command({"--check", good});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, good + ": 2 rooms, 8 vertices, 4 faces, 2 boxes, 16 floor data words, "
                              "0 faults, 0 warnings\n");

    // One bad file stops neither the rest nor the good file's summary: files are reported in the
    // order given, and one failure makes the status 1. The missing file gets a single line and no
    // summary.
    run = Command({"--check", good, bad, missing});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out,
              good + ": 2 rooms, 8 vertices, 4 faces, 2 boxes, 16 floor data words, 0 faults, "
                     "0 warnings\n" +
                  bad + ": room 1, rectangle 0: names vertex 1999, the room has 4 vertices\n" +
                  bad + ": item 1: is in room 31, the level has rooms 1 to 2\n" + bad +
                  ": 2 rooms, 8 vertices, 4 faces, 2 boxes, 16 floor data words, 2 faults, "
                  "0 warnings\n" +
                  missing + ": not checked: no such file\n");
}

// Bytes behind the last block load and play, but are no part of the level:
// a warning says how many.
TEST(ConsoleCommands, CheckWarnsAboutTrailingBytes) {
    std::vector<uint8_t> bytes = LevelFileBytes(MakeValidFixtureLevel(3));
    bytes.insert(bytes.end(), 77, 0);
    const std::string path = WriteFixtureFile(bytes, "trailing.tr2");
    const CommandRun run = Command({"--check", path});
    // A warning alone leaves the status at 0.
    EXPECT_EQ(run.Status, 0);
    const std::string warning =
        path + ": warning: 77 bytes after the level's last block, which no game reads\n";
    // Only the beginning and the end are compared: the warning comes first, the summary last, and
    // the counts between them don't matter here.
    EXPECT_EQ(run.Out.substr(0, warning.size()), warning);
    const std::string summary = " 0 faults, 1 warning\n";
    EXPECT_EQ(run.Out.substr(run.Out.size() - summary.size()), summary);
}

TEST(ConsoleCommands, CheckNavigationHoldsBoxesToTheNavigationRules) {
    // A walkable sector without a box loads, but a build with navigation never makes
    // them: only --navigation finds fault with them.
    FixtureLevel fixture = MakeValidFixtureLevel(3);
    fixture.Rooms[0].Sectors[4].BoxIndex = 0xFFFF; // the room's one inner sector
    const std::string level = WriteFixtureFile(LevelFileBytes(fixture), "nav.tr2");
    // The same file passes without the option, so the fault below comes from the navigation rules
    // alone.
    EXPECT_EQ(Command({"--check", level}).Status, 0);
    const CommandRun run = Command({"--check", "--navigation", level});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Out.find("is walkable but names no box"), std::string::npos) << run.Out;
    // The option is no level: without a file after it the command line is refused.
    EXPECT_EQ(Command({"--check", "--navigation"}).Status, 2);
}

// The check skips the texture pages' pixels, but a file that ends inside
// them is as short to it as to a whole load, in every game's layout.
TEST(ConsoleCommands, CheckFindsAFileThatEndsInsideItsTexturePages) {
    // TR2 and TR3 share an extension, so the TR3 file has another stem to keep the two apart.
    const std::pair<int32_t, const char*> games[] = {
        {LevelVersionTr1, "pages.phd"},
        {LevelVersionTr1Gold, "pages.tub"},
        {LevelVersionTr2, "pages.tr2"},
        {LevelVersionTr3, "pages3.tr2"}};
    for (const auto& [version, name] : games) {
        SCOPED_TRACE(name);
        const FixtureLevel level = MakeValidFixtureLevel(version);
        // Without a page the cut below would not fall inside the texture pages.
        ASSERT_GT(level.TileCount, 0);
        FixtureOffsets offsets;
        const std::vector<uint8_t> bytes = LevelFileBytes(level, &offsets);
        const std::string whole = WriteFixtureFile(bytes, name);
        // The whole file has to pass first, so that the failure further down can only come from
        // the cut.
        const CommandRun good = Command({"--check", whole});
        EXPECT_EQ(good.Status, 0) << good.Out;
        EXPECT_NE(good.Out.find(" 0 faults"), std::string::npos) << good.Out;

        // Half-way into the 8-bit pages, which every game has.
        const std::size_t pages = FixtureOffset(offsets, "Tiles8");
        // A page is 65536 bytes, so 32768 bytes past the start of the pages is the middle of the
        // first one. With a single page the message would ask for 65536 bytes where only 32768 are
        // left.
        const std::vector<uint8_t> head(bytes.begin(), bytes.begin() + pages + 32768);
        const std::string cut = WriteFixtureFile(head, std::string("cut-") + name);
        const CommandRun run = Command({"--check", cut});
        EXPECT_EQ(run.Status, 1);
        // The path comes twice in the first line, once from the check and once from the read error
        // it passes on; the second line gives the block, its size, its start and the file's end.
        EXPECT_EQ(run.Out, cut + ": not checked: " + cut + ": Read beyond end of file\n" + cut +
                               ": texture pages needs " +
                               GroupedNumber(std::size_t(level.TileCount) * 65536) +
                               " bytes at byte " + GroupedNumber(pages) + ", the file ends at " +
                               GroupedNumber(head.size()) + "\n");
    }
}
