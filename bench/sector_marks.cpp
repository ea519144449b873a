// The room editor's trigger work on a large items document: 80 rooms of
// 30 x 30 sectors with a pad on every tenth sector (7,200 triggers, each on
// one of 1,000 items). What each paint of the top view reads (the marks of
// one room), deleting an item (every trigger renumbered), and one step of
// dragging a room on the map (its things move, a current's target stays).
//
//   bench_sector_marks

#include "editor/model/items_edits.h"
#include "editor/model/items_rooms.h"
#include "editor/model/items_triggers.h"
#include "editor/model/project.h"
#include "room_fixture.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Rooms = 80, Side = 30;

struct MarksBench {
    std::unique_ptr<Room> room = std::make_unique<Room>();
    ItemsDocument items;

    MarksBench() {
        MakeWalledRoom(*room, Side, Side);
        items.Form = ItemsForm::Tr2;
        items.Items.resize(1000);
        for (int r = 1; r <= Rooms; ++r)
            for (int s = 1; s <= Side * Side; s += 10) {
                const uint16_t item = uint16_t((r * Side * Side + s) % 1000);
                items.Links.push_back({uint16_t(r), uint16_t(s), uint16_t(items.AddedFloorData.size())});
                for (const uint16_t word : {uint16_t(0x8104), uint16_t(0x3E00), uint16_t(0x8000 | item)})
                    items.AddedFloorData.push_back(word);
            }
    }
};

void BM_SectorMarksOfRoom(benchmark::State& state) {
    MarksBench bench;
    for (auto _ : state)
        benchmark::DoNotOptimize(SectorMarksOfRoom(bench.items, *bench.room, 40, 7));
}
BENCHMARK(BM_SectorMarksOfRoom)->Unit(benchmark::kMillisecond);

void BM_DeleteItemRenumbersTriggers(benchmark::State& state) {
    MarksBench bench;
    for (auto _ : state) {
        ItemsDocument items = bench.items;
        DeleteItems(items, {500});
        benchmark::DoNotOptimize(items.AddedFloorData.data());
    }
}
BENCHMARK(BM_DeleteItemRenumbersTriggers)->Unit(benchmark::kMillisecond);

void BM_MoveRoomContents(benchmark::State& state) {
    MarksBench bench;
    bench.items.Cameras.resize(200);
    for (std::size_t i = 0; i < bench.items.Cameras.size(); ++i)
        bench.items.Cameras[i].Room = int16_t(i % Rooms);
    int step = 1;
    for (auto _ : state) {
        MoveRoomContents(bench.items, 40, 1024 * step, 0);
        step = -step;
    }
}
BENCHMARK(BM_MoveRoomContents)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
