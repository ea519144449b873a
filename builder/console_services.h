#pragma once

// Window services without a window: progress and messages go to a stream,
// the build files dialog is confirmed at once with the texts set beforehand,
// and the map and room list calls do nothing. The headless build runs the
// editor's logic through it.

#include "../editor/model/build_inputs.h"
#include "../editor/model/editor_state.h"

#include "../editor/model/project.h"

#include <memory>
#include <ostream>
#include <string>

class ConsoleServices : public WindowServices {
  public:
    explicit ConsoleServices(std::ostream& out) : out_(out) {}

    // Progress lines are printed only while this is set, so loading the
    // project does not mix its own steps into the build's.
    bool PrintProgress = false;
    RoomDialogValues RoomValues;
    BuildInputs Inputs; // the build files dialog's texts

    void SetProgress(int value) override;
    void RedrawMap() override {}
    void RefreshMapView() override {}
    void MergeRoomIntoMap(const Room&) override {}
    int MapHeight() override { return 962; }

    void RoomListAppend(const std::string&) override {}
    void RoomListRemoveLast() override {}
    void RoomListClear() override {}
    void RoomListSelect(int) override {}
    void RoomListSetSelectedText(const std::string&) override {}
    int RoomListSelectedIndex() override { return -1; }
    std::string RoomListSelectedText() override { return {}; }

    void SetCaption(const std::string&) override {}
    void RefreshRecentMenu() override {}
    void ShowMessage(const std::string& text) override;
    bool FileExists(const std::string& path) override;
    // Nobody to ask: the headless build changes no room.
    bool AskYesNo(const std::string&) override { return false; }

    bool ShowRoomPropertiesDialog() override { return true; }
    RoomDialogValues RoomDialog() override { return RoomValues; }
    void SetRoomDialog(const RoomDialogValues& values) override { RoomValues = values; }

    bool ShowBuildFilesDialog() override { return true; }
    std::string BuildFilesText(int field) override;
    void SetBuildFilesText(int field, const std::string& text) override;
    bool BuildNavigationChecked() override { return Inputs.Navigation; }
    bool ShowsRoomMap() override { return false; }
    void SetBuildNavigationChecked(bool on) override { Inputs.Navigation = on; }

  private:
    std::ostream& out_;
};

// The editor's logic without a window, for one headless command: the Project
// (about 9 MB, never on the stack) with CurrentRoom 1, the editor state and
// console services. Loading draws no thumbnails for it.
struct ConsoleSession {
    std::unique_ptr<Project> project;
    EditorState state;
    ConsoleServices ui;
    Editor editor;

    explicit ConsoleSession(std::ostream& out);
    ~ConsoleSession();
    ConsoleSession(const ConsoleSession&) = delete;
    ConsoleSession& operator=(const ConsoleSession&) = delete;
};
