/*
 * Turns pointer positions on the room map into room moves and settles the drag at its end.
 * DraggedPosition works out a clamped map position and MoveDraggedRoom applies it as an undo step;
 * a finished drag can then go through MoveJoinedRoomsAlong or TakeBackDrag. The MapDrag record
 * ties these together: its start position lets the layout at the press be rebuilt after the room
 * has moved, and its merge key marks the steps as one drag. Moves go through PlaceRoom, so a room
 * and its contents shift together.
 */
#include "map_drag.h"

#include "items_rooms.h"
#include "room_doorways.h"
#include "undo_history.h"

#include <algorithm>

namespace {

constexpr int CellPixels = 10;
const char* const MoveText = "przesunięcie pomieszczenia";

// Rounds down below zero too: -3 by 10 gives -1, where plain division gives 0. Without this the
// cells on both sides of zero would merge into one. The divisor must be positive.
int FloorDiv(int value, int by) {
    return value >= 0 ? value / by : -((-value + by - 1) / by);
}

// Both edges count as inside: a room 3 sectors wide at MapX 100 takes x from 100 to 132.
bool Contains(const Room& room, int x, int z) {
    return room.MapX <= x && x <= room.MapX + int(room.Grid.SectorsX) * CellPixels + 2 &&
           room.MapZ <= z && z <= room.MapZ + int(room.Grid.SectorsZ) * CellPixels + 2;
}

// The corners with the dragged room where it was pressed.
std::vector<MapSector> CornersAtPress(const Project& project, const MapDrag& drag) {
    std::vector<MapSector> corners = RoomCorners(project);
    if (drag.Slot >= 0 && drag.Slot < int(corners.size()))
        corners[std::size_t(drag.Slot)] =
            RoomSectorAt(project.Rooms[drag.Slot], drag.StartX, drag.StartZ);
    return corners;
}

// Puts the room at the map position with its items, cameras, lights and
// statics.
void PlaceRoom(ItemsDocument& items, Room& room, int slot, MapPosition to) {
    // The old world corner has to be read before MapX and MapZ change, since the contents move by
    // the difference between the two corners.
    const int64_t x0 = RoomWorldX(room), z0 = RoomWorldZ(room);
    room.MapX = to.X;
    room.MapZ = to.Z;
    MoveRoomContents(items, slot, RoomWorldX(room) - x0, RoomWorldZ(room) - z0);
}

void FollowCurrentRoom(Editor& editor) {
    editor.state.DragX = editor.project.Current().MapX;
    editor.state.DragZ = editor.project.Current().MapZ;
}

} // namespace

int RoomToGrab(const Project& project, int x, int z) {
    // The range test comes first because Current() indexes Rooms with CurrentRoom - 1.
    if (project.RoomCount > 0 && project.CurrentRoom >= 1 &&
        project.CurrentRoom <= project.RoomCount && Contains(project.Current(), x, z))
        return project.CurrentRoom;
    return RoomAtPoint(project, x, z);
}

MapPosition DraggedPosition(const Project& project, const MapDrag& drag, int x, int z,
                            int mapPixels) {
    const Room& room = project.Rooms[drag.Slot];
    if (drag.ByCorner)
        return ClampedMapPosition(room, x / CellPixels * CellPixels, z / CellPixels * CellPixels,
                                  mapPixels);
    // Counts grid lines crossed, not pixels travelled: pressed at 47 and now at 52 gives 5 - 4 = 1
    // cell, a move of 10 pixels.
    const int dx = (FloorDiv(x, CellPixels) - FloorDiv(drag.PressX, CellPixels)) * CellPixels;
    const int dz = (FloorDiv(z, CellPixels) - FloorDiv(drag.PressZ, CellPixels)) * CellPixels;
    return ClampedMapPosition(room, drag.StartX + dx, drag.StartZ + dz, mapPixels);
}

void MoveDraggedRoom(Editor& editor, const MapDrag& drag, MapPosition to) {
    Project& project = editor.project;
    // Begun while the room still stands at its old place, so it must stay ahead of PlaceRoom.
    PendingStep pending = BeginStep(project, editor.state.Items, MoveText, {drag.Slot});
    PlaceRoom(editor.state.Items, project.Rooms[drag.Slot], drag.Slot, to);
    CommitStep(editor.state.History, project, std::move(pending), drag.MergeKey,
               &editor.state.Items);
    FollowCurrentRoom(editor);
}

std::vector<int> RoomsTornByDrag(const Project& project, const MapDrag& drag) {
    if (drag.Slot < 0 || drag.Slot >= project.RoomCount)
        return {};
    return RoomsTornFrom(TornDoorways(project, CornersAtPress(project, drag), RoomCorners(project)),
                         {drag.Slot});
}

void MoveJoinedRoomsAlong(Editor& editor, const MapDrag& drag, int mapPixels) {
    Project& project = editor.project;
    // The dragged room has already moved, so joints are looked up in the layout at the press.
    const std::vector<int> joined = JoinedRooms(project, CornersAtPress(project, drag), drag.Slot);
    // Where each room starts from: the dragged one from where it was pressed.
    const auto start = [&](int slot) {
        const Room& room = project.Rooms[slot];
        return slot == drag.Slot ? MapPosition{drag.StartX, drag.StartZ}
                                 : MapPosition{room.MapX, room.MapZ};
    };
    int dx = project.Rooms[drag.Slot].MapX - drag.StartX;
    int dz = project.Rooms[drag.Slot].MapZ - drag.StartZ;
    // The whole group stays on the map: each room may shorten the distance.
    for (int slot : joined) {
        const MapPosition from = start(slot);
        const MapPosition to =
            ClampedMapPosition(project.Rooms[slot], from.X + dx, from.Z + dz, mapPixels);
        // The shortened distance carries over to the next room. With dx 50, a room starting at 900
        // but clamped to 930 leaves 30 for the whole group, so placing waits until this loop has
        // ended.
        dx = to.X - from.X;
        dz = to.Z - from.Z;
    }
    PendingStep pending = BeginStep(project, editor.state.Items, MoveText, joined);
    for (int slot : joined) {
        const MapPosition from = start(slot);
        PlaceRoom(editor.state.Items, project.Rooms[slot], slot, {from.X + dx, from.Z + dz});
    }
    UndoHistory& history = editor.state.History;
    // Steps.back() is touched only after a successful commit; the step began with the text for a
    // single room.
    if (CommitStep(history, project, std::move(pending), drag.MergeKey, &editor.state.Items) &&
        joined.size() > 1)
        history.Steps.back().Text = "przesunięcie połączonych pomieszczeń";
    FollowCurrentRoom(editor);
}

void TakeBackDrag(Editor& editor, const MapDrag& drag) {
    UndoHistory& history = editor.state.History;
    // The last step may be undone only if it carries this drag's key and nothing after it or
    // including it is already undone.
    const bool dragIsLast = drag.MergeKey != 0 && !history.Steps.empty() &&
                            history.Done == history.Steps.size() &&
                            history.Steps.back().MergeKey == drag.MergeKey;
    if (dragIsLast) {
        UndoProjectStep(history, editor.project, &editor.state.Items);
        // Dropped after the undo, so the drag cannot be redone.
        history.Steps.pop_back();
    } else {
        MoveDraggedRoom(editor, drag, {drag.StartX, drag.StartZ});
    }
    FollowCurrentRoom(editor);
}
