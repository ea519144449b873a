// The room editor's redraw after every edit: the top view, both section views
// and the portal views, drawn from the room. Worst case: a 32 x 32 room whose
// sectors stack 64 tiles each (floor at the top of the range, ceiling at the
// bottom) and 20 portal views each covering the whole top view.
//
//   bench_room_views   (run from <build>/bin, where shapes1.bmp and shapes2.bmp are)

#include "editor/model/room_views.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void FullRedraw(benchmark::State& state) {
    auto room = std::make_unique<Room>();
    room->Grid.SectorsX = 32;
    room->Grid.SectorsZ = 32;
    for (int i = 0; i < 32 * 32; ++i) {
        room->Grid.Sectors[i] = LevelSector{0, 0xFFFF, 255, -128, 255, 127};
        room->RoomSectors[i].FloorShape = 5;
        room->RoomSectors[i].CeilingShape = 3;
    }
    room->PortalCount = MaxPortalViews;
    for (PortalView& portal : room->Portals)
        portal = PortalView{5, 1, 32, 32, 32, 1};

    RoomTiles tiles{};
    try {
        LoadRoomTiles("shapes1.bmp", "shapes2.bmp", tiles);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    RoomViews views{};
    uint8_t palette[768] = {};
    CreateRoomViews(*room, palette, views);
    for (auto _ : state) {
        DrawTopView(*room, views);
        DrawSectionViews(*room, tiles, 16, 16, views);
        DrawPortalViews(*room, views);
        benchmark::DoNotOptimize(views.Top.Pixels);
        benchmark::ClobberMemory();
    }
    FreeRoomViews(views);
    FreeRoomTiles(tiles);
}
BENCHMARK(FullRedraw)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
