/*
 * Makes the warned room current before anything else, because the drag position and the check of
 * the sector are read from project.Current().
 */
#include "warning_place.h"

#include "project.h"

bool GoToWarningPlace(Editor& editor, const WarningPlace& place) {
    Project& project = editor.project;
    if (place.Room < 0 || place.Room >= project.RoomCount)
        return false;
    // The place counts rooms from 0 and CurrentRoom from 1, so room 0 is stored as 1.
    project.CurrentRoom = static_cast<uint8_t>(place.Room + 1);
    editor.state.DragX = project.Current().MapX;
    editor.state.DragZ = project.Current().MapZ;
    editor.ui.RoomListSelect(place.Room);
    editor.ui.RedrawMap();
    // A sector outside the room (it was made smaller since) opens the room
    // as a whole.
    const bool sectorInRoom = place.SectorX >= 1 && place.SectorZ >= 1 &&
                              place.SectorX <= project.Current().Grid.SectorsX &&
                              place.SectorZ <= project.Current().Grid.SectorsZ;
    if (sectorInRoom)
        editor.ui.OpenRoomEditor(place.SectorX, place.SectorZ);
    else
        editor.ui.OpenRoomEditor(0, 0);
    return true;
}
