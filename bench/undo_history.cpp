// Undo and redo of a room editor edit on a 32 x 32 room, the cost of
// recording one, and the memory of 1000 recorded sector edits. The edit is
// the largest a single click makes: a floor edit over a run of 32 slices, so
// 32 sectors change; the memory is also given for single-sector clicks.
//
//   bench_undo_history
//
// UndoRedo times one undo and one redo of the project (what the history
// applies); UndoRedoCommand adds what the commands do for the windows with
// services that draw nothing (thumbnails checked, room list refilled).

#include "builder/console_services.h"
#include "editor/model/room_edits.h"
#include "editor/model/room_operations.h"
#include "editor/model/undo_commands.h"
#include "editor/model/undo_history.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

namespace {

struct Bench {
    std::unique_ptr<Project> project = std::make_unique<Project>();
    EditorState state;
    std::ostringstream out;
    ConsoleServices ui{out};
    Editor editor{*project, state, ui};

    Bench() {
        project->CurrentRoom = 1;
        ui.RoomValues.Length = 32;
        ui.RoomValues.Width = 32;
        NewRoom(editor);
    }

    // A floor edit of `run` sectors at a height that alternates with i, so
    // every edit changes its sectors.
    void Edit(int i, int run) {
        SectionPanel panel{};
        SectionEdit edit{SectionView::LeftRight, 1, run, 1 + i % 30, 20 + i % 7, 5, 1,
                         true, false, false};
        PendingStep pending = BeginStep(*project, "Edycja pomieszczenia", {0});
        ApplySectionEdit(project->Rooms[0], edit, panel);
        CommitStep(state.History, *project, std::move(pending));
    }
};

void UndoRedo(benchmark::State& s) {
    Bench b;
    b.Edit(0, 32);
    for (auto _ : s) {
        UndoProjectStep(b.state.History, *b.project);
        RedoProjectStep(b.state.History, *b.project);
    }
    s.counters["per undo or redo (us)"] = benchmark::Counter(
        2 * s.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}
BENCHMARK(UndoRedo)->Unit(benchmark::kMicrosecond);

void UndoRedoCommand(benchmark::State& s) {
    Bench b;
    b.Edit(0, 32);
    for (auto _ : s) {
        UndoCommand(b.editor);
        RedoCommand(b.editor);
    }
}
BENCHMARK(UndoRedoCommand)->Unit(benchmark::kMicrosecond);

void RecordEdit(benchmark::State& s) {
    Bench b;
    int i = 0;
    for (auto _ : s) {
        b.Edit(i++, 32);
        if (b.state.History.Steps.size() > 1000) {
            s.PauseTiming();
            ClearHistory(b.state.History);
            s.ResumeTiming();
        }
    }
}
BENCHMARK(RecordEdit)->Unit(benchmark::kMicrosecond);

void ThousandSteps(benchmark::State& s) {
    const int run = static_cast<int>(s.range(0));
    std::size_t bytes = 0;
    for (auto _ : s) {
        Bench b;
        for (int i = 0; i < 1000; ++i)
            b.Edit(i, run);
        bytes = HistoryBytes(b.state.History);
        benchmark::DoNotOptimize(bytes);
    }
    s.counters["history MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(ThousandSteps)->Arg(1)->Arg(32)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
