// libFuzzer target for the project reader: the input is written as a project
// file and opened over a project that is already open. Any bytes must either
// load with every count within the Project's tables, or be refused (false or
// IoError) with the open project, its rooms, its path and the room list
// exactly as they were; never crash, never leak a thumbnail.

#include "project_file.h"
#include "recording_services.h"
#include "room_operations.h"
#include "zolgraph.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz_load_project: %s\n", what);
        std::abort();
    }
}

struct Session {
    std::unique_ptr<Project> project = std::make_unique<Project>();
    std::unique_ptr<Project> reference = std::make_unique<Project>();
    EditorState state;
    RecordingServices ui;
    Editor editor{*project, state, ui};
    std::string path;

    Session() {
        // One file per process, so parallel jobs do not overwrite each other's input.
        path = "/tmp/fuzz_load_project_" + std::to_string(getpid()) + ".vdl";
        state.ProgramDir = "/tmp/";
        state.RecentFiles = {"/tmp/a.vdl", "/tmp/b.vdl"};
        OpenTwoRooms();
    }
    ~Session() {
        ClearProject(editor);
        std::remove(path.c_str());
    }

    // The project the input is opened over: two rooms of different sizes
    // with their thumbnails, the second one current, and the room list the
    // window would show for them. `reference` keeps its bytes, thumbnail
    // pointers included, for the comparison after a refused file.
    void OpenTwoRooms() {
        ClearProject(editor);
        Project& p = *project;
        SetShortString(p.Description, "open project");
        SetShortString(p.OutputPath, "out.phd");
        p.RoomCount = 2;
        p.CurrentRoom = 2;
        const int sides[2][2] = {{2, 3}, {5, 1}};
        for (int i = 0; i < 2; ++i) {
            Room& room = p.Rooms[i];
            SetShortString(room.Name, i == 0 ? "First" : "Second");
            room.MapX = 40 * i;
            room.MapZ = 900 - 40 * i;
            room.Grid.SectorsZ = static_cast<uint16_t>(sides[i][0]);
            room.Grid.SectorsX = static_cast<uint16_t>(sides[i][1]);
            for (int s = 0; s < sides[i][0] * sides[i][1]; ++s) {
                room.Grid.Sectors[s].Floor = static_cast<int8_t>(s);
                room.RoomSectors[s].FloorShape = 1;
                room.RoomSectors[s].CeilingShape = 1;
            }
            room.PortalCount = 1;
            room.Portals[0] = PortalView{1, static_cast<uint16_t>(2 - i), 1, 1, 1, 1};
            BuildThumbnail(room);
        }
        std::memcpy(static_cast<void*>(reference.get()), project.get(), sizeof(Project));
        ui.RoomList = {"First", "Second"};
        ui.Selected = 1;
        ui.Caption = "Quillan's Vorandel - open.vdl";
        state.DragX = p.Rooms[1].MapX;
        state.DragZ = p.Rooms[1].MapZ;
    }

    void CheckUnchanged() {
        Check(std::memcmp(project.get(), reference.get(), sizeof(Project)) == 0,
              "a refused file changed the open project");
        Check(state.ProjectPath == path, "a refused file changed ProjectPath");
        Check(state.DragX == project->Rooms[1].MapX && state.DragZ == project->Rooms[1].MapZ,
              "a refused file moved the drag position");
        Check(ui.RoomList.size() == 2 && ui.Selected == 1 &&
                  ui.Caption == "Quillan's Vorandel - open.vdl",
              "a refused file changed the room list or the caption");
        Check(ui.Progress == 0, "a refused file left the progress bar running");
    }

    void CheckLoaded() {
        const Project& p = *project;
        Check(p.RoomCount <= MaxProjectRooms, "room count beyond the table");
        if (p.RoomCount == 0)
            Check(p.CurrentRoom == 1, "an empty project's current room is not 1");
        else
            Check(p.CurrentRoom >= 1 && p.CurrentRoom <= p.RoomCount, "current room outside");
        for (int i = 0; i < MaxProjectRooms; ++i) {
            const Room& room = p.Rooms[i];
            if (i >= p.RoomCount) {
                Check(!ImageIsValid(room.Thumbnail), "a room past the count owns a thumbnail");
                continue;
            }
            Check(room.Grid.SectorsZ <= MaxRoomSide && room.Grid.SectorsX <= MaxRoomSide,
                  "room side beyond 32 sectors");
            Check(room.PortalCount >= 0 && room.PortalCount <= MaxPortalViews,
                  "portal count beyond the table");
            Check(ImageIsValid(room.Thumbnail) &&
                      room.Thumbnail.Width == 10u * room.Grid.SectorsX + 2 &&
                      room.Thumbnail.Height == 10u * room.Grid.SectorsZ + 2,
                  "thumbnail missing or of the wrong size");
        }
        Check(ui.RoomList.size() == p.RoomCount, "room list does not match the rooms");
        Check(ui.Selected == (p.RoomCount == 0 ? -1 : p.CurrentRoom - 1),
              "room list selection is not the current room");
        Check(state.ProjectPath == path, "ProjectPath is not the opened file");
        Check(ui.Progress == 0, "the progress bar was left running");
    }
};

void WriteInput(const std::string& path, const uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    Check(file != nullptr, "cannot create the input file");
    Check(size == 0 || std::fwrite(data, 1, size, file) == size, "cannot write the input file");
    Check(std::fclose(file) == 0, "cannot write the input file");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static Session session;
    WriteInput(session.path, data, size);
    session.state.ProjectPath = session.path;
    session.ui.Calls.clear();

    bool loaded = false;
    try {
        loaded = LoadProject(session.editor);
    } catch (const IoError&) {
        loaded = false;
    }
    if (!loaded) {
        session.CheckUnchanged();
        return 0;
    }
    session.CheckLoaded();
    // Back to the two open rooms for the next input; the loaded thumbnails
    // are released here, so a leak shows up as one.
    session.OpenTwoRooms();
    return 0;
}
