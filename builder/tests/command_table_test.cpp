// The command table against the help and the parsers: every option a
// parser takes is in the table, every option of the table is in the help and
// is taken by its command's parser (the render's parser is tested with the
// render, in the editor's tests).

#include "builder/command_table.h"
#include "builder/console_commands.h"
#include "builder/headless_build.h"
#include "level_fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct CommandRun {
    int Status;
    std::string Out;
};

std::vector<char*> Argv(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    return argv;
}

CommandRun Build(std::vector<std::string> args) {
    args.insert(args.begin(), {"vorandel", "--build"});
    std::vector<char*> argv = Argv(args);
    std::ostringstream out;
    const int status = RunHeadlessBuild(int(argv.size()), argv.data(), FixtureFolder() + "/", out);
    return {status, out.str()};
}

CommandRun Check(std::vector<std::string> args) {
    args.insert(args.begin(), {"vorandel", "--check"});
    std::vector<char*> argv = Argv(args);
    std::ostringstream out;
    const int status = RunConsoleCommand(int(argv.size()), argv.data(), out);
    return {status, out.str()};
}

// The option as a command line writes it: with a value when it takes one.
std::vector<std::string> Written(const CommandOption& option, const std::string& value) {
    if (!option.Value)
        return {option.Name};
    return {option.Name, value};
}

} // namespace

TEST(CommandTable, TheHelpListsEveryCommandWithEveryOption) {
    const std::string help = HelpText();
    for (const CommandSpec& command : Commands()) {
        const std::string usage = UsageLines(command);
        EXPECT_NE(help.find("vorandel " + usage + "\n"), std::string::npos) << usage;
        EXPECT_NE(usage.find(command.Name), std::string::npos);
        for (const CommandOption& option : command.Options) {
            const std::string word = option.Value ? std::string(option.Name) + " " + option.Value
                                                  : std::string(option.Name);
            EXPECT_NE(usage.find(word), std::string::npos) << command.Name << " " << word;
        }
        // The table's usage is the one each command prints with a complaint.
        EXPECT_EQ(CommandUsage(command.Id), "Usage: vorandel " + usage);
    }
    EXPECT_EQ(help.rfind("Usage: vorandel [LIGHT]\n", 0), 0u) << help;
    // The render's items file, once missing from the help.
    EXPECT_NE(UsageLines(CommandOf(CommandId::Render)).find("[--items FILE.itm]"),
              std::string::npos);
}

TEST(CommandTable, TheUsageKeepsWithinTheHelpsWidth) {
    std::istringstream lines(HelpText());
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 92u) << line;
}

TEST(CommandTable, TheFirstArgumentChoosesTheCommandAndWhetherItNeedsQt) {
    struct Case {
        std::vector<std::string> args;
        CommandId id;
        bool needsQt;
    };
    const Case cases[] = {
        {{}, CommandId::Editor, true},
        {{"12"}, CommandId::Editor, true},
        {{"-12"}, CommandId::Editor, true},
        {{"-platform", "offscreen"}, CommandId::Editor, true},
        {{"--render", "p.vdl"}, CommandId::Render, true},
        {{"--build", "p.vdl"}, CommandId::Build, false},
        {{"--check", "a.phd"}, CommandId::Check, false},
        {{"--help"}, CommandId::Help, false},
        {{"-h"}, CommandId::Help, false},
        {{"--frobnicate"}, CommandId::UnknownOption, false},
    };
    for (Case c : cases) {
        c.args.insert(c.args.begin(), "vorandel");
        std::vector<char*> argv = Argv(c.args);
        const CommandSpec& command = CommandOfLine(int(argv.size()), argv.data());
        EXPECT_EQ(command.Id, c.id) << c.args.size();
        EXPECT_EQ(command.NeedsQt, c.needsQt) << c.args.size();
    }
}

// A parser that takes an option goes on to the project or level, which is
// missing: a failure, never the usage's status.
TEST(CommandTable, TheBuildAndTheCheckTakeEveryOptionOfTheTableAndNoOther) {
    const std::string missingProject = FixtureFolder() + "/missing.vdl";
    for (const CommandOption& option : CommandOf(CommandId::Build).Options) {
        std::vector<std::string> args = {missingProject};
        for (const std::string& word : Written(option, FixtureFolder() + "/any"))
            args.push_back(word);
        const CommandRun run = Build(args);
        EXPECT_EQ(run.Status, 1) << option.Name << ": " << run.Out;
        EXPECT_NE(run.Out.find("Project file " + missingProject + " not found"), std::string::npos)
            << run.Out;
    }
    const std::string missingLevel = FixtureFolder() + "/missing.phd";
    for (const CommandOption& option : CommandOf(CommandId::Check).Options) {
        std::vector<std::string> args = Written(option, "");
        args.push_back(missingLevel);
        const CommandRun run = Check(args);
        EXPECT_EQ(run.Status, 1) << option.Name << ": " << run.Out;
        EXPECT_EQ(run.Out, missingLevel + ": not checked: no such file\n");
    }
    for (const char* other : {"--room", "--boxes", "--verbose"}) {
        EXPECT_EQ(Build({missingProject, other, "x"}).Status, 2) << other;
        EXPECT_EQ(Check({other, missingLevel}).Status, 2) << other;
    }
}
