#pragma once

// A heap Project, an editor state and recording window services for the
// model's tests, with temporary files that are removed afterwards.

#include "editor/model/editor_state.h"
#include "editor/model/project.h"
#include "editor/model/room_operations.h"
#include "recording_services.h"
#include "temp_files.h"

#include "images/zolgraph.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class ModelTest : public ::testing::Test {
  protected:
    std::unique_ptr<Project> ProjectPtr = std::make_unique<Project>();
    Project& P = *ProjectPtr;
    EditorState State;
    RecordingServices Ui;
    Editor Ed{P, State, Ui};
    TempFolder Dir{"model-" + CurrentTestName()};

    void SetUp() override {
        P.CurrentRoom = 1;
        State.ProgramDir = Dir.Path.string() + "/";
    }

    void TearDown() override {
        for (Room& room : P.Rooms)
            FreeImage(room.Thumbnail);
    }

    std::string PathIn(const std::string& name) const { return Dir.File(name); }

    static void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
        WriteBytes(path, bytes);
    }
    static std::vector<uint8_t> ReadFile(const std::string& path) { return ReadBytes(path); }

    // A new room through the dialog with the given size and its defaults.
    void AddRoom(int length = 10, int width = 10) {
        Ui.RoomDialogOk = true;
        Ui.RoomValues.Length = length;
        Ui.RoomValues.Width = width;
        NewRoom(Ed);
    }
};
