#pragma once

// A windowless editor on a new, empty project whose program folder is
// `folder` (floor.dat lies there), as the headless build has one: the tools
// that write projects work through the editor's own operations.

#include "../builder/console_services.h"
#include "../editor/model/room_operations.h"

#include <iostream>
#include <memory>
#include <string>

struct HeadlessEditor {
    std::unique_ptr<Project> project = NewProject();
    EditorState state;
    ConsoleServices ui{std::cout};
    Editor editor{*project, state, ui};

    explicit HeadlessEditor(const std::string& folder) {
        project->CurrentRoom = 1;
        state.ProgramDir = folder + "/";
        ClearProject(editor);
    }
};
