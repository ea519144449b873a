#include "room_properties.h"

#include "model/items_rooms.h"
#include "model/project.h"
#include "model/room_doorways.h"
#include "model/room_operations.h"
#include "model/windows1250.h"

#include <algorithm>

void EditRoomProperties(Editor& editor) {
    Project& project = editor.project;
    WindowServices& ui = editor.ui;
    if (project.RoomCount == 0 || project.CurrentRoom < 1 ||
        project.CurrentRoom > project.RoomCount) {
        return;
    }
    Room& room = project.Current();

    RoomDialogValues shown;
    shown.Length = static_cast<int>(room.Thumbnail.Height / 10);
    shown.Width = static_cast<int>(room.Thumbnail.Width / 10);
    shown.Name = ui.RoomListSelectedText();
    shown.DefaultFloor = room.DefaultFloor;
    shown.DefaultCeiling = room.DefaultCeiling;
    shown.ItemLight = room.ItemLight;
    shown.RoomLight = room.RoomLight;
    shown.Water = room.Water != 0;
    shown.WindRain = room.WindRain != 0;
    shown.Swamp = room.Swamp != 0;
    shown.Sky = room.Sky != 0;
    for (int i = 0; i < 10; ++i) {
        shown.Textures[i] = room.DefaultTextures[i] + 1;
    }
    ui.SetRoomDialogRoom(&room);
    ui.SetRoomDialog(shown);
    // The size as the dialog shows it, after its limits: a resize is judged
    // against what the user saw.
    const RoomDialogValues before = ui.RoomDialog();
    const bool confirmed = ui.ShowRoomPropertiesDialog();
    ui.SetRoomDialogRoom(nullptr);
    if (!confirmed) {
        return;
    }
    const RoomDialogValues v = ui.RoomDialog();
    const bool resize = v.Length != before.Length || v.Width != before.Width;
    // A new size lays every sector out afresh: ask before edited ones go.
    bool resizeConfirmed =
        resize && (!RoomHasEditedSectors(room) ||
                   ui.AskYesNo("Pomieszczenie \"" + ProjectText(room.Name) +
                               "\" ma zmienione sektory. Zmiana rozmiaru ustawi wszystkie "
                               "sektory od nowa. Zmienić rozmiar?"));
    // What would fall outside is asked about before anything changes: a
    // cancel keeps the size (the other properties still apply).
    const int slot = project.CurrentRoom - 1;
    // Its sectors laid out afresh close its side of every doorway.
    if (resizeConfirmed) {
        const std::vector<int> joined = RoomsJoinedTo(project, slot);
        resizeConfirmed = joined.empty() ||
                          ui.AskYesNo(TearQuestion("Zmiana rozmiaru", joined, "zmienić rozmiar?"));
    }
    OutsideAnswer outside = OutsideAnswer::KeepAtEdge;
    if (resizeConfirmed) {
        outside = AskAboutResize(editor, slot, std::clamp(v.Width, 1, MaxRoomSide),
                                 std::clamp(v.Length, 1, MaxRoomSide));
        resizeConfirmed = outside != OutsideAnswer::Cancel;
    }
    const int length = resizeConfirmed ? v.Length : before.Length;
    const int width = resizeConfirmed ? v.Width : before.Width;

    const RoomArea areaBefore = AreaOfRoom(room);
    PendingStep pending =
        BeginStep(project, editor.state.Items, "zmiana właściwości pomieszczenia", {slot});
    room.MapX = editor.state.DragX;
    room.MapZ = editor.state.DragZ;
    CopyDialogValues(room, v);
    // The list shows the name as stored, so it never says more than the room holds.
    ui.RoomListSetSelectedText(ProjectText(room.Name));
    if (resizeConfirmed) {
        InitRoomSectors(editor, length, width);
        // A larger room stays on the map.
        const MapPosition on = ClampedMapPosition(room, room.MapX, room.MapZ, ui.MapHeight());
        room.MapX = editor.state.DragX = on.X;
        room.MapZ = editor.state.DragZ = on.Z;
    }
    BuildThumbnail(room);
    FollowResizedRoom(editor, slot, areaBefore, outside);
    ui.RefreshMapView();
    CommitStep(editor.state.History, project, std::move(pending), 0, &editor.state.Items);
}
