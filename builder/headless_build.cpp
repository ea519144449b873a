#include "headless_build.h"

#include "build_driver.h"
#include "console_services.h"

#include "../editor/model/project.h"
#include "../editor/model/project_file.h"
#include "../editor/model/room_operations.h"
#include "../level/short_string.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace {

constexpr int ExitBuilt = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

const char* const Usage =
    "Usage: vorandel --build PROJECT.vdl [--base FILE] [--out FILE] [--items FILE] [--mesh FILE]";

// Build files dialog fields the options replace.
struct Option {
    const char* name;
    int field;
};
constexpr Option Options[] = {{"--base", 3}, {"--out", 4}, {"--items", 5}, {"--mesh", 6}};

std::string ProgramDirectory() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return "./";
    return exe.parent_path().string() + "/";
}

} // namespace

bool IsHeadlessBuild(int argc, char** argv) {
    return argc >= 2 && std::string(argv[1]) == "--build";
}

int RunHeadlessBuild(int argc, char** argv) {
    return RunHeadlessBuild(argc, argv, ProgramDirectory(), std::cout);
}

int RunHeadlessBuild(int argc, char** argv, const std::string& programDir, std::ostream& out) {
    if (!IsHeadlessBuild(argc, argv) || argc < 3) {
        out << Usage << std::endl;
        return ExitUsage;
    }
    const std::string projectPath = argv[2];
    std::string overrides[6];
    bool overridden[6] = {};
    for (int i = 3; i < argc; i += 2) {
        const std::string name = argv[i];
        const Option* option = nullptr;
        for (const Option& o : Options)
            if (name == o.name)
                option = &o;
        if (!option || i + 1 >= argc) {
            out << (option ? "Missing file after " + name : "Unknown option " + name) << "\n"
                << Usage << std::endl;
            return ExitUsage;
        }
        overrides[option->field - 1] = argv[i + 1];
        overridden[option->field - 1] = true;
    }

    // The Project is ~9 MB: never on the stack.
    auto project = NewProject();
    project->CurrentRoom = 1;
    EditorState state;
    state.ProgramDir = programDir;
    ConsoleServices ui(out);
    Editor editor{*project, state, ui};
    // Loading builds the rooms' thumbnails; they go with the project.
    struct Release {
        Editor& editor;
        ~Release() { ClearProject(editor); }
    } release{editor};
    try {
        if (!ui.FileExists(projectPath)) {
            out << "Project file " << projectPath << " not found" << std::endl;
            return ExitFailed;
        }
        state.ProjectPath = projectPath;
        if (!LoadProject(editor)) {
            out << "Error Opening the file! " << projectPath << " is not a project file"
                << std::endl;
            return ExitFailed;
        }
        // Without a project path the build leaves the project file alone.
        state.ProjectPath.clear();
        for (int f = 0; f < 6; ++f)
            if (overridden[f])
                ui.BuildTexts[f] = overrides[f];
        if (ui.BuildTexts[3].find_first_not_of(" \t") == std::string::npos) {
            out << "No output level: the project stores none, give --out FILE" << std::endl;
            return ExitFailed;
        }
        // The build checks its other inputs; the project is one only here.
        const std::string refusal =
            OutputReplacesAnInput(ui.BuildTexts[3], {{"project file", projectPath}});
        if (!refusal.empty()) {
            out << refusal << std::endl;
            return ExitFailed;
        }
        out << "Building " << projectPath << " (" << int(project->RoomCount) << " rooms) on "
            << ui.BuildTexts[2] << std::endl;
        ui.PrintProgress = true;
        if (!MakeLevel(editor))
            return ExitFailed;
    } catch (const std::exception& e) {
        out << e.what() << std::endl;
        return ExitFailed;
    }
    out << "Level written to " << ui.BuildTexts[3] << std::endl;
    return ExitBuilt;
}
