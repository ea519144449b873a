// Opening the room editor on a 32 x 32 room, as the main window opens it: the
// window made once (at program start) and shown again for each opening, with
// its activation (the views, panels and portal list rebuilt from the room)
// and the event loop run until the window is up and painted. Created: the
// window made as well, the cost of the first opening.
//
// Three rooms of 32 x 32 with sloped floors; no base level (its textures are
// read once and kept by the window). Counter show_ms: the show call alone,
// the editor's own part; the rest is the display mapping and painting the
// window (under Xvfb, Mesa draws and composes it in software). With a display
// the 3D view draws too:
//
//   bash tools/with_xvfb.sh build/bin/bench_room_editor_open
//   QT_QPA_PLATFORM=offscreen build/bin/bench_room_editor_open

#include "editor/editor3.h"
#include "recording_services.h"
#include "room_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QApplication* application = nullptr;

struct Bench32 : RecordingEditor {
    Bench32() {
        state.ProgramDir = QCoreApplication::applicationDirPath().toStdString() + "/";
        project->RoomCount = 3;
        project->CurrentRoom = 1;
        for (int r = 0; r < 3; ++r) {
            MakeWalledRoom(project->Rooms[r], 32, 32);
            project->Rooms[r].MapX = r * 330;
            for (int i = 0; i < 32 * 32; i += 3) {
                project->Rooms[r].RoomSectors[i].FloorShape = 5;
                project->Rooms[r].RoomSectors[i].FloorSlope = 1;
            }
        }
    }
};

// Shows the window and runs the event loop until it is exposed and has
// nothing left to paint (the opening activates it in its show event; a
// display without a window manager never makes it the active window). False
// after 10 s. `showMs` gets what show() itself took: the editor's own work
// (activation, views, panels, portal list), without the display's.
bool ShowAndSettle(TForm3& form, double& showMs) {
    QElapsedTimer shown;
    shown.start();
    form.show();
    showMs += shown.nsecsElapsed() / 1e6;
    QElapsedTimer waited;
    waited.start();
    while (!(form.windowHandle() && form.windowHandle()->isExposed())) {
        if (waited.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return true;
}

void Open(benchmark::State& state) {
    Bench32 editor;
    TForm3 form(editor.editor);
    form.setWindowState(Qt::WindowNoState);
    form.resize(1600, 1000);
    double showMs = 0;
    for (auto _ : state) {
        if (!ShowAndSettle(form, showMs)) {
            state.SkipWithError("the window did not come up");
            return;
        }
        state.PauseTiming();
        form.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["show_ms"] = benchmark::Counter(showMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(Open)->Unit(benchmark::kMillisecond)->Iterations(20);

void Created(benchmark::State& state) {
    Bench32 editor;
    double showMs = 0;
    for (auto _ : state) {
        auto form = std::make_unique<TForm3>(editor.editor);
        form->setWindowState(Qt::WindowNoState);
        form->resize(1600, 1000);
        if (!ShowAndSettle(*form, showMs)) {
            state.SkipWithError("the window did not come up");
            return;
        }
        state.PauseTiming();
        form.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["show_ms"] = benchmark::Counter(showMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(Created)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    application = &app;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
