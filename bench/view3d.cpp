// The room editor's 3D view in a real OpenGL window: what a frame costs and
// how long an edit takes to show. Two scenes: one 32 x 32 room (about 2000
// vertices, the most a room may have) and 80 rooms of 20 x 20 shown at once.
// Textured from a synthetic base level of 8 pages. Needs a display; on a
// machine without one:
//
//   bash tools/with_xvfb.sh build/bench/bench_view3d
//
// Frame: one frame of the view, scene unchanged, through the event loop.
// EditToFrame: change a sector of the current room, tell the view as the room
// editor does and run the event loop until the frame is drawn: the time from
// the edit to the finished frame, the room generated again included.
// Counters: paintGL_ms (drawing alone, measured by the view) and
// edit_to_frame_ms (from the edit to the end of the frame's drawing).
//
// Items500: the 32 x 32 room with 500 placed objects in view, each a model
// of 320 textured triangles (about what a game creature has), 160000 object
// triangles in all. EditToFrame edits the room; ItemEditToFrame moves one
// object and hands the view the whole list again, as the items editor does;
// with Triggers the items document also holds the 500 items and a trigger on
// every tenth sector naming the moved (and selected) item, so every frame
// marks the sectors again.

#include "builder/scene_pick.h"
#include "editor/room_view_3d.h"
#include "level/object_textures.h"
#include "recording_services.h"
#include "room_fixture.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

QApplication* application = nullptr;

// Lets the event loop run until the view has drawn one more frame: the way
// an edit reaches the screen in the editor. False after 10 s without one.
bool NextFrame(RoomView3D& view) {
    const int frames = view.FramesDrawn();
    QElapsedTimer waited;
    waited.start();
    while (view.FramesDrawn() == frames) {
        if (waited.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

std::shared_ptr<BaseTextures> Pages() {
    auto textures = std::make_shared<BaseTextures>();
    for (int p = 0; p < 8; ++p) {
        ArgbPicture page{256, 256, std::vector<uint32_t>(65536)};
        for (int i = 0; i < 65536; ++i)
            page.Pixels[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
        textures->Pages.push_back(std::move(page));
    }
    for (int t = 0; t < 64; ++t) {
        ObjectTextureRecord record;
        record.Page = static_cast<uint16_t>(t % 8);
        const float x = float(t / 8 * 32), y = 0;
        record.Corners = {{{x, y}, {x + 32, y}, {x + 32, y + 32}, {x, y + 32}}};
        textures->Textures.push_back(record);
    }
    return textures;
}

// A closed tube of 16 x 10 quads, 320 triangles, 256 wide and 512 tall.
std::shared_ptr<BaseObjects> Creature() {
    ObjectModel model;
    auto at = [](int ring, int step, float out[3]) {
        const float a = float(step) * 6.2831853f / 16;
        out[0] = 128 * std::cos(a);
        out[1] = -51.2f * float(ring);
        out[2] = 128 * std::sin(a);
    };
    for (int ring = 0; ring < 10; ++ring)
        for (int step = 0; step < 16; ++step)
            for (int half = 0; half < 2; ++half) {
                ModelTriangle t;
                // Clockwise seen from outside, as the games store front faces.
                const int corners[2][3][2] = {{{0, 0}, {1, 1}, {0, 1}}, {{1, 1}, {0, 0}, {1, 0}}};
                for (int c = 0; c < 3; ++c)
                    at(ring + corners[half][c][0], step + corners[half][c][1], t.Corners[c]);
                t.Texture = (ring * 16 + step) % 64;
                t.Normal[0] = std::cos(float(step) * 6.2831853f / 16);
                t.Normal[2] = std::sin(float(step) * 6.2831853f / 16);
                model.Triangles.push_back(t);
            }
    model.Min[0] = model.Min[2] = -128, model.Min[1] = -512;
    model.Max[0] = model.Max[2] = 128;
    auto objects = std::make_shared<BaseObjects>();
    objects->LevelVersion = LevelVersionTr2;
    objects->Moveables[15] = model;
    return objects;
}

// 500 objects on the floor of room 1, 25 x 20 of them one metre apart.
std::vector<PlacedObject> FiveHundred(const Room& room) {
    std::vector<PlacedObject> objects;
    for (int i = 0; i < 500; ++i) {
        PlacedObject o;
        o.Type = 15;
        o.X = float(RoomWorldX(room) + 2048 + (i % 25) * 1100);
        o.Z = float(RoomWorldZ(room) + 2048 + (i / 25) * 1400);
        o.Angle = (i * 4096) & 0xFFFF;
        o.Room = 1;
        o.Selected = i == 7;
        o.Index = i;
        objects.push_back(o);
    }
    return objects;
}

struct ViewFixture : RecordingEditor {
    std::unique_ptr<RoomView3D> view;

    bool Ready = false;

    // `openColumns`: columns of the first room left without a ceiling
    // surface, to keep it within the 2000 vertices a room may have.
    ViewFixture(int rooms, int side, uint8_t ceiling, int openColumns, bool items = false) {
        project->RoomCount = static_cast<uint8_t>(rooms);
        project->CurrentRoom = 1;
        for (int r = 0; r < rooms; ++r) {
            Room& room = project->Rooms[r];
            MakeWalledRoom(room, side, side, r % 64, 16);
            FillGrid(room.Grid, side, side, 127, ceiling);
            room.MapX = (r % 9) * 10 * (side + 1);
            room.MapZ = 860 - (r / 9) * 10 * (side + 1);
            for (int i = 0; i < side * side; ++i)
                room.RoomSectors[i].FloorTextures[TexSurface] = (i + r) % 64;
        }
        for (int i = 0; i < openColumns * side; ++i)
            project->Rooms[0].RoomSectors[i].CeilingTextures[TexSurface] = -1;
        view = std::make_unique<RoomView3D>(editor);
        view->resize(1024, 768);
        view->show();
        view->SetTextures(Pages());
        view->SetAllRooms(rooms > 1);
        if (items) {
            view->SetBaseObjects(Creature());
            view->SetPlacedObjects(FiveHundred(project->Rooms[0]));
        }
        Ready = NextFrame(*view);
    }
};

void Report(benchmark::State& state, const ViewFixture& f) {
    state.counters["triangles"] = double(f.view->CurrentScene().Triangles.size() / 3);
    state.counters["object_triangles"] = double(f.view->CurrentObjects().Triangles.size() / 3);
}

void Frame(benchmark::State& state, int rooms, int side, uint8_t ceiling, int openColumns,
           bool items = false) {
    ViewFixture f(rooms, side, ceiling, openColumns, items);
    if (!f.Ready) {
        state.SkipWithError("the view drew no frame (no OpenGL display?)");
        return;
    }
    double drawn = 0;
    for (auto _ : state) {
        f.view->update();
        NextFrame(*f.view);
        drawn += f.view->LastFrameMilliseconds();
    }
    Report(state, f);
    state.counters["paintGL_ms"] = drawn / double(state.iterations());
}

void EditToFrame(benchmark::State& state, int rooms, int side, uint8_t ceiling,
                 int openColumns, bool items = false) {
    ViewFixture f(rooms, side, ceiling, openColumns, items);
    if (!f.Ready) {
        state.SkipWithError("the view drew no frame (no OpenGL display?)");
        return;
    }
    LevelSector& sector = f.project->Rooms[0].Grid.Sectors[5 * side + 5];
    double measured = 0;
    for (auto _ : state) {
        sector.Floor = sector.Floor == 0 ? -4 : 0; // one step up or down
        f.view->RoomEdited();
        NextFrame(*f.view);
        measured += f.view->LastEditToFrameMilliseconds();
    }
    Report(state, f);
    state.counters["edit_to_frame_ms"] = measured / double(state.iterations());
}

// The objects as the items document's items, and a trigger activating item
// 7 on every tenth sector of room 1.
void DocumentWithTriggers(Editor& editor, const std::vector<PlacedObject>& objects) {
    ItemsDocument& document = editor.state.Items;
    for (const PlacedObject& o : objects) {
        PlacedItem item;
        item.Type = int16_t(o.Type);
        item.X = int32_t(o.X), item.Y = int32_t(o.Y), item.Z = int32_t(o.Z);
        document.Items.push_back(item);
    }
    document.AddedFloorData = {0x8004, 0x3E00, 0x8000 | 7};
    const Room& room = editor.project.Rooms[0];
    for (int s = 0; s < room.Grid.SectorsX * room.Grid.SectorsZ; s += 10)
        document.Links.push_back(SectorLink{1, uint16_t(s + 1), 0});
}

void ItemEditToFrame(benchmark::State& state, bool triggers) {
    ViewFixture f(1, 32, 131, 3, true);
    if (!f.Ready) {
        state.SkipWithError("the view drew no frame (no OpenGL display?)");
        return;
    }
    std::vector<PlacedObject> objects = FiveHundred(f.project->Rooms[0]);
    if (triggers)
        DocumentWithTriggers(f.editor, objects);
    double measured = 0;
    for (auto _ : state) {
        objects[7].X += objects[7].X > 20000 ? -1024 : 1024;
        f.view->SetPlacedObjects(objects);
        if (triggers)
            f.editor.state.Items.Items[7].X = int32_t(objects[7].X);
        NextFrame(*f.view);
        measured += f.view->LastEditToFrameMilliseconds();
    }
    Report(state, f);
    state.counters["edit_to_frame_ms"] = measured / double(state.iterations());
    state.counters["mark_lines"] = double(f.view->CurrentMarks().Lines.size() / 2);
}

// The floor under a ray through the middle of the view, among every face
// shown: what each mouse move of a drag in the view costs before the edit.
void PickFloor(benchmark::State& state, int rooms, int side, uint8_t ceiling, int openColumns) {
    ViewFixture f(rooms, side, ceiling, openColumns);
    if (!f.Ready) {
        state.SkipWithError("the view drew no frame (no OpenGL display?)");
        return;
    }
    const ViewCamera& camera = f.view->Camera();
    float direction[3];
    RayThroughPixel(camera, 512, 384, 1024, 768, direction);
    const float origin[3] = {camera.X, camera.Y, camera.Z};
    int found = 0;
    for (auto _ : state) {
        const auto pick = FloorUnderRay(*f.project, f.view->CurrentScene(), origin, direction, 0);
        found += pick.has_value();
        benchmark::DoNotOptimize(pick);
    }
    Report(state, f);
    state.counters["found"] = double(found) / double(state.iterations());
}

// 32 x 32 with the ceiling one block above the floor, open over three
// columns: 1980 vertices, 1860 rectangles.
BENCHMARK_CAPTURE(Frame, Room32x32, 1, 32, 131, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EditToFrame, Room32x32, 1, 32, 131, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, Rooms80, 80, 20, 139, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EditToFrame, Rooms80, 80, 20, 139, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PickFloor, Room32x32, 1, 32, 131, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PickFloor, Rooms80, 80, 20, 139, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, Items500, 1, 32, 131, 3, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EditToFrame, Items500, 1, 32, 131, 3, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ItemEditToFrame, Plain, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ItemEditToFrame, Triggers, true)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    application = &app;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
