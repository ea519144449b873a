/*
 * Turns a command line into a level file: it parses the arguments into a project path and
 * overrides, opens a console session, loads the project, lays the overrides over its build texts
 * and runs MakeLevel on the result. Each step works on the session state the one before has left,
 * so their order matters. A bad command line ends with status 2 before a session exists; a failed
 * load, a damaged project, a refused output or a standard exception during the load or build ends
 * with 1.
 */
#include "headless_build.h"

#include "build_driver.h"
#include "command_table.h"
#include "console_services.h"
#include "project_check.h"

#include "../editor/model/build_inputs.h"
#include "../editor/model/project.h"
#include "../editor/model/project_file.h"
#include "../editor/model/room_operations.h"
#include "../level/read_place.h"
#include "../level/short_string.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int ExitBuilt = ExitStatus(CommandExit::Success);
constexpr int ExitFailed = ExitStatus(CommandExit::Failure);
constexpr int ExitUsage = ExitStatus(CommandExit::BadCommandLine);

// The build texts the command table's options with a value replace.
struct OptionText {
    const char* name;
    std::string BuildInputs::*text;
};
constexpr OptionText OptionTexts[] = {{"--base", &BuildInputs::BaseLevel},
                                      {"--out", &BuildInputs::Output},
                                      {"--items", &BuildInputs::Items},
                                      {"--mesh", &BuildInputs::Mesh}};

// The result is a pointer to member, so parsing can record which text to replace before a session
// with its BuildInputs exists. A name outside the table gives nullptr.
std::string BuildInputs::*TextOfOption(const std::string& name) {
    for (const OptionText& o : OptionTexts)
        if (name == o.name)
            return o.text;
    return nullptr;
}

struct CommandLine {
    std::string ProjectPath;
    bool Navigation = false; // real navigation data, whatever the project says
    // In the order given, so a repeated option's last value wins.
    std::vector<std::pair<std::string BuildInputs::*, std::string>> Overrides;
};

// The project and the options; prints why and the usage when the command
// line is wrong.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::ostream& out) {
    const std::string usage = CommandUsage(CommandId::Build);
    if (!IsHeadlessBuild(argc, argv) || argc < 3) {
        out << usage << std::endl;
        return std::nullopt;
    }
    CommandLine line{argv[2], false, {}};
    // An option with a value takes two arguments, hence the step of two; a switch steps back one
    // to make up for it. With --navigation at 3 and --out at 4, i goes from 3 to 2 and then to 4.
    for (int i = 3; i < argc; i += 2) {
        const std::string name = argv[i];
        const CommandOption* option = FindOption(CommandOf(CommandId::Build), name);
        if (option && !option->Value) { // the one switch, --navigation
            line.Navigation = true;
            --i;
            continue;
        }
        // An option with a value must stand both in the command table and in OptionTexts; one
        // missing from either is reported as unknown.
        std::string BuildInputs::*text = option ? TextOfOption(name) : nullptr;
        if (!text || i + 1 >= argc) {
            out << (text ? "Missing file after " + name : "Unknown option " + name) << "\n"
                << usage << std::endl;
            return std::nullopt;
        }
        line.Overrides.emplace_back(text, argv[i + 1]);
    }
    return line;
}

// The build itself, with the texts as they stand, printing what it builds.
int Build(Editor& editor, ConsoleServices& ui, const std::string& projectPath, std::ostream& out) {
    // An output of nothing but spaces and tabs counts as none.
    if (ui.Inputs.Output.find_first_not_of(" \t") == std::string::npos) {
        out << "No output level: the project stores none, give --out FILE" << std::endl;
        return ExitFailed;
    }
    // The build checks its other inputs; the project is one only here.
    const std::string refusal =
        OutputReplacesAnInput(ui.Inputs.Output, {{"project file", projectPath}});
    if (!refusal.empty()) {
        out << refusal << std::endl;
        return ExitFailed;
    }
    out << "Building " << projectPath << " (" << int(editor.project.RoomCount) << " rooms) on "
        << PrintablePath(ui.Inputs.BaseLevel) << std::endl;
    ui.PrintProgress = true;
    std::vector<BuildWarning> warnings;
    const bool built = MakeLevel(editor, &warnings);
    // Warnings are printed before the result is looked at, so a failed build shows those it
    // gathered too.
    for (const BuildWarning& w : warnings)
        out << "warning: " << w.Text << "\n";
    if (!built)
        return ExitFailed;
    out << "Level written to " << ui.Inputs.Output;
    if (!warnings.empty())
        out << " (" << warnings.size() << (warnings.size() == 1 ? " warning" : " warnings") << ")";
    out << std::endl;
    return ExitBuilt;
}

} // namespace

bool LoadConsoleProject(Editor& editor, const std::string& projectPath, std::ostream& out) {
    if (!editor.ui.FileExists(projectPath)) {
        out << "Project file " << projectPath << " not found" << std::endl;
        return false;
    }
    // LoadProject gets the path through the editor's state. It is cleared only once the load has
    // succeeded, and ProjectName keeps it from then on.
    editor.state.ProjectPath = projectPath;
    if (!LoadProject(editor)) {
        out << "Error Opening the file! " << projectPath << " is not a project file" << std::endl;
        return false;
    }
    editor.state.ProjectPath.clear();
    editor.state.ProjectName = projectPath;
    // One line of damage is enough to make the load fail, so no build starts from such a project;
    // all the lines are printed first.
    const std::vector<std::string> damage = ProjectDamage(editor.project, projectPath);
    for (const std::string& line : damage)
        out << line << "\n";
    out << std::flush;
    return damage.empty();
}

std::string ProgramDirectory() {
    return RunningProgramFolder();
}

bool IsHeadlessBuild(int argc, char** argv) {
    return CommandOfLine(argc, argv).Id == CommandId::Build;
}

int RunHeadlessBuild(int argc, char** argv) {
    return RunHeadlessBuild(argc, argv, ProgramDirectory(), std::cout);
}

int RunHeadlessBuild(int argc, char** argv, const std::string& programDir, std::ostream& out) {
    const std::optional<CommandLine> line = ParseCommandLine(argc, argv, out);
    if (!line)
        return ExitUsage;

    ConsoleSession session(out);
    session.state.ProgramDir = programDir;
    Editor& editor = session.editor;
    ConsoleServices& ui = session.ui;
    try {
        if (!LoadConsoleProject(editor, line->ProjectPath, out))
            return ExitFailed;
        // The overrides come after the load so that they replace the texts the project stores;
        // texts without an option keep the project's value.
        for (const auto& [text, value] : line->Overrides)
            ui.Inputs.*text = value;
        // The switch can only turn navigation on. Without it the loaded setting stands.
        if (line->Navigation)
            ui.Inputs.Navigation = true;
        return Build(editor, ui, line->ProjectPath, out);
    } catch (const std::exception& e) {
        out << e.what() << std::endl;
        return ExitFailed;
    }
}
