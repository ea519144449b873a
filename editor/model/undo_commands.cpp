/*
 * Moves the project one step through its history and then brings the windows up to date. Both
 * commands go through Step, which notes the texts, runs the move and calls ShowProjectAgain with
 * whether the texts differ. The order matters, since the move overwrites the project in place.
 */
#include "undo_commands.h"

#include "build_inputs.h"
#include "room_operations.h"
#include "windows1250.h"

#include "../../images/zolgraph.h"

#include <cstring>

namespace {

bool SameTexts(const ProjectHead& a, const Project& p) {
    const auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    return same(a.Description, p.Description) && same(a.Comment, p.Comment) &&
           same(a.BaseLevelPath, p.BaseLevelPath) && same(a.ItemsPath, p.ItemsPath) &&
           same(a.MeshPath, p.MeshPath) && same(a.OutputPath, p.OutputPath);
}

// With no slots given, BeginStep copies just the project head, which is enough to compare the
// texts. The pending step is never committed, so undoing adds nothing to the history.
template <typename Move> void Step(Editor& editor, Move move) {
    const PendingStep before = BeginStep(editor.project, std::string(), {});
    move(editor.state.History, editor.project, &editor.state.Items);
    ShowProjectAgain(editor, !SameTexts(before.Head, editor.project));
}

} // namespace

void UndoCommand(Editor& editor) {
    if (CanUndo(editor.state.History)) {
        Step(editor, UndoProjectStep);
    }
}

void RedoCommand(Editor& editor) {
    if (CanRedo(editor.state.History)) {
        Step(editor, RedoProjectStep);
    }
}

void ShowProjectAgain(Editor& editor, bool textsChanged) {
    Project& project = editor.project;
    WindowServices& ui = editor.ui;
    for (int i = 0; i < MaxProjectRooms; ++i) {
        Room& room = project.Rooms[i];
        if (i >= project.RoomCount) {
            // A slot given up goes back to zero bytes, marker text and all.
            if (ImageIsValid(room.Thumbnail)) {
                FreeImage(room.Thumbnail);
                room.Thumbnail = IndexedImage{};
            }
        } else if (!ImageIsValid(room.Thumbnail) ||
                   room.Thumbnail.Width != 10u * room.Grid.SectorsX + 2 ||
                   room.Thumbnail.Height != 10u * room.Grid.SectorsZ + 2) {
            // Steps do not carry thumbnails, so a room that came back or changed size gets its
            // image here: 3 x 4 sectors need 32 x 42 pixels.
            BuildThumbnail(room);
        }
    }
    if (project.RoomCount > 0) {
        editor.state.DragX = project.Current().MapX;
        editor.state.DragZ = project.Current().MapZ;
    } else {
        editor.state.DragX = -1;
        editor.state.DragZ = -1;
    }
    ui.RoomListClear();
    for (int i = 0; i < project.RoomCount; ++i) {
        ui.RoomListAppend(ProjectText(project.Rooms[i].Name));
    }
    if (project.RoomCount > 0) {
        // CurrentRoom counts from 1, the list from 0.
        ui.RoomListSelect(project.CurrentRoom - 1);
    }
    ui.RedrawMap();
    if (textsChanged) {
        ShowBuildInputs(ui, ProjectBuildInputs(project));
        // The items document is kept in the file the project names.
        editor.state.ItemsPath = ProjectText(project.ItemsPath);
    }
}
