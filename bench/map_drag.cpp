// A room dragged on the map of an 80-room project whose rooms are joined in
// rows by doorways (wall links and portal views both ways): one mouse
// movement in the main window (the move as an undo step folded into the
// drag's, the map refreshed and painted), and what the end of a drag adds:
// finding the doorways it tore, and moving the joined rooms along.

#include "model/map_drag.h"
#include "editor1.h"
#include "level/sector_helpers.h"
#include "map_picture.h"
#include "model/project_commands.h"
#include "model/project_file.h"
#include "model/project_global.h"
#include "model/room_doorways.h"
#include "recording_services.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <string>

namespace {

void LinkBeside(Room& room, int x, int z, uint8_t other) {
    LevelSector sector = GetSector(room.Grid, x, z);
    sector.RoomAbove = other;
    SetSector(room.Grid, x, z, sector);
    room.RoomSectors[(x - 1) * room.Grid.SectorsZ + (z - 1)].LinkKind = 2;
}

// Eight rows of ten rooms of 10 x 10 sectors, each sharing its east wall
// columns with the next room of its row and joined to it through a doorway.
void EightyJoinedRooms(Editor& editor, RecordingServices& ui) {
    ui.RoomValues.Length = ui.RoomValues.Width = 10;
    for (int r = 0; r < 80; ++r) {
        NewRoom(editor);
        Room& room = editor.project.Rooms[r];
        room.MapX = (r % 10) * 80;
        room.MapZ = 860 - (r / 10) * 110;
    }
    for (int r = 0; r < 80; ++r) {
        if (r % 10 == 9)
            continue;
        Room& west = editor.project.Rooms[r];
        Room& east = editor.project.Rooms[r + 1];
        for (int z : {4, 5}) {
            LinkBeside(west, 10, z, uint8_t(r + 1));
            LinkBeside(east, 1, z, uint8_t(r));
        }
        west.Portals[west.PortalCount++] = PortalView{4, uint16_t(r + 2), 2, 3, 5, 10};
        east.Portals[east.PortalCount++] = PortalView{3, uint16_t(r + 1), 2, 3, 5, 1};
    }
}

struct EightyRoomWindow {
    QTemporaryDir dir;
    std::unique_ptr<TForm1> window;
    QWidget* map = nullptr;

    EightyRoomWindow() {
        const std::string path = dir.filePath(QStringLiteral("eighty.vdl")).toStdString();
        {
            RecordingEditor made;
            made.state.ProgramDir = dir.path().toStdString() + "/"; // its config.cnf
            made.project->CurrentRoom = 1;
            ClearProject(made.editor);
            EightyJoinedRooms(made.editor, made.ui);
            made.state.ProjectPath = path;
            SaveProject(made.editor);
            ClearProject(made.editor);
        }
        const std::string programDir = QCoreApplication::applicationDirPath().toStdString() + "/";
        window = std::make_unique<TForm1>(programDir);
        window->resize(1600, 1000);
        window->show();
        OpenProjectPath(window->EditorContext(), path);
        window->State().IgnoreNextMove = false;
        map = window->findChild<QWidget*>(QStringLiteral("Image1"));
    }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), QPointF(map->mapToGlobal(at)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(map, &event);
    }
};

// One movement of a drag of room 45 (in the middle of its row).
void BM_MapDragStepEightyRooms(benchmark::State& state) {
    EightyRoomWindow w;
    const Room& room = TheProject().Rooms[44];
    const QPoint press(room.MapX + 55, room.MapZ + 55);
    w.Mouse(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        const int dx = 10 * (step % 7) - 30, dz = 10 * (step % 5) - 20;
        ++step;
        w.Mouse(QEvent::MouseMove, press + QPoint(dx, dz), Qt::NoButton, Qt::LeftButton);
        QCoreApplication::processEvents(); // the picture's paint
    }
    // Let go where it was pressed: nothing torn, nothing asked.
    w.Mouse(QEvent::MouseMove, press, Qt::NoButton, Qt::LeftButton);
    w.Mouse(QEvent::MouseButtonRelease, press, Qt::LeftButton, Qt::NoButton);
}
BENCHMARK(BM_MapDragStepEightyRooms)->Unit(benchmark::kMillisecond);

struct EightyRoomModel {
    RecordingEditor made;
    EightyRoomModel() {
        made.project->CurrentRoom = 1;
        ClearProject(made.editor);
        EightyJoinedRooms(made.editor, made.ui);
    }
    ~EightyRoomModel() { ClearProject(made.editor); }
};

// The end of a drag that moved room 45 a sector east: the rooms it tore.
void BM_DoorwaysTornByADrag(benchmark::State& state) {
    EightyRoomModel m;
    Project& project = *m.made.project;
    const MapDrag drag{44, project.Rooms[44].MapX, project.Rooms[44].MapZ, 0, 0, false, 9};
    project.Rooms[44].MapX += 10;
    for (auto _ : state)
        benchmark::DoNotOptimize(RoomsTornByDrag(project, drag));
}
BENCHMARK(BM_DoorwaysTornByADrag)->Unit(benchmark::kMillisecond);

// "Przesuń razem z połączonymi": the row of ten rooms goes along, as a step.
void BM_MoveJoinedRoomsAlong(benchmark::State& state) {
    EightyRoomModel m;
    Project& project = *m.made.project;
    int key = 100;
    for (auto _ : state) {
        MapDrag drag{44, project.Rooms[44].MapX, project.Rooms[44].MapZ, 0, 0, false, ++key};
        project.Rooms[44].MapX += key % 2 ? 10 : -10;
        MoveJoinedRoomsAlong(m.made.editor, drag, 962);
    }
}
BENCHMARK(BM_MoveJoinedRoomsAlong)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
