// The doorway command ("Połącz z sąsiednim pomieszczeniem") on a full
// project: 80 rooms of 32 x 32 sectors in a row along x, each with a portal
// view, and the command as the room editor runs it: the plan, the undo step
// taken over both rooms, the doorway, the step committed.
//
// Touching: room 1's neighbour touches it without overlapping, so the plan
// also looks through every sector of every room for links into that room
// before it moves it (the costliest path). Overlapping: the neighbour already
// lies where a doorway needs it. Both open the whole east wall (30 sectors).
//
//   build/bin/bench_room_doorway

#include "editor/model/room_doorway.h"
#include "editor/model/undo_history.h"
#include "room_fixture.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// 80 rooms along x, 40 map pixels apart beyond their 32 sectors; rooms 1 and
// 2 (slots 0 and 1) are `gap` sectors apart, every other pair far apart.
std::unique_ptr<Project> EightyRooms(int gap) {
    auto project = std::make_unique<Project>();
    project->RoomCount = MaxProjectRooms;
    project->CurrentRoom = 1;
    for (int r = 0; r < MaxProjectRooms; ++r) {
        Room& room = project->Rooms[r];
        MakeWalledRoom(room, 32, 32);
        room.MapX = r * 400;
        room.MapZ = 300;
        if (r >= 2) {
            // A doorway view elsewhere, so the rooms are joined to something.
            room.PortalCount = 1;
            // (never into room 2, which the command may move)
            room.Portals[0] = PortalView{5, uint16_t((r + 1) % MaxProjectRooms + 1), 1, 1, 5, 5};
        }
    }
    // Room 2's west ring `gap` sectors east of the column a doorway needs.
    project->Rooms[1].MapX = (30 + gap) * 10;
    return project;
}

void Doorway(benchmark::State& state, int gap) {
    auto project = EightyRooms(gap);
    auto saved = std::make_unique<Room[]>(2);
    saved[0] = project->Rooms[0];
    saved[1] = project->Rooms[1];
    ItemsDocument items;
    UndoHistory history;
    const SectorArea wall{32, 2, 32, 31};
    for (auto _ : state) {
        const DoorwayPlan plan = PlanDoorway(*project, 0, wall);
        if (!plan.Refusal.empty()) {
            state.SkipWithError(plan.Refusal.c_str());
            return;
        }
        PendingStep pending = BeginStep(*project, items, "przejście", {0, plan.Other});
        MakeDoorway(*project, &items, wall, plan);
        CommitStep(history, *project, std::move(pending), 0, &items);
        state.PauseTiming();
        project->Rooms[0] = saved[0];
        project->Rooms[1] = saved[1];
        ClearHistory(history);
        state.ResumeTiming();
    }
}

void Touching(benchmark::State& state) {
    Doorway(state, 2);
}
void Overlapping(benchmark::State& state) {
    Doorway(state, 0);
}
BENCHMARK(Touching)->Unit(benchmark::kMillisecond);
BENCHMARK(Overlapping)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
