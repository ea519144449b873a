#include "room_operations.h"

#include "flip_rooms.h"
#include "items_project.h"
#include "items_rooms.h"
#include "items_triggers.h"

#include "windows1250.h"

#include "../../images/zolgraph.h"
#include "../../level/memory.h"
#include "../../level/sector_helpers.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <sys/mman.h>
#include <string>
#include <type_traits>
#include <unistd.h>
#include <vector>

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
    editor.ui.ShowMessage("Projekt ma już " + std::to_string(MaxProjectRooms) +
                          " pomieszczeń, więcej nie pomieści!");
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

MapSector RoomSectorAt(const Room& room, int64_t mapX, int64_t mapZ) {
    return MapToSector(mapX, mapZ, ThumbnailHeight(room));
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

// Mapped straight from the system rather than taken from the heap: a console
// run keeps a large heap of its own, from which calloc must clear the 9 MB by
// hand, while fresh mapped pages are zero and stay untouched until used.
// Aligned to and backed by large pages where the system allows: loading 80
// rooms touches some 5 MB of it, which in small pages is over a thousand
// faults (a fifth of a build), in large ones three.
void* Project::operator new(std::size_t bytes) {
    constexpr std::size_t Large = std::size_t(2) << 20;
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t length = (bytes + page - 1) / page * page;
    void* mapped = ::mmap(nullptr, length + Large, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    // Give back the stretches before and after the first 2 MB boundary.
    char* const start = static_cast<char*>(mapped);
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    char* const memory = start + ((Large - address % Large) % Large);
    if (memory > start)
        ::munmap(start, std::size_t(memory - start));
    const std::size_t after = std::size_t(start + length + Large - (memory + length));
    if (after > 0)
        ::munmap(memory + length, after);
    PreferLargePages(memory, length);
    return memory;
}

void Project::operator delete(void* memory, std::size_t bytes) noexcept {
    ::munmap(memory, bytes);
}

static_assert(std::is_trivially_default_constructible_v<Project>,
              "NewProject relies on default-initialisation leaving the mapped zeros alone");

std::unique_ptr<Project> NewProject() {
    return std::unique_ptr<Project>(new Project);
}

void ReleaseProject(Editor& editor) {
    Project& project = editor.project;
    for (int i = 0; i < project.RoomCount && i < MaxProjectRooms; ++i)
        FreeImage(project.Rooms[i].Thumbnail);
    editor.ui.RoomListClear();
    editor.ui.SetCaption("Quillan's Vorandel ");
    editor.state.ProjectPath.clear();
    editor.state.DragX = -1;
    editor.state.DragZ = -1;
    ClearHistory(editor.state.History);
    ResetItemsDocument(editor);
}

void ClearProject(Editor& editor) {
    Project& project = editor.project;
    const std::size_t used = std::min<std::size_t>(project.RoomCount, MaxProjectRooms);
    ReleaseProject(editor);
    // The slots past the rooms in use are zero already.
    std::memset(static_cast<void*>(&project), 0, offsetof(Project, Rooms) + used * sizeof(Room));
    project.CurrentRoom = 1;
}

void InitRoomSectors(Editor& editor, int sectorsZ, int sectorsX) {
    FillRoomSectors(editor.project.Current(), sectorsZ, sectorsX);
}

bool RoomHasEditedSectors(const Room& room) {
    auto fresh = std::make_unique<Room>(room);
    fresh->Thumbnail = IndexedImage{};
    FillRoomSectors(*fresh, room.Grid.SectorsZ, room.Grid.SectorsX);
    const std::size_t used = std::size_t{room.Grid.SectorsZ} * room.Grid.SectorsX;
    return std::memcmp(fresh->RoomSectors, room.RoomSectors, used * sizeof(RoomSector)) != 0 ||
           std::memcmp(fresh->Grid.Sectors, room.Grid.Sectors, used * sizeof(LevelSector)) != 0;
}

void FillRoomSectors(Room& room, int sectorsZ, int sectorsX) {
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

    PendingStep pending =
        BeginStep(project, state.Items, "dodanie pomieszczenia", {project.RoomCount});
    const int previous = project.RoomCount > 0 ? project.CurrentRoom : 0;
    ++project.RoomCount;
    Room& room = project.Rooms[project.RoomCount - 1];
    // A new room starts from nothing, whatever the slot held.
    std::memset(static_cast<void*>(&room), 0, sizeof(Room));
    room.Grid.SectorsZ = static_cast<uint16_t>(length);
    room.Grid.SectorsX = static_cast<uint16_t>(width);
    BuildThumbnail(room);
    project.CurrentRoom = project.RoomCount;

    if (previous == 0) {
        // The first room goes to the map's bottom-left corner.
        room.MapX = 0;
        room.MapZ = ui.MapHeight() - ThumbnailHeight(room);
    } else {
        PlaceNextTo(project, project.RoomCount - 1, project.Rooms[previous - 1], ui.MapHeight());
    }
    state.DragX = room.MapX;
    state.DragZ = room.MapZ;

    CopyDialogValues(room, v);
    InitRoomSectors(editor, length, width);

    if (previous == 0)
        PlaceWaitingLara(state.Items, room);

    // The list shows the name as stored, so it never says more than the room holds.
    ui.RoomListAppend(ProjectText(room.Name));
    ui.RoomListSelect(project.RoomCount - 1);
    ui.RefreshMapView();
    CommitStep(state.History, project, std::move(pending), 0, &state.Items);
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
        editor.ui.ShowMessage("Brak pomieszczeń do sklonowania!");
        return;
    }
    if (ProjectIsFull(editor))
        return;

    PendingStep pending = BeginStep(project, editor.state.Items, "sklonowanie pomieszczenia",
                                    {project.RoomCount});
    const Room& source = project.Current();
    Room& copy = project.Rooms[project.RoomCount];
    ++project.RoomCount;
    // The whole record: name, defaults, flags, sectors, grid and portal views.
    // The copy gets a thumbnail of its own.
    copy = source;
    copy.Thumbnail = IndexedImage{};
    // A copy of a partner is a room of its own: a base has one partner.
    copy.FlipBase = 0;
    copy.FlipSlot = 0;
    BuildThumbnail(copy);
    PlaceNextTo(project, project.RoomCount - 1, source, editor.ui.MapHeight());
    SetShortString(copy.Name, CloneName(project, ToStdString(source.Name)));
    // What stands in the room and what its sectors do come along.
    const RoomArea from = AreaOfRoom(source), to = AreaOfRoom(copy);
    CloneRoomContents(editor.state.Items, project.CurrentRoom - 1, project.RoomCount - 1,
                      to.X0 - from.X0, to.Z0 - from.Z0);

    editor.ui.RoomListAppend(ProjectText(copy.Name));
    editor.ui.RedrawMap();
    CommitStep(editor.state.History, project, std::move(pending), 0, &editor.state.Items);
}

namespace {

// Asks before room `slot` (0-based) goes with what it holds; false when
// the answer was no.
bool ConfirmContentsGo(Editor& editor, int slot) {
    const ThingCounts contents = CountsInRoom(editor.state.Items, slot);
    const std::size_t actions = ActionsNamingItemsOfRoom(editor.state.Items, slot);
    return contents.Total() == 0 ||
           editor.ui.AskYesNo(
               "Razem z pomieszczeniem nr " + std::to_string(slot + 1) + " zostaną usunięte " +
               DescribeCounts(contents) +
               (actions > 0 ? "; wyzwalacze stracą akcje dotyczące jego obiektów (" +
                                  std::to_string(actions) + ")"
                            : std::string()) +
               ". Usunąć?");
}

void RemoveLastSlot(Editor& editor) {
    Project& project = editor.project;
    DeleteRoomContents(editor.state.Items, project.RoomCount - 1);
    FreeImage(project.Rooms[project.RoomCount - 1].Thumbnail);
    // A slot out of use is zero bytes (see Project).
    std::memset(static_cast<void*>(&project.Rooms[project.RoomCount - 1]), 0, sizeof(Room));
    editor.ui.RoomListRemoveLast();
    --project.RoomCount;
}

} // namespace

void DeleteLastRoom(Editor& editor) {
    Project& project = editor.project;
    if (project.RoomCount <= 1)
        return;
    const Room& last = project.Rooms[project.RoomCount - 1];
    // A flip partner's question says what becomes of its base.
    const int going = last.FlipBase ? AskFlipDelete(editor, project.RoomCount)
                      : editor.ui.AskYesNo("Usunąć pomieszczenie nr " +
                                           std::to_string(project.RoomCount) + " \"" +
                                           ProjectText(last.Name) + "\"?")
                          ? 1
                          : 0;
    if (going == 0 || (going == 2 && project.RoomCount <= 2))
        return;
    const int slot = project.RoomCount - 1;
    for (int s = slot; s > slot - going; --s)
        if (!ConfirmContentsGo(editor, s))
            return;
    std::vector<int> slots;
    for (int s = slot; s > slot - going; --s)
        slots.push_back(s);
    PendingStep pending =
        BeginStep(project, editor.state.Items, "usunięcie pomieszczenia", slots);
    for (int i = 0; i < going; ++i)
        RemoveLastSlot(editor);
    project.CurrentRoom = project.RoomCount;
    editor.state.DragX = project.Current().MapX;
    editor.state.DragZ = project.Current().MapZ;
    editor.ui.RedrawMap();
    editor.ui.RoomListSelect(project.RoomCount - 1);
    CommitStep(editor.state.History, project, std::move(pending), 0, &editor.state.Items);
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

namespace {

// The room's cells, in map pixels: [X, X + W) x [Z, Z + H).
struct CellRect {
    int X, Z, W, H;
};

CellRect Cells(const Room& room, int x, int z) {
    return CellRect{x, z, CellPixels * room.Grid.SectorsX, CellPixels * room.Grid.SectorsZ};
}

bool Overlap(const CellRect& a, const CellRect& b) {
    return a.X < b.X + b.W && b.X < a.X + a.W && a.Z < b.Z + b.H && b.Z < a.Z + a.H;
}

} // namespace

MapPosition ClampedMapPosition(const Room& room, int x, int z, int mapPixels) {
    // The thumbnail's last grid line lies on the map's last pixel at most.
    const int cells = mapPixels - 2;
    return MapPosition{std::clamp(x, 0, std::max(0, cells - CellPixels * room.Grid.SectorsX)),
                       std::clamp(z, 0, std::max(0, cells - CellPixels * room.Grid.SectorsZ))};
}

void PlaceNextTo(Project& project, int slot, const Room& beside, int mapPixels) {
    Room& room = project.Rooms[slot];
    const CellRect near = Cells(beside, beside.MapX, beside.MapZ);
    const int w = CellPixels * room.Grid.SectorsX;
    const int h = CellPixels * room.Grid.SectorsZ;
    const int cells = mapPixels - 2;
    // The four places that share an edge with the room beside it, aligned
    // with its top-left corner, in reading order: above, left, right, below.
    const MapPosition places[4] = {{near.X, near.Z - h},
                                   {near.X - w, near.Z},
                                   {near.X + near.W, near.Z},
                                   {near.X, near.Z + near.H}};
    for (const MapPosition& p : places) {
        if (p.X < 0 || p.Z < 0 || p.X + w > cells || p.Z + h > cells)
            continue;
        const CellRect wanted = Cells(room, p.X, p.Z);
        bool free = true;
        for (int i = 0; i < project.RoomCount && free; ++i) {
            const Room& other = project.Rooms[i];
            free = i == slot || !Overlap(wanted, Cells(other, other.MapX, other.MapZ));
        }
        if (free) {
            room.MapX = p.X;
            room.MapZ = p.Z;
            return;
        }
    }
    const MapPosition centre = ClampedMapPosition(
        room, (cells - w) / 2 / CellPixels * CellPixels, (cells - h) / 2 / CellPixels * CellPixels,
        mapPixels);
    room.MapX = centre.X;
    room.MapZ = centre.Z;
}

std::string CloneName(const Project& project, const std::string& sourceName) {
    constexpr std::size_t capacity = sizeof(Room::Name.Chars);
    // "Hall 3" clones as "Hall 4", not "Hall 3 2".
    std::string base = sourceName;
    const std::size_t digits = base.find_last_not_of("0123456789");
    if (digits != std::string::npos && digits + 1 < base.size() && base[digits] == ' ')
        base.erase(digits);
    for (int n = 2;; ++n) {
        const std::string suffix = " " + std::to_string(n);
        // One byte per character: any cut is between characters.
        const std::string name = base.substr(0, capacity - suffix.size()) + suffix;
        bool used = false;
        for (int i = 0; i < project.RoomCount && !used; ++i)
            used = ToStdString(project.Rooms[i].Name) == name;
        if (!used)
            return name;
    }
}
