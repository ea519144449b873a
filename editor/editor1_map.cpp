#include "editor1.h"

#include "../images/zolgraph.h"
#include "../images/zolgraph_qt.h"
#include "map_picture.h"
#include "model/flip_rooms.h"
#include "model/items_rooms.h"
#include "model/project_global.h"
#include "model/room_operations.h"
#include "model/room_overlaps.h"
#include "model/undo_commands.h"
#include "model/windows1250.h"

#include <QCursor>
#include <QLabel>

// --- the room map ---

void TForm1::RedrawMap() {
    DrawGrid(10, 10, 96, 96, 253, 209, mapGrid_);
    const Project& project = editor_.project;
    for (int n = 1; n <= project.RoomCount; ++n) {
        // One room of a flip pair: the other lies in the same place.
        if (n != project.CurrentRoom && ShownInState(project, n, state_.ShowFlipped)) {
            MergeRoomIntoMap(project.Rooms[n - 1]);
        }
    }
    RefreshMapView();
}

void TForm1::RefreshMapView() {
    CopyImage(mapGrid_, mapView_);
    BlitXor(editor_.project.Current().Thumbnail, mapView_, state_.DragX, state_.DragZ);
    RefreshBitmap(mapView_, bitmap_);
    image1_->SetBitmap(&bitmap_);
    MarkRoomsOnMap();
    ShowPosition();
    image1_->repaint();
}

void TForm1::MarkRoomsOnMap() {
    const Project& project = editor_.project;
    std::vector<MapRoomMark> marks;
    marks.reserve(project.RoomCount);
    // The current room overlaps where it is being dragged.
    const bool dragged = state_.DragX >= 0 && state_.DragZ >= 0;
    const std::vector<bool> overlapping = RoomsThatOverlap(
        project, {dragged ? project.CurrentRoom - 1 : -1, state_.DragX, state_.DragZ});
    for (int n = 1; n <= project.RoomCount; ++n) {
        if (!ShownInState(project, n, state_.ShowFlipped))
            continue;
        const Room& room = project.Rooms[n - 1];
        const bool current = n == project.CurrentRoom;
        // The current room is drawn where it is being dragged.
        const QPoint at = current ? QPoint(state_.DragX, state_.DragZ) : QPoint(room.MapX, room.MapZ);
        marks.push_back({QRect(at, QSize(static_cast<int>(room.Thumbnail.Width),
                                         static_cast<int>(room.Thumbnail.Height))),
                         n, QString::fromStdString(ProjectText(room.Name)), current,
                         overlapping[std::size_t(n - 1)]});
    }
    image1_->SetRoomMarks(std::move(marks));
}

void TForm1::ShowPosition() {
    const Project& project = editor_.project;
    if (project.RoomCount == 0 || state_.DragX < 0 || state_.DragZ < 0) {
        label1_->setText(QStringLiteral("X:=    Z:="));
        return;
    }
    const MapSector at =
        MapToSector(state_.DragX, state_.DragZ, project.Current().Thumbnail.Height);
    label1_->setText(QStringLiteral("X=%1  Z=%2").arg(at.X).arg(at.Z));
}

void TForm1::MakeRoomCurrent(int n) {
    Project& project = editor_.project;
    project.CurrentRoom = static_cast<uint8_t>(n);
    state_.DragX = project.Current().MapX;
    state_.DragZ = project.Current().MapZ;
    RedrawMap();
    RoomListSelect(n - 1);
}

void TForm1::MergeRoomIntoMap(const Room& room) {
    BlitXor(room.Thumbnail, mapGrid_, room.MapX, room.MapZ);
    BlitAnd(room.Thumbnail, mapGrid_, room.MapX, room.MapZ);
}

int TForm1::MapHeight() {
    return static_cast<int>(mapGrid_.Height);
}

void TForm1::Image1MouseDown(QPoint position, Qt::MouseButtons buttons) {
    Command([&] {
        if (buttons & Qt::LeftButton) {
            ++dragSerial_; // the moves of one drag make one undo step
        }
        if ((buttons & Qt::LeftButton) && state_.DragX >= 0 && state_.DragZ >= 0) {
            // The drag then moves the room by its top-left corner.
            QCursor::setPos(image1_->mapToGlobal(QPoint(state_.DragX, state_.DragZ)));
        }
        if (buttons & Qt::RightButton) {
            const int n = RoomAtPoint(editor_.project, position.x(), position.y());
            if (n != 0) {
                MakeRoomCurrent(RoomInState(editor_.project, n, state_.ShowFlipped));
            }
        }
    });
}

void TForm1::Image1MouseMove(QPoint position, Qt::MouseButtons buttons) {
    if (state_.IgnoreNextMove) {
        state_.IgnoreNextMove = false;
        return;
    }
    if (!image1_->HasBitmap() || !(buttons & Qt::LeftButton)) {
        return;
    }
    Room& room = editor_.project.Current();
    // The room stops at the map's edges.
    const MapPosition clamped =
        ClampedMapPosition(room, position.x() / 10 * 10, position.y() / 10 * 10, MapHeight());
    const int x = clamped.X;
    const int y = clamped.Z;
    const int slot = editor_.project.CurrentRoom - 1;
    const int64_t x0 = RoomWorldX(room), z0 = RoomWorldZ(room);
    PendingStep pending =
        BeginStep(editor_.project, state_.Items, "przesunięcie pomieszczenia", {slot});
    state_.DragX = x;
    state_.DragZ = y;
    room.MapX = x;
    room.MapZ = y;
    // What stands in the room goes with it.
    MoveRoomContents(state_.Items, slot, RoomWorldX(room) - x0, RoomWorldZ(room) - z0);
    CommitStep(state_.History, editor_.project, std::move(pending), dragSerial_, &state_.Items);
    Command([&] { RefreshMapView(); });
}
