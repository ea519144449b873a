#pragma once

// WindowServices for tests: every call, queries included, is recorded as one
// line ("SetProgress 10", "RoomListAppend Room #1", "SetCaption ...") in
// Calls; the room list, the dialogs' values and their OK/Cancel answers are
// plain fields a test sets up and inspects. FileExists asks the real file
// system.

#include "editor/model/editor_state.h"
#include "editor/model/project.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct RecordingServices : WindowServices {
    std::vector<std::string> Calls;

    // State the windows would show.
    int Progress = 0;
    std::string Caption;
    std::vector<std::string> RoomList;
    int Selected = -1; // -1: no entry selected
    int MapHeightPixels = 962;
    std::vector<std::string> Messages;
    std::vector<std::string> Questions;
    bool YesNoAnswer = true; // the answer to every question
    int ChoiceAnswer = 0;    // the answer chosen to every AskChoice; -1 cancels
    int RecentMenuRefreshes = 0;

    // Dialogs: the answer to Show and the values the dialog holds.
    bool RoomDialogOk = true;
    RoomDialogValues RoomValues;
    // What the user does while the room dialog is open (edits RoomValues).
    std::function<void(RoomDialogValues&)> WhileRoomDialogShown;
    bool BuildFilesOk = true;
    std::string BuildTexts[6]; // Edit1..Edit6

    // The calls recorded since position `from`, and whether any line equals text.
    std::vector<std::string> CallsSince(std::size_t from) const;
    bool Called(const std::string& line) const;

    void SetProgress(int value) override;
    void RedrawMap() override;
    void RefreshMapView() override;
    void MergeRoomIntoMap(const Room& room) override;
    int MapHeight() override;

    void RoomListAppend(const std::string& text) override;
    void RoomListRemoveLast() override;
    void RoomListClear() override;
    void RoomListSelect(int index) override;
    void RoomListSetSelectedText(const std::string& text) override;
    int RoomListSelectedIndex() override;
    std::string RoomListSelectedText() override;

    void SetCaption(const std::string& text) override;
    void ShowUnsavedState() override;
    void RefreshRecentMenu() override;
    void ShowMessage(const std::string& text) override;
    bool FileExists(const std::string& path) override;
    bool AskYesNo(const std::string& question) override;
    int AskChoice(const std::string& question, const std::vector<std::string>& answers) override;

    bool ShowRoomPropertiesDialog() override;
    RoomDialogValues RoomDialog() override;
    void SetRoomDialog(const RoomDialogValues& values) override;

    bool ShowBuildFilesDialog() override;
    std::string BuildFilesText(int field) override;
    void SetBuildFilesText(int field, const std::string& text) override;
};

// The editor's logic on a heap Project (it is about 9 MB) with recording
// services, for fixtures to build on.
struct RecordingEditor {
    std::unique_ptr<Project> project = std::make_unique<Project>();
    EditorState state;
    RecordingServices ui;
    Editor editor{*project, state, ui};
};
