/*
 * Answers questions about the document's triggers and writes changed sector functions back into
 * it. The functions are stored as links, each giving a sector an offset, and one array of floor
 * data words that the links share. SectorFunctionsOf takes the two apart into an editable form,
 * and StoreSectorFunctions puts them back together. SinkCameraFlags and SleepingEnemyFlags walk
 * the words directly instead, which avoids building that form. Rooms and sectors count from 1 in
 * links; items and cameras count from 0.
 */
#include "items_triggers.h"

#include "project.h"
#include "room_views.h"

#include "../../level/creature_types.h"
#include "../../level/items_fit.h"
#include "../../level/level_image.h"

#include <algorithm>

// TR2 and TR3 base levels share one items form, and its floor data is read by TR3's rules.
int32_t FloorDataVersionOf(const ItemsDocument& document) {
    return document.Form == ItemsForm::Tr2 ? LevelVersionTr3 : LevelVersionTr1;
}

namespace {

// The document's links as the level library takes them.
std::vector<ItemsLink> LinksOf(const ItemsDocument& document) {
    std::vector<ItemsLink> links;
    links.reserve(document.Links.size());
    for (const SectorLink& link : document.Links)
        links.push_back({link.Room, link.Sector, link.Offset});
    return links;
}

// Rooms count from 1 here, so 0 is free to mean every room, as SectorFunctionsOf uses it.
SectorFunctionsDocument ReadFunctions(const ItemsDocument& document, uint16_t onlyRoom) {
    return ReadSectorFunctions(document.AddedFloorData, LinksOf(document),
                               FloorDataVersionOf(document), onlyRoom);
}

} // namespace

SectorFunctionsDocument SectorFunctionsOf(const ItemsDocument& document) {
    return ReadFunctions(document, 0);
}

void StoreSectorFunctions(ItemsDocument& document, const SectorFunctionsDocument& functions) {
    // Without an edit the words and links stay exactly as they were, which spares the document a
    // needless difference from its saved copy.
    if (!functions.Edited)
        return;
    std::vector<ItemsLink> links;
    WriteSectorFunctions(functions, document.AddedFloorData, links);
    // The old offsets belong to the words just replaced, so the links are rebuilt as a whole and
    // not patched.
    document.Links.clear();
    for (const ItemsLink& link : links)
        document.Links.push_back({link.Room, link.Sector, link.Offset});
}

uint16_t SectorNumberOf(const Room& room, int x, int z) {
    const int index = RoomSectorIndex(room, x, z);
    // Shifted by one so that 0 can mean no sector: index 9 becomes 10, and a negative index
    // becomes 0.
    return index < 0 ? 0 : static_cast<uint16_t>(index + 1);
}

std::vector<SectorFunctionMark> SectorMarksOfRoom(const ItemsDocument& document,
                                                  const Room& room, int slot, int selectedItem) {
    const std::size_t sectors = std::size_t(room.Grid.SectorsX) * room.Grid.SectorsZ;
    // The caller still gets one mark per sector, each at its default.
    if (document.Links.empty())
        return std::vector<SectorFunctionMark>(sectors);
    // Read for this room alone: the top view asks at every paint.
    const auto room1 = static_cast<uint16_t>(slot + 1);
    return FunctionMarksOfRoom(ReadFunctions(document, room1), room1, sectors, selectedItem);
}

std::size_t ActionsNamingItem(const ItemsDocument& document, int item) {
    return document.Links.empty() ? 0 : CountItemReferences(SectorFunctionsOf(document), item);
}

std::size_t ActionsNamingCamera(const ItemsDocument& document, int camera) {
    return document.Links.empty() ? 0 : CountCameraReferences(SectorFunctionsOf(document), camera);
}

// Visits each linked list once, without taking the document apart: room
// edits ask at every step of a drag on the map.
std::vector<char> SinkCameraFlags(const ItemsDocument& document) {
    std::vector<char> sinks(document.Cameras.size(), 0);
    if (document.Links.empty() || document.Cameras.empty())
        return sinks;
    const std::vector<uint16_t>& words = document.AddedFloorData;
    // One record is lent to the whole walk and not made anew for each list.
    FloorFunction scratch;
    const auto mark = [&](FloorFunction& f) {
        if (f.Kind != FloorKind::Trigger)
            return;
        // The parameter of a current's action is a camera index. One outside the list is passed
        // over, since sinks holds one flag per camera.
        for (const TriggerAction& a : f.Trigger.Actions)
            if (a.Action == ActionCurrent && a.Parameter >= 0 &&
                std::size_t(a.Parameter) < sinks.size())
                sinks[std::size_t(a.Parameter)] = 1;
    };
    for (std::size_t start : LinkedListStarts(LinksOf(document), words.size()))
        VisitFloorFunctions(words.data(), words.size(), start, FloorDataVersionOf(document),
                                scratch, mark);
    return sinks;
}

std::vector<char> SleepingEnemyFlags(const ItemsDocument& document, int32_t levelVersion) {
    const std::size_t items = document.Items.size();
    std::vector<char> woken(items, 0);
    const std::vector<uint16_t>& words = document.AddedFloorData;
    FloorFunction scratch;
    const auto mark = [&](FloorFunction& f) {
        if (f.Kind != FloorKind::Trigger)
            return;
        // A negative parameter turns into a huge std::size_t and fails the same test as an index
        // past the end.
        for (const TriggerAction& a : f.Trigger.Actions)
            if (a.Action == ActionObject && std::size_t(a.Parameter) < items)
                woken[std::size_t(a.Parameter)] = 1;
    };
    if (!document.Links.empty())
        for (std::size_t start : LinkedListStarts(LinksOf(document), words.size()))
            VisitFloorFunctions(words.data(), words.size(), start, FloorDataVersionOf(document),
                                scratch, mark);
    // Creature types that some item in the document wakes; a result below 0 means that the item
    // wakes none.
    std::vector<int> spawned;
    for (const PlacedItem& item : document.Items)
        if (const int type = CreatureWokenBy(levelVersion, item.Type); type >= 0)
            spawned.push_back(type);
    std::vector<char> sleeping(items, 0);
    for (std::size_t i = 0; i < items; ++i) {
        const int type = document.Items[i].Type;
        // All three must hold: no trigger action names the item, its type is a creature, and no
        // item wakes that type. Waking goes by type, so one such item clears every creature of the
        // type.
        sleeping[i] = !woken[i] && IsCreatureType(levelVersion, type) &&
                      std::find(spawned.begin(), spawned.end(), type) == spawned.end();
    }
    return sleeping;
}

std::size_t ActionsNamingItemsOfRoom(const ItemsDocument& document, int slot) {
    if (document.Links.empty())
        return 0;
    // Taken apart once for the whole loop, not again for each item as calls to ActionsNamingItem
    // would do.
    const SectorFunctionsDocument functions = SectorFunctionsOf(document);
    std::size_t count = 0;
    for (std::size_t i = 0; i < document.Items.size(); ++i)
        if (document.Items[i].Room == slot)
            count += CountItemReferences(functions, int(i));
    return count;
}

std::vector<SectorPlace> SectorsTriggeringItem(const ItemsDocument& document,
                                               const Project& project, int item) {
    std::vector<SectorPlace> places;
    if (document.Links.empty() || item < 0)
        return places;
    for (const SectorFunctions& s : SectorsTriggering(SectorFunctionsOf(document), item)) {
        // The document may keep links to rooms the project lacks; they are passed over before
        // Rooms is indexed.
        if (s.Room < 1 || s.Room > project.RoomCount || s.Sector < 1)
            continue;
        // At least 1, because it is the divisor below.
        const int rows = std::max<int>(1, project.Rooms[s.Room - 1].Grid.SectorsZ);
        // Undoes the column by column numbering: with 8 rows, sector 10 gives 9 / 8 + 1 = 2 and 9
        // % 8 + 1 = 2, both counted from 1.
        places.push_back({s.Room, (s.Sector - 1) / rows + 1, (s.Sector - 1) % rows + 1});
    }
    return places;
}
