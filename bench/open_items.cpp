// Opening a project whose items file holds 1,000 items (and 500 lights and
// 500 static meshes): the project file read and the items document read
// with it, as the editor's Open does, with services that draw nothing. The
// project has 20 rooms of 20 x 20 sectors; the items stand in them.
//
//   bench_open_items

#include "builder/console_services.h"
#include "editor/model/items_document.h"
#include "editor/model/items_project.h"
#include "editor/model/project_commands.h"
#include "editor/model/project_file.h"
#include "level/file_io.h"
#include "level/short_string.h"
#include "level_fixture.h"
#include "room_fixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

namespace {

// Times reopening a project from disk. A fixture lays out the rooms and items in memory, writes
// the items file and then the project file that names it, and the benchmark loop opens that
// project repeatedly in the same editor. Building and writing happen once, before the timed loop.
constexpr int Rooms = 20;

// Members are built in declaration order: `ui` takes `out`, and `editor` takes `project`, `state`
// and `ui`, so those must stay above it.
struct OpenBench {
    std::unique_ptr<Project> project = std::make_unique<Project>();
    EditorState state;
    std::ostringstream out;
    ConsoleServices ui{out};
    Editor editor{*project, state, ui};
    std::string projectPath;

    OpenBench() {
        const std::string folder = FixtureFolder() + "/open-items-bench";
        std::filesystem::create_directories(folder);
        state.ProgramDir = folder + "/";
        project->CurrentRoom = 1;
        project->RoomCount = Rooms;
        for (int r = 0; r < Rooms; ++r) {
            MakeWalledRoom(project->Rooms[r], 20, 20);
            // Five rooms to a row, edge to edge at 10 map units a sector: r = 7 gives MapX 400,
            // MapZ 200.
            project->Rooms[r].MapX = (r % 5) * 200;
            project->Rooms[r].MapZ = (r / 5) * 200;
        }
        ItemsDocument items;
        items.Form = ItemsForm::Tr2;
        // The loop over lights and statics indexes this by room, so it needs its full size first.
        items.Rooms.resize(Rooms);
        for (int i = 0; i < 1000; ++i) {
            const Room& room = project->Rooms[i % Rooms];
            // i = 45 goes to room slot 5, 1536 + 1024 * 2 = 3584 east of its origin. The cast
            // wraps i * 16384 to 0, 16384, -32768, -16384 in turn.
            items.Items.push_back({int16_t(i % 2 ? 15 : 0), int16_t(i % Rooms),
                                   int32_t(RoomWorldX(room) + 1536 + 1024 * (i / Rooms % 16)), 0,
                                   int32_t(RoomWorldZ(room) + 2560), int16_t(i * 16384), -1, -1, 0});
        }
        for (int i = 0; i < 500; ++i) {
            RoomContents& contents = items.Rooms[i % Rooms];
            contents.Lights.push_back({1024 * (i % 16), -512, 2048, 4096, 4096, 3072, 3072});
            contents.Statics.push_back({1024 * (i % 16), 0, 3072, 0, 4096, 4096, 3});
        }
        const std::vector<uint8_t> bytes = ItemsFileBytes(items);
        const std::string itemsPath = folder + "/level.itm";
        WriteFileAtomically(itemsPath, bytes.data(), bytes.size());
        // Set before SaveProject, so that the saved project names the items file.
        SetShortString(project->ItemsPath, itemsPath);
        projectPath = folder + "/level.vdl";
        state.ProjectPath = projectPath;
        SaveProject(editor);
    }
};

void BM_OpenProjectWith1000Items(benchmark::State& state) {
    OpenBench b;
    for (auto _ : state) {
        OpenProjectPath(b.editor, b.projectPath);
        // The constructor filled a local document, not `state.Items`. After SkipWithError the loop
        // must be left explicitly.
        if (b.state.Items.Items.size() != 1000) {
            state.SkipWithError("the items file did not open whole");
            break;
        }
    }
}
BENCHMARK(BM_OpenProjectWith1000Items)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
