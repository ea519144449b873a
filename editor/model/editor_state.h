#pragma once

// What the editor's logic keeps outside the Project, and the services through
// which it reaches the windows. The main window and the dialogs implement
// WindowServices; tests and the headless build use implementations that
// record or print, so the logic runs without any window.

#include "sourced_finding.h"
#include "undo_history.h"

#include <cstdint>
#include <string>
#include <vector>

struct Project;
struct Room;

struct EditorState {
    std::string ProjectPath; // empty until saved or opened, and after ClearProject
    // What messages call the project while ProjectPath is empty on purpose
    // (a headless build reads a project it must never save).
    std::string ProjectName;
    std::string ProgramDir;  // the program file's directory, with trailing separator
    int32_t DragX = -1;      // map position of the current room; -1 until placed
    int32_t DragZ = -1;
    bool IgnoreNextMove = false;          // set by LoadProject: skip the next map movement
    uint8_t Palette[768] = {};            // editor palette from paleta.bmp
    std::vector<std::string> RecentFiles; // most recent first
    UndoHistory History;                  // cleared by New and Open
    // The items document of the project and where it is kept: the items file
    // the project names, or where it will be written on the first save.
    ItemsDocument Items;
    ItemsDocument ItemsAsSaved; // the file's contents as last read or written
    std::string ItemsPath;      // empty while the document has no file
    // "Stan przełączony": the map, the room editor and the 3D view show the
    // flip partners in place of their bases. A way of looking, not an edit.
    bool ShowFlipped = false;
};

// The values of the room properties dialog, as it shows them (textures are
// the 1-based values shown; the room stores them minus one).
struct RoomDialogValues {
    std::string Name;
    int Length = 10; // sectors along Z
    int Width = 10;  // sectors along X
    int DefaultFloor = 127;
    int DefaultCeiling = 139;
    int ItemLight = 16;
    int RoomLight = 16;
    bool Water = false;
    bool WindRain = false;
    bool Swamp = false;
    bool Sky = false;
    int Textures[10] = {};
};

class WindowServices {
  public:
    virtual ~WindowServices() = default;

    virtual void SetProgress(int value) = 0;
    virtual void RedrawMap() = 0;
    virtual void RefreshMapView() = 0;
    virtual void MergeRoomIntoMap(const Room& room) = 0;
    virtual int MapHeight() = 0;

    // The room list: entry i (0-based) stands for room i + 1.
    virtual void RoomListAppend(const std::string& text) = 0;
    virtual void RoomListRemoveLast() = 0;
    virtual void RoomListClear() = 0;
    virtual void RoomListSelect(int index) = 0;
    virtual void RoomListSetSelectedText(const std::string& text) = 0;
    virtual int RoomListSelectedIndex() = 0;
    virtual std::string RoomListSelectedText() = 0;

    virtual void SetCaption(const std::string& text) = 0;
    // The history moved while a window of its own had the user (the room
    // editor): the caption's unsaved mark follows.
    virtual void ShowUnsavedState() {}
    virtual void RefreshRecentMenu() = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    // A message of the build, worded in English as the console shows it; a
    // window may show it in its own language.
    virtual void ShowBuildMessage(const std::string& text) { ShowMessage(text); }
    // A build stopped by the faults of its inputs, nothing written. `report`
    // is the message as the console words it; a window may word the faults
    // in its own language.
    virtual void ShowBuildFaults(const std::string& /*outputPath*/,
                                 const std::vector<SourcedFinding>& /*faults*/,
                                 const std::string& report) {
        ShowMessage(report);
    }
    // A build refused before it started: the base level at `path` has
    // faults in the tables the new level would carry over. `report` is the
    // message as the console words it.
    virtual void ShowBaseLevelFaults(const std::string& /*path*/,
                                     const std::vector<SourcedFinding>& /*faults*/,
                                     const std::string& report) {
        ShowBuildMessage(report);
    }
    // What of an items file the build left out, one line each, as the
    // console words them in `report`. `path` is empty for the editor's items
    // while they are in no file.
    virtual void ShowItemsLeftOut(const std::string& /*path*/,
                                  const std::vector<std::string>& /*leftOut*/,
                                  const std::string& report) {
        ShowMessage(report);
    }
    virtual bool FileExists(const std::string& path) = 0;
    // A question answered Tak (true) or Nie (false).
    virtual bool AskYesNo(const std::string& question) = 0;
    // A question with answers of its own (its buttons, in order) and a way
    // out: the index of the answer chosen, -1 when cancelled. Where a window
    // has no such question, Tak is the first answer and Nie the second.
    virtual int AskChoice(const std::string& question, const std::vector<std::string>& answers) {
        return answers.empty() ? -1 : AskYesNo(question) ? 0 : answers.size() > 1 ? 1 : -1;
    }

    // Room properties dialog: true when confirmed with OK.
    virtual bool ShowRoomPropertiesDialog() = 0;
    virtual RoomDialogValues RoomDialog() = 0;
    virtual void SetRoomDialog(const RoomDialogValues& values) = 0;
    // The room the dialog is about to edit, set before its values and
    // cleared (null) once it closes; null also while it makes a new room.
    // Where a window judges the room's limits, it counts this room's sectors.
    virtual void SetRoomDialogRoom(const Room* /*room*/) {}

    // Build files dialog: fields 1..6 are description, comment, base level,
    // output, items file, mesh file (BuildField; BuildInputs names them).
    virtual bool ShowBuildFilesDialog() = 0;
    virtual std::string BuildFilesText(int field) = 0;
    virtual void SetBuildFilesText(int field, const std::string& text) = 0;
    // Its check box "Nawigacja przeciwników": build real navigation data.
    // Off where a window has no such box.
    virtual bool BuildNavigationChecked() { return false; }
    // False where nobody sees the room map: loading then leaves the rooms'
    // thumbnails undrawn.
    virtual bool ShowsRoomMap() { return true; }
    virtual void SetBuildNavigationChecked(bool) {}
    // Opens the room editor on the current room, on sector (x, z) (1-based
    // editor column and row) when neither is 0. Nothing where no window is.
    virtual void OpenRoomEditor(int sectorX, int sectorZ) {
        (void)sectorX;
        (void)sectorZ;
    }
};

// Everything a logic operation works on.
struct Editor {
    Project& project;
    EditorState& state;
    WindowServices& ui;
};
