/*
 * Draws the room map and lets the mouse select and drag rooms on it. The picture has two layers:
 * mapGrid_ holds the grid and the shown rooms except the current one, and mapView_ is a copy of it
 * with the current room's thumbnail added at DragX and DragZ. A drag step therefore recopies the
 * grid and draws one thumbnail, while a change of current room or flip state needs RedrawMap. A
 * press fills drag_, moves pass it to MoveDraggedRoom, and FinishDrag asks what to do when the new
 * place tears rooms apart.
 */
#include "editor1.h"

#include "../images/zolgraph.h"
#include "../images/zolgraph_qt.h"
#include "map_picture.h"
#include "model/flip_rooms.h"
#include "model/items_rooms.h"
#include "model/map_drag.h"
#include "model/project_global.h"
#include "model/room_doorways.h"
#include "model/room_operations.h"
#include "model/room_overlaps.h"
#include "model/undo_commands.h"
#include "model/windows1250.h"

#include <QCursor>
#include <QLabel>
#include <QStatusBar>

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
    // Starts from a fresh copy of the grid, since drawing onto the old view would leave the
    // thumbnail at its former place as well.
    CopyImage(mapGrid_, mapView_);
    BlitXor(editor_.project.Current().Thumbnail, mapView_, state_.DragX, state_.DragZ);
    RefreshBitmap(mapView_, bitmap_);
    image1_->SetBitmap(&bitmap_);
    MarkRoomsOnMap();
    ShowPosition();
    image1_->repaint();
}

// Repaints only the part of the map that changed. A 40 by 40 thumbnail moved from (100, 100) to
// (110, 100) gives a united rectangle of 50 by 40 at (100, 100), which covers both the place left
// and the place taken.
void TForm1::RefreshDraggedRoom(const QRect& before) {
    CopyImage(mapGrid_, mapView_);
    const IndexedImage& thumbnail = editor_.project.Current().Thumbnail;
    BlitXor(thumbnail, mapView_, state_.DragX, state_.DragZ);
    RefreshBitmap(mapView_, bitmap_);
    const QRect after(state_.DragX, state_.DragZ, int(thumbnail.Width), int(thumbnail.Height));
    image1_->ShowChanges(before | after, RoomMarks());
    ShowPosition();
}

void TForm1::MarkRoomsOnMap() {
    image1_->SetRoomMarks(RoomMarks());
}

std::vector<MapRoomMark> TForm1::RoomMarks() const {
    const Project& project = editor_.project;
    std::vector<MapRoomMark> marks;
    marks.reserve(project.RoomCount);
    // The current room overlaps where it is being dragged.
    const bool dragged = state_.DragX >= 0 && state_.DragZ >= 0;
    // Negative drag coordinates mean that the current room has no place on the map. Index -1 is
    // passed then, so no room is taken as moved.
    const std::vector<bool> overlapping = RoomsThatOverlap(
        project, {dragged ? project.CurrentRoom - 1 : -1, state_.DragX, state_.DragZ});
    // The number n counts from 1 like CurrentRoom, while Rooms and overlapping are indexed from 0.
    // Rooms hidden by the flip state get no mark, so a mark's position in the result is not its
    // room number.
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
    return marks;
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
    // The number counts from 1 and must belong to a room of the project; 255 is the largest that
    // fits the uint8_t. The drag position is set before RedrawMap, which draws the room there, and
    // room 1 selects list row 0.
    project.CurrentRoom = static_cast<uint8_t>(n);
    state_.DragX = project.Current().MapX;
    state_.DragZ = project.Current().MapZ;
    RedrawMap();
    RoomListSelect(n - 1);
}

void TForm1::MergeRoomIntoMap(const Room& room) {
    // Uses the stored MapX and MapZ, not the drag position, which belongs to the current room. The
    // result stays in mapGrid_ until RedrawMap draws the grid anew.
    BlitXor(room.Thumbnail, mapGrid_, room.MapX, room.MapZ);
    BlitAnd(room.Thumbnail, mapGrid_, room.MapX, room.MapZ);
}

int TForm1::MapHeight() {
    return static_cast<int>(mapGrid_.Height);
}

void TForm1::Image1MouseDown(QPoint position, Qt::MouseButtons buttons) {
    Command([&] {
        if (buttons & Qt::LeftButton) {
            FinishDrag(); // a press while one is under way: its release was lost
            const int n = RoomToGrab(editor_.project, position.x(), position.y());
            if (n != 0) {
                // The room pressed becomes current and is grabbed where pressed.
                if (n != editor_.project.CurrentRoom)
                    MakeRoomCurrent(n);
                const Room& room = editor_.project.Rooms[n - 1];
                // Records the room as an index from 0, together with its place and the pointer's
                // place at the press. DraggedPosition gets these along with the new pointer
                // position.
                drag_ = {n - 1, room.MapX, room.MapZ, position.x(), position.y(), false, 0};
                // Each grab takes a new number, so the moves of one drag share a key while two
                // drags of the same room have different ones.
                drag_.MergeKey = ++dragSerial_;
                dragging_ = true;
            } else if (state_.DragX >= 0 && state_.DragZ >= 0) {
                // Empty map: the current room is dragged by its top-left corner.
                QCursor::setPos(image1_->mapToGlobal(QPoint(state_.DragX, state_.DragZ)));
                // The pointer has just been put on the corner, so the corner can serve as both the
                // room's place and the pointer's.
                GrabCurrentByCorner();
            }
        }
        if (buttons & Qt::RightButton) {
            const int n = RoomAtPoint(editor_.project, position.x(), position.y());
            if (n != 0) {
                // The right button only selects, without a grab. Of a flip pair it takes the room
                // that the present state shows.
                MakeRoomCurrent(RoomInState(editor_.project, n, state_.ShowFlipped));
            }
        }
    });
}

void TForm1::Image1MouseMove(QPoint position, Qt::MouseButtons buttons) {
    // The flag holds for one event: it is cleared here and the next move counts again.
    if (state_.IgnoreNextMove) {
        state_.IgnoreNextMove = false;
        return;
    }
    if (!image1_->HasBitmap() || !(buttons & Qt::LeftButton)) {
        FinishDrag(); // the release went elsewhere
        return;
    }
    if (editor_.project.RoomCount == 0)
        return;
    if (!dragging_)
        GrabCurrentByCorner(); // the button came down off the map
    const IndexedImage& thumbnail = editor_.project.Current().Thumbnail;
    // Taken before MoveDraggedRoom, because RefreshDraggedRoom reads the new place from DragX and
    // DragZ and needs the old one handed in.
    const QRect before(state_.DragX, state_.DragZ, int(thumbnail.Width), int(thumbnail.Height));
    MoveDraggedRoom(editor_, drag_,
                    DraggedPosition(editor_.project, drag_, position.x(), position.y(), MapHeight()));
    // Going through Command also refreshes the title and the undo entries while the room is still
    // moving.
    Command([&] { RefreshDraggedRoom(before); });
    ShowTearWhileDragging();
}

void TForm1::ShowTearWhileDragging() {
    // Said while the room is still held, so that the question at the end is
    // no surprise.
    const std::vector<int> torn = RoomsTornByDrag(editor_.project, drag_);
    if (!torn.empty()) {
        statusBar()->showMessage(
            QString::fromStdString(TearStatement("Upuszczenie tutaj", torn)));
        // Remembers that a tear was announced, so that the status bar is not cleared of other
        // messages when there was none.
        tearShown_ = true;
    } else if (tearShown_) {
        statusBar()->clearMessage();
        tearShown_ = false;
    }
}

void TForm1::GrabCurrentByCorner() {
    const int x = state_.DragX, z = state_.DragZ;
    // The room's place and the pointer's are the same point here. The true marks a grab by the
    // corner, where Image1MouseDown passes false for a room grabbed where it was pressed.
    drag_ = {editor_.project.CurrentRoom - 1, x, z, x, z, true, ++dragSerial_};
    dragging_ = true;
}

void TForm1::Image1MouseUp(QPoint, Qt::MouseButtons buttons) {
    // The buttons are those still held: letting go of the right one with the left one down does
    // not end the drag.
    if (!(buttons & Qt::LeftButton))
        FinishDrag();
}

void TForm1::FinishDrag() {
    if (!dragging_)
        return;
    // Cleared before the question, because its box runs an event loop and a call that comes back
    // here meanwhile must find no drag to finish. The copy made below is likewise independent of
    // drag_.
    dragging_ = false;
    if (tearShown_) {
        statusBar()->clearMessage();
        tearShown_ = false;
    }
    const MapDrag drag = drag_;
    Command([&] {
        const std::vector<int> torn = RoomsTornByDrag(editor_.project, drag);
        // The moves have already put the room in its new place, so without torn rooms nothing is
        // left to do.
        if (torn.empty())
            return;
        const int answer =
            AskChoice(TearQuestion("Przesunięcie", torn, "przesunąć?"),
                      {"Przesuń", "Przesuń razem z połączonymi"});
        // Answer 0 keeps the new place as it is. Answer 1 moves the joined rooms too, and -1, a
        // cancelled question, takes the drag back; both change places after the last redraw, hence
        // the RedrawMap below.
        if (answer == 0)
            return;
        if (answer == 1)
            MoveJoinedRoomsAlong(editor_, drag, MapHeight());
        else
            TakeBackDrag(editor_, drag);
        RedrawMap();
    });
}
