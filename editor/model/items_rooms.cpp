#include "items_rooms.h"

#include "items_edits.h"
#include "items_project.h"
#include "project.h"

#include <algorithm>

namespace {

bool Inside(const RoomArea& area, int64_t x, int64_t z) {
    return x >= area.X0 && x < area.X1 && z >= area.Z0 && z < area.Z1;
}

// The nearest point at least half a sector inside the area.
int32_t Clamp(int64_t v, int64_t low, int64_t high) {
    return static_cast<int32_t>(high - low < 1024 ? (low + high) / 2
                                                  : std::clamp(v, low + 512, high - 512));
}

template <typename Thing> void ToEdge(Thing& t, const RoomArea& area) {
    if (Inside(area, t.X, t.Z))
        return;
    t.X = Clamp(t.X, area.X0, area.X1);
    t.Z = Clamp(t.Z, area.Z0, area.Z1);
}

template <typename Thing> void Shift(Thing& t, int64_t dx, int64_t dz) {
    t.X = static_cast<int32_t>(t.X + dx);
    t.Z = static_cast<int32_t>(t.Z + dz);
}

RoomContents* ContentsOf(ItemsDocument& document, int room) {
    return room >= 0 && std::size_t(room) < document.Rooms.size() ? &document.Rooms[room] : nullptr;
}

const RoomContents* ContentsOf(const ItemsDocument& document, int room) {
    return room >= 0 && std::size_t(room) < document.Rooms.size() ? &document.Rooms[room] : nullptr;
}

// Runs `visit` over every positioned thing of the room.
template <typename Document, typename Visit> void EachInRoom(Document& document, int room, Visit visit) {
    for (auto& item : document.Items)
        if (item.Room == room)
            visit(item);
    for (auto& camera : document.Cameras)
        if (camera.Room == room)
            visit(camera);
    if (auto* contents = ContentsOf(document, room)) {
        for (auto& light : contents->Lights)
            visit(light);
        for (auto& mesh : contents->Statics)
            visit(mesh);
    }
}

} // namespace

RoomArea AreaOfRoom(const Room& room) {
    RoomArea area;
    area.X0 = RoomWorldX(room);
    area.Z0 = RoomWorldZ(room);
    area.X1 = area.X0 + int64_t{room.Grid.SectorsX} * 1024;
    area.Z1 = area.Z0 + int64_t{room.Grid.SectorsZ} * 1024;
    return area;
}

void MoveRoomContents(ItemsDocument& document, int room, int64_t dx, int64_t dz) {
    if (dx == 0 && dz == 0)
        return;
    EachInRoom(document, room, [&](auto& t) { Shift(t, dx, dz); });
}

std::size_t CountOutside(const ItemsDocument& document, int room, const RoomArea& area) {
    std::size_t count = 0;
    EachInRoom(document, room, [&](const auto& t) { count += Inside(area, t.X, t.Z) ? 0 : 1; });
    return count;
}

void KeepAtEdge(ItemsDocument& document, int room, const RoomArea& area) {
    EachInRoom(document, room, [&](auto& t) { ToEdge(t, area); });
}

void DeleteOutside(ItemsDocument& document, int room, const RoomArea& area) {
    const auto outside = [&](const auto& t) { return !Inside(area, t.X, t.Z); };
    std::vector<std::size_t> items;
    for (std::size_t i = 0; i < document.Items.size(); ++i)
        if (document.Items[i].Room == room && outside(document.Items[i]))
            items.push_back(i);
    DeleteItems(document, items);
    std::vector<std::size_t> cameras;
    for (std::size_t i = 0; i < document.Cameras.size(); ++i)
        if (document.Cameras[i].Room == room && outside(document.Cameras[i]))
            cameras.push_back(i);
    DeleteCameras(document, cameras);
    if (RoomContents* contents = ContentsOf(document, room)) {
        std::erase_if(contents->Lights, outside);
        std::erase_if(contents->Statics, outside);
    }
}

std::size_t CountInRoom(const ItemsDocument& document, int room) {
    std::size_t count = 0;
    EachInRoom(document, room, [&](const auto&) { ++count; });
    return count;
}

void DeleteRoomContents(ItemsDocument& document, int room) {
    DeleteOutside(document, room, RoomArea{});
    std::erase_if(document.Links, [room](const SectorLink& link) { return link.Room == room + 1; });
    // The file lists lights and statics room by room: the last room's entry goes.
    if (room >= 0 && std::size_t(room) + 1 == document.Rooms.size())
        document.Rooms.pop_back();
}

bool PlaceWaitingLara(ItemsDocument& document, const Room& firstRoom) {
    if (document.Items.size() != 1 || !(document.Items[0] == PlacedItem{}))
        return false;
    document.Items[0] = StartItem(firstRoom, 0);
    return true;
}

void FollowResizedRoom(Editor& editor, int slot, const RoomArea& before) {
    ItemsDocument& items = editor.state.Items;
    const RoomArea after = AreaOfRoom(editor.project.Rooms[slot]);
    MoveRoomContents(items, slot, after.X0 - before.X0, after.Z1 - before.Z1);
    const std::size_t outside = CountOutside(items, slot, after);
    if (outside == 0)
        return;
    if (editor.ui.AskYesNo("Po zmianie rozmiaru " + std::to_string(outside) +
                           " obiektów, kamer, świateł lub obiektów statycznych znajdzie się "
                           "poza pomieszczeniem. Tak: przesuń je do krawędzi pomieszczenia. "
                           "Nie: usuń je."))
        KeepAtEdge(items, slot, after);
    else
        DeleteOutside(items, slot, after);
}
