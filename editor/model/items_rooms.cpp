/*
 * Makes the items document follow its rooms when they are moved, resized, copied or deleted.
 * Things name their room by a number counted from 0, while sector links count from 1, hence each
 * slot + 1. EachInRoom is the shared walk behind moving, counting and clamping. A resize takes two
 * calls: AskAboutResize while the room still has its old grid, then FollowResizedRoom with the old
 * area and the answer once the room has its new one. Sector functions are taken apart, edited and
 * stored back together, because links and floor data must agree.
 */
#include "items_rooms.h"

#include "items_edits.h"
#include "items_project.h"
#include "items_triggers.h"
#include "project.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// A cheap test on the links alone, made by the callers before the floor data is taken apart with
// SectorFunctionsOf.
bool HasSectorFunctions(const ItemsDocument& document, int slot) {
    return std::any_of(document.Links.begin(), document.Links.end(),
                       [slot](const SectorLink& link) { return link.Room == slot + 1; });
}

// The far edges are outside, so a point on the line between two adjoining rooms belongs to one of
// them: for X from 0 to 4096, 0 is inside and 4096 is not.
bool Inside(const RoomArea& area, int64_t x, int64_t z) {
    return x >= area.X0 && x < area.X1 && z >= area.Z0 && z < area.Z1;
}

// The nearest point at least half a sector inside the area.
int32_t Clamp(int64_t v, int64_t low, int64_t high) {
    // For 0 to 4096, a v of 5000 gives 3584 and -10 gives 512. An area under one sector wide gets
    // its middle, because std::clamp needs a low limit that is not above the high one.
    return static_cast<int32_t>(high - low < 1024 ? (low + high) / 2
                                                  : std::clamp(v, low + 512, high - 512));
}

template <typename Thing> void ToEdge(Thing& t, const RoomArea& area) {
    // Things inside stay exactly where they are, even close to a wall. Once a thing is outside in
    // one direction, both coordinates are clamped: in a 4096 by 4096 area at 0, X 5000 and Z 100
    // become 3584 and 512.
    if (Inside(area, t.X, t.Z))
        return;
    t.X = Clamp(t.X, area.X0, area.X1);
    t.Z = Clamp(t.Z, area.Z0, area.Z1);
}

template <typename Thing> void Shift(Thing& t, int64_t dx, int64_t dz) {
    // The sum is made in 64 bits and then narrowed to 32; the height is not touched.
    t.X = static_cast<int32_t>(t.X + dx);
    t.Z = static_cast<int32_t>(t.Z + dz);
}

RoomContents* ContentsOf(ItemsDocument& document, int room) {
    // Null for a room without an entry: Rooms can be shorter than the project's list of rooms, so
    // callers test the result.
    return room >= 0 && std::size_t(room) < document.Rooms.size() ? &document.Rooms[room] : nullptr;
}

const RoomContents* ContentsOf(const ItemsDocument& document, int room) {
    return room >= 0 && std::size_t(room) < document.Rooms.size() ? &document.Rooms[room] : nullptr;
}

// The cameras that stand in room `slot`, in order. A current's target keeps
// the current's strength where a camera keeps its room: it is in no room, and
// a room's edits never move, copy or delete it.
std::vector<std::size_t> CamerasInRoom(const ItemsDocument& document, int slot) {
    std::vector<std::size_t> in;
    // Taken once for the whole list, as finding the targets means walking the floor data.
    const std::vector<char> sinks = SinkCameraFlags(document);
    for (std::size_t i = 0; i < document.Cameras.size(); ++i)
        if (document.Cameras[i].Room == slot && !sinks[i])
            in.push_back(i);
    return in;
}

// Runs `visit` over every positioned thing of the room.
template <typename Document, typename Visit> void EachInRoom(Document& document, int room, Visit visit) {
    // The visitor may change a thing's place but must not add or remove things, as these loops run
    // over the live lists. A const document picks the const ContentsOf, so counting and changing
    // share this code.
    for (auto& item : document.Items)
        if (item.Room == room)
            visit(item);
    for (std::size_t i : CamerasInRoom(document, room))
        visit(document.Cameras[i]);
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
    // A grid of 10 by 8 sectors spans 10240 by 8192 units.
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
    // The indexes are gathered first and handed over in one call, since deleting one by one would
    // shift those that follow.
    std::vector<std::size_t> items;
    for (std::size_t i = 0; i < document.Items.size(); ++i)
        if (document.Items[i].Room == room && outside(document.Items[i]))
            items.push_back(i);
    DeleteItems(document, items);
    // Listed after the items are gone, so the indexes match the document as DeleteItems left it.
    std::vector<std::size_t> cameras = CamerasInRoom(document, room);
    // Cuts the list down to the cameras to delete: those inside the area are taken off it.
    std::erase_if(cameras, [&](std::size_t i) { return !outside(document.Cameras[i]); });
    DeleteCameras(document, cameras);
    if (RoomContents* contents = ContentsOf(document, room)) {
        std::erase_if(contents->Lights, outside);
        std::erase_if(contents->Statics, outside);
    }
}

std::vector<int> CameraSlots(const ItemsDocument& document, const Project& project) {
    const std::vector<char> sinks = SinkCameraFlags(document);
    // The -1 stays for a target that no floor plan holds.
    std::vector<int> slots(document.Cameras.size(), -1);
    for (std::size_t i = 0; i < document.Cameras.size(); ++i) {
        const LevelCamera& camera = document.Cameras[i];
        if (!sinks[i]) {
            // The record's number is passed on as it is and may name a room the project lacks,
            // which callers must allow for.
            slots[i] = camera.Room;
            continue;
        }
        // Stops at the first match, so where floor plans overlap, as with rooms above each other,
        // the lowest room number wins.
        for (int r = 0; r < project.RoomCount && slots[i] < 0; ++r)
            if (Inside(AreaOfRoom(project.Rooms[r]), camera.X, camera.Z))
                slots[i] = r;
    }
    return slots;
}

std::size_t CountInRoom(const ItemsDocument& document, int room) {
    // Sector links are not part of this count; CountsInRoom has them.
    std::size_t count = 0;
    EachInRoom(document, room, [&](const auto&) { ++count; });
    return count;
}

void DeleteRoomContents(ItemsDocument& document, int room) {
    // The default area runs from 0 to 0 and no point is inside it, so everything in the room
    // counts as outside.
    DeleteOutside(document, room, RoomArea{});
    if (HasSectorFunctions(document, room)) {
        SectorFunctionsDocument functions = SectorFunctionsOf(document);
        DeleteRoomFunctions(functions, static_cast<uint16_t>(room + 1));
        StoreSectorFunctions(document, functions);
    }
    // The file lists lights and statics room by room: the last room's entry goes.
    if (room >= 0 && std::size_t(room) + 1 == document.Rooms.size())
        document.Rooms.pop_back();
}

void CloneRoomContents(ItemsDocument& document, int from, int to, int64_t dx, int64_t dz) {
    // Old index to new index, for the triggers copied at the end.
    std::map<int, int> items, cameras;
    // The count is fixed before the loop because the copies are added to the same list.
    for (std::size_t i = 0, count = document.Items.size(); i < count; ++i) {
        // Taken by value: push_back may move the list's storage and leave a reference dangling.
        PlacedItem item = document.Items[i];
        if (item.Room != from || item.Type == LaraType)
            continue;
        item.Room = static_cast<int16_t>(to);
        Shift(item, dx, dz);
        // The copy lands at the end of the list: with 5 items, the first copy, made of item 2, is
        // noted as 2 to 5.
        items[int(i)] = int(document.Items.size());
        document.Items.push_back(item);
    }
    // The list of indexes is complete before the first copy is added, so copies are not copied
    // again.
    for (std::size_t i : CamerasInRoom(document, from)) {
        LevelCamera camera = document.Cameras[i];
        camera.Room = static_cast<int16_t>(to);
        Shift(camera, dx, dz);
        cameras[int(i)] = int(document.Cameras.size());
        document.Cameras.push_back(camera);
    }
    // std::as_const picks the reading overload. A source with neither lights nor statics leaves
    // the target's entry untouched.
    if (const RoomContents* source = ContentsOf(std::as_const(document), from);
        source && (!source->Lights.empty() || !source->Statics.empty())) {
        // The copy is finished before the target's entry is asked for, so source is no longer
        // needed if the list grows.
        RoomContents copy = *source;
        for (RoomLight& light : copy.Lights)
            Shift(light, dx, dz);
        for (RoomStatic& mesh : copy.Statics)
            Shift(mesh, dx, dz);
        ContentsOfRoom(document, std::size_t(to)) = std::move(copy);
    }
    // Comes last because both maps must be complete by now.
    if (HasSectorFunctions(document, from)) {
        SectorFunctionsDocument functions = SectorFunctionsOf(document);
        CopyRoomFunctions(functions, static_cast<uint16_t>(from + 1), static_cast<uint16_t>(to + 1),
                          items, cameras);
        StoreSectorFunctions(document, functions);
    }
}

bool PlaceWaitingLara(ItemsDocument& document, const Room& firstRoom) {
    // A lone item equal to the default is the mark of waiting. Once she differs from it the test
    // fails, so a later call leaves her where she is.
    if (document.Items.size() != 1 || !(document.Items[0] == PlacedItem{}))
        return false;
    document.Items[0] = StartItem(firstRoom, 0);
    return true;
}

std::string DescribeCounts(const ThingCounts& counts) {
    std::string text;
    const auto add = [&](const char* kind, std::size_t count) {
        // Zero counts are left out, and a comma goes before each kind but the first: 2 items and 1
        // light give "obiekty (2), światła (1)".
        if (count > 0)
            text += (text.empty() ? "" : ", ") + std::string(kind) + " (" + std::to_string(count) + ")";
    };
    add("obiekty", counts.Items);
    add("kamery", counts.Cameras);
    add("światła", counts.Lights);
    add("obiekty statyczne", counts.Statics);
    add("sektory z wyzwalaczami lub funkcjami", counts.Triggers);
    return text;
}

ThingCounts CountsInRoom(const ItemsDocument& document, int slot) {
    ThingCounts counts;
    for (const PlacedItem& item : document.Items)
        counts.Items += item.Room == slot;
    counts.Cameras = CamerasInRoom(document, slot).size();
    if (const RoomContents* contents = ContentsOf(document, slot)) {
        counts.Lights = contents->Lights.size();
        counts.Statics = contents->Statics.size();
    }
    // Each link adds one, however many functions its list holds.
    for (const SectorLink& link : document.Links)
        counts.Triggers += link.Room == slot + 1;
    return counts;
}

RoomArea ResizedArea(const RoomArea& before, int sectorsX, int sectorsZ) {
    // North is the high end of z, so X0 and Z1 stay and Z0 gives way: Z from 0 to 10240, cut to 8
    // sectors, becomes 2048 to 10240.
    return RoomArea{before.X0, before.Z1 - int64_t{sectorsZ} * 1024,
                    before.X0 + int64_t{sectorsX} * 1024, before.Z1};
}

namespace {

int SectorsAlongZ(const RoomArea& area) {
    return static_cast<int>((area.Z1 - area.Z0) / 1024);
}

// Covers the things that have a position; Triggers stays 0 for AskAboutResize to fill in.
ThingCounts CountsOutside(const ItemsDocument& document, int slot, const RoomArea& area) {
    ThingCounts counts;
    const auto out = [&](const auto& t) { return Inside(area, t.X, t.Z) ? 0 : 1; };
    for (const PlacedItem& item : document.Items)
        counts.Items += item.Room == slot ? out(item) : 0;
    for (std::size_t i : CamerasInRoom(document, slot))
        counts.Cameras += out(document.Cameras[i]);
    if (const RoomContents* contents = ContentsOf(document, slot)) {
        for (const RoomLight& light : contents->Lights)
            counts.Lights += out(light);
        for (const RoomStatic& mesh : contents->Statics)
            counts.Statics += out(mesh);
    }
    return counts;
}

} // namespace

OutsideAnswer AskAboutResize(Editor& editor, int slot, int sectorsX, int sectorsZ) {
    const ItemsDocument& items = editor.state.Items;
    const RoomArea before = AreaOfRoom(editor.project.Rooms[slot]);
    ThingCounts outside = CountsOutside(items, slot, ResizedArea(before, sectorsX, sectorsZ));
    if (HasSectorFunctions(items, slot)) {
        // Keeping Z1 shifts the row numbers by the difference: from 10 rows to 8, sectorsZ - oldZ
        // is -2 and the old row 9 becomes row 7.
        const int oldZ = SectorsAlongZ(before);
        outside.Triggers = SectorsOutside(SectorFunctionsOf(items), static_cast<uint16_t>(slot + 1),
                                          oldZ, sectorsX, sectorsZ, sectorsZ - oldZ)
                               .size();
    }
    if (outside.Total() == 0)
        return OutsideAnswer::KeepAtEdge;
    const int answer = editor.ui.AskChoice(
        "Po zmianie rozmiaru poza pomieszczeniem znajdą się " + DescribeCounts(outside) +
            ". Przesunąć je do krawędzi pomieszczenia czy usunąć?",
        {"Przesuń do krawędzi", "Usuń"});
    // An answer other than the two offered cancels the resize.
    return answer == 0 ? OutsideAnswer::KeepAtEdge
           : answer == 1 ? OutsideAnswer::Delete
                         : OutsideAnswer::Cancel;
}

void FollowResizedRoom(Editor& editor, int slot, const RoomArea& before, OutsideAnswer answer) {
    ItemsDocument& items = editor.state.Items;
    const Room& room = editor.project.Rooms[slot];
    const RoomArea after = AreaOfRoom(room);
    // The shift is that of the north-west corner, X0 and Z1. A plain resize gives 0 and 0 and
    // nothing moves, though Z0 may have changed.
    MoveRoomContents(items, slot, after.X0 - before.X0, after.Z1 - before.Z1);
    const int oldZ = SectorsAlongZ(before), oldX = static_cast<int>((before.X1 - before.X0) / 1024);
    const int newZ = room.Grid.SectorsZ, newX = room.Grid.SectorsX;
    const bool keep = answer != OutsideAnswer::Delete;
    // Sector numbers count within the room, so a move without a new size leaves them valid and the
    // functions are not rewritten.
    if ((oldZ != newZ || oldX != newX) && HasSectorFunctions(items, slot)) {
        SectorFunctionsDocument functions = SectorFunctionsOf(items);
        ResizeSectorFunctions(functions, static_cast<uint16_t>(slot + 1), oldZ, newX, newZ, keep,
                              newZ - oldZ);
        StoreSectorFunctions(items, functions);
    }
    // Counted after the move, when the things and the area are both in the room's new coordinates.
    if (CountOutside(items, slot, after) == 0)
        return;
    if (keep)
        KeepAtEdge(items, slot, after);
    else
        DeleteOutside(items, slot, after);
}
