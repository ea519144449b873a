#include "room_operations.h"

#include "windows1250.h"

#include "../../images/zolgraph.h"
#include "../../level/memory.h"
#include "../../level/sector_helpers.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

namespace {

constexpr int CellPixels = 10;
constexpr uint8_t GridLineColour = 253;
constexpr uint8_t GridBackgroundColour = 90;

int ThumbnailWidth(const Room& room) {
    return CellPixels * room.Grid.SectorsX + 2;
}

int ThumbnailHeight(const Room& room) {
    return CellPixels * room.Grid.SectorsZ + 2;
}

int ClampSide(int sectors) {
    return std::clamp(sectors, 1, MaxRoomSide);
}

bool ProjectIsFull(Editor& editor) {
    if (editor.project.RoomCount < MaxProjectRooms)
        return false;
    editor.ui.ShowMessage("The project already has " + std::to_string(MaxProjectRooms) +
                          " rooms, the most it can hold!");
    return true;
}

// A sector with no floor data, no box and no neighbours.
LevelSector PlainSector(uint8_t floor, uint8_t ceiling) {
    LevelSector s{};
    s.FloorDataIndex = 0;
    s.BoxIndex = 0xFFFF;
    s.RoomBelow = 255;
    s.Floor = ToGameHeight(floor);
    s.RoomAbove = 255;
    s.Ceiling = ToGameHeight(ceiling);
    return s;
}

} // namespace

MapSector MapToSector(int64_t mapX, int64_t mapZ, int64_t thumbnailHeight) {
    return MapSector{mapX / CellPixels, (970 - mapZ - thumbnailHeight) / CellPixels};
}

int64_t RoomWorldX(const Room& room) {
    return MapToSector(room.MapX, room.MapZ, ThumbnailHeight(room)).X * 1024;
}

int64_t RoomWorldZ(const Room& room) {
    return MapToSector(room.MapX, room.MapZ, ThumbnailHeight(room)).Z * 1024;
}

void BuildThumbnail(Room& room) {
    FreeImage(room.Thumbnail);
    NewGridImage(CellPixels, CellPixels, room.Grid.SectorsZ, room.Grid.SectorsX, GridLineColour,
                 GridBackgroundColour, room.Thumbnail);
}

std::unique_ptr<Project> NewProject() {
    void* memory = ::operator new(sizeof(Project));
    Prefault(memory, sizeof(Project));
    return std::unique_ptr<Project>(new (memory) Project());
}

void ClearProject(Editor& editor) {
    Project& project = editor.project;
    for (int i = 0; i < project.RoomCount && i < MaxProjectRooms; ++i)
        FreeImage(project.Rooms[i].Thumbnail);
    editor.ui.RoomListClear();
    editor.ui.SetCaption("Quillan's Vorandel ");
    project.RoomCount = 0;
    std::memset(static_cast<void*>(&project), 0, sizeof(Project));
    project.CurrentRoom = 1;
    editor.state.ProjectPath.clear();
    editor.state.DragX = -1;
    editor.state.DragZ = -1;
}

void InitRoomSectors(Editor& editor, int sectorsZ, int sectorsX) {
    Room& room = editor.project.Current();
    room.Grid.SectorsZ = static_cast<uint16_t>(ClampSide(sectorsZ));
    room.Grid.SectorsX = static_cast<uint16_t>(ClampSide(sectorsX));
    const int sz = room.Grid.SectorsZ;
    const int sx = room.Grid.SectorsX;

    const LevelSector inner = PlainSector(room.DefaultFloor, room.DefaultCeiling);
    const int32_t* t = room.DefaultTextures;
    for (int i = 0; i < sz * sx; ++i) {
        room.Grid.Sectors[i] = inner;
        RoomSector& r = room.RoomSectors[i];
        r.FloorShape = 1;
        r.CeilingShape = 1;
        // The defaults run front, back, left, right, top; the sector keeps the
        // surface between back and left.
        r.FloorTextures[TexFront] = t[0];
        r.FloorTextures[TexBack] = t[1];
        r.FloorTextures[TexLeft] = t[2];
        r.FloorTextures[TexRight] = t[3];
        r.FloorTextures[TexSurface] = t[4];
        r.CeilingTextures[TexFront] = t[5];
        r.CeilingTextures[TexBack] = t[6];
        r.CeilingTextures[TexLeft] = t[7];
        r.CeilingTextures[TexRight] = t[8];
        r.CeilingTextures[TexSurface] = t[9];
        std::memset(r.FloorLights, room.RoomLight, sizeof r.FloorLights);
        std::memset(r.CeilingLights, room.RoomLight, sizeof r.CeilingLights);
    }

    // The border ring is solid wall: its floor stands at ceiling height.
    const LevelSector wall = PlainSector(room.DefaultCeiling, room.DefaultCeiling);
    FillSectorRun(room.Grid, wall, 1, 1, sx, 1);
    FillSectorRun(room.Grid, wall, 1, 1, 1, sz);
    FillSectorRun(room.Grid, wall, 1, sz, sx, sz);
    FillSectorRun(room.Grid, wall, sx, 1, sx, sz);
}

void NewRoom(Editor& editor) {
    Project& project = editor.project;
    EditorState& state = editor.state;
    WindowServices& ui = editor.ui;
    if (ProjectIsFull(editor))
        return;

    RoomDialogValues proposed = ui.RoomDialog();
    proposed.Name = "Room #" + std::to_string(project.RoomCount + 1);
    ui.SetRoomDialog(proposed);
    if (!ui.ShowRoomPropertiesDialog())
        return;
    const RoomDialogValues v = ui.RoomDialog();
    const int length = ClampSide(v.Length);
    const int width = ClampSide(v.Width);

    if (project.RoomCount > 0)
        ui.MergeRoomIntoMap(project.Current());

    ++project.RoomCount;
    Room& room = project.Rooms[project.RoomCount - 1];
    // A slot freed by DeleteLastRoom still holds the deleted room's sectors
    // and portal views; a new room starts from nothing.
    std::memset(static_cast<void*>(&room), 0, sizeof(Room));
    room.Grid.SectorsZ = static_cast<uint16_t>(length);
    room.Grid.SectorsX = static_cast<uint16_t>(width);
    BuildThumbnail(room);
    project.CurrentRoom = project.RoomCount;

    if (state.DragX < 0 && state.DragZ < 0) {
        state.DragX = 0;
        state.DragZ = ui.MapHeight() - ThumbnailHeight(room);
    } else {
        state.DragX += CellPixels;
        state.DragZ += CellPixels;
    }
    room.MapX = state.DragX;
    room.MapZ = state.DragZ;

    CopyDialogValues(room, v);
    InitRoomSectors(editor, length, width);

    ui.RoomListAppend(v.Name);
    ui.RoomListSelect(project.RoomCount - 1);
    ui.RefreshMapView();
}

void CopyDialogValues(Room& room, const RoomDialogValues& v) {
    SetProjectText(room.Name, v.Name);
    room.DefaultFloor = static_cast<uint8_t>(v.DefaultFloor);
    room.DefaultCeiling = static_cast<uint8_t>(v.DefaultCeiling);
    room.ItemLight = v.ItemLight;
    room.RoomLight = static_cast<uint8_t>(v.RoomLight);
    room.Water = v.Water ? 1 : 0;
    room.WindRain = v.WindRain ? 1 : 0;
    room.Swamp = v.Swamp ? 1 : 0;
    room.Sky = v.Sky ? 1 : 0;
    for (int i = 0; i < 10; ++i)
        room.DefaultTextures[i] = v.Textures[i] - 1;
}

void CloneRoom(Editor& editor) {
    Project& project = editor.project;
    if (project.RoomCount == 0) {
        editor.ui.ShowMessage("There is no room to clone!");
        return;
    }
    if (ProjectIsFull(editor))
        return;

    const Room& source = project.Current();
    Room& copy = project.Rooms[project.RoomCount];
    ++project.RoomCount;
    // The whole record: name, defaults, flags, sectors, grid and portal views.
    // The copy gets a thumbnail of its own.
    copy = source;
    copy.Thumbnail = IndexedImage{};
    BuildThumbnail(copy);
    copy.MapX = source.MapX + CellPixels;
    copy.MapZ = source.MapZ + CellPixels;

    editor.ui.RoomListAppend(ProjectText(copy.Name));
    editor.ui.RedrawMap();
}

void DeleteLastRoom(Editor& editor) {
    Project& project = editor.project;
    if (project.RoomCount <= 1)
        return;
    FreeImage(project.Rooms[project.RoomCount - 1].Thumbnail);
    editor.ui.RoomListRemoveLast();
    --project.RoomCount;
    project.CurrentRoom = project.RoomCount;
    editor.state.DragX = project.Current().MapX;
    editor.state.DragZ = project.Current().MapZ;
    editor.ui.RedrawMap();
    editor.ui.RoomListSelect(project.RoomCount - 1);
}

int RoomAtPoint(const Project& project, int x, int z) {
    for (int i = 0; i < project.RoomCount && i < MaxProjectRooms; ++i) {
        const Room& room = project.Rooms[i];
        if (room.MapX <= x && x <= room.MapX + ThumbnailWidth(room) && room.MapZ <= z &&
            z <= room.MapZ + ThumbnailHeight(room))
            return i + 1;
    }
    return 0;
}
