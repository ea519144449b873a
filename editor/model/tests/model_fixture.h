#pragma once

// A heap Project, an editor state and recording window services for the
// model's tests, with temporary files that are removed afterwards.

#include "editor/model/editor_state.h"
#include "editor/model/project.h"
#include "editor/model/room_operations.h"
#include "recording_services.h"

#include "images/zolgraph.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

class ModelTest : public ::testing::Test {
  protected:
    std::unique_ptr<Project> ProjectPtr = std::make_unique<Project>();
    Project& P = *ProjectPtr;
    EditorState State;
    RecordingServices Ui;
    Editor Ed{P, State, Ui};
    std::filesystem::path Dir;

    void SetUp() override {
        P.CurrentRoom = 1;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps runs from several build folders at once apart.
        Dir = std::filesystem::temp_directory_path() /
              ("vorandel-model-" + std::to_string(::getpid()) + "-" +
               std::string(info->test_suite_name()) + "-" + info->name());
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir);
        State.ProgramDir = Dir.string() + "/";
    }

    void TearDown() override {
        for (Room& room : P.Rooms)
            FreeImage(room.Thumbnail);
        std::filesystem::remove_all(Dir);
    }

    std::string PathIn(const std::string& name) const { return (Dir / name).string(); }

    static void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    static std::vector<uint8_t> ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }

    // A new room through the dialog with the given size and its defaults.
    void AddRoom(int length = 10, int width = 10) {
        Ui.RoomDialogOk = true;
        Ui.RoomValues.Length = length;
        Ui.RoomValues.Width = width;
        NewRoom(Ed);
    }
};
