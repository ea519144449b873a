/*
 * Finds the room and floor height under a world point and stands items there. A move first settles
 * the room, preferring the one the item is already in, then reads that room's sector and lowers
 * its floor along any slant in the floor data. World heights grow downward, so a lower floor has a
 * larger y.
 */
#include "item_placement.h"

#include "floor_dat.h"

#include "../editor/model/items_rooms.h"
#include "../level/floor_data_list.h"
#include "../level/sector_helpers.h"

#include <algorithm>

int32_t SlopedFloorY(const uint16_t* words, std::size_t count, int32_t levelVersion,
                     const LevelSector& sector, int32_t x, int32_t z) {
    int32_t y = sector.Floor * 256;
    if (sector.FloorDataIndex == 0 || sector.FloorDataIndex >= count)
        return y;
    const FloorDataList list = ReadFloorDataList(words, count, sector.FloorDataIndex, levelVersion);
    for (const FloorDataEntry& entry : list.Entries) {
        if (entry.Function != FloorFunctionFloorSlant)
            continue;
        const uint16_t slant = words[entry.At + 1];
        const int sx = static_cast<int8_t>(slant & 0xFF), sz = static_cast<int8_t>(slant >> 8);
        const int dx = x & 1023, dz = z & 1023;
        // Each slant byte is signed, and the highest edge keeps the height of the floor byte, so a
        // slope only ever adds to y. With sx = 2, dx = 0 gives (2 * -1023) >> 2 = -512, a floor
        // 512 units lower, while dx = 1023 changes nothing.
        y -= (sx * (sx > 0 ? dx - 1023 : dx)) >> 2;
        y -= (sz * (sz > 0 ? dz - 1023 : dz)) >> 2;
    }
    return y;
}

int32_t RoomFloorY(const Room& room, int64_t x, int64_t z) {
    const RoomArea area = AreaOfRoom(room);
    const int64_t sx = (x - area.X0) / 1024, sz = (z - area.Z0) / 1024;
    // Division rounds toward zero, so a point 100 units before X0 would still give sector 0;
    // comparing the coordinates themselves catches it.
    if (x < area.X0 || z < area.Z0 || sx >= room.Grid.SectorsX || sz >= room.Grid.SectorsZ)
        return ToGameHeight(room.DefaultFloor) * 256;
    // The project's sectors point into floor.dat's slope lists, which every
    // build starts from (side portals move a list, never its slant).
    static const std::vector<uint16_t> words = FloorDatWords();
    const LevelSector& sector = room.Grid.Sectors[sx * room.Grid.SectorsZ + sz];
    return SlopedFloorY(words.data(), words.size(), LevelVersionTr1, sector,
                        static_cast<int32_t>(x), static_cast<int32_t>(z));
}

FloorPoint SectorCentre(const Room& room, int x, int z) {
    const RoomArea area = AreaOfRoom(room);
    return {area.X0 + (x - 1) * 1024 + 512, area.Z0 + (z - 1) * 1024 + 512};
}

int RoomAtWorldPoint(const Project& project, int64_t x, int64_t z, int preferred) {
    const auto holds = [&](int slot) {
        const RoomArea a = AreaOfRoom(project.Rooms[slot]);
        // The far edges are excluded, so a point on the line between two adjoining rooms belongs
        // to just one of them.
        return x >= a.X0 && x < a.X1 && z >= a.Z0 && z < a.Z1;
    };
    if (preferred >= 0 && preferred < project.RoomCount && holds(preferred))
        return preferred;
    for (int slot = 0; slot < project.RoomCount && slot < MaxProjectRooms; ++slot)
        if (holds(slot))
            return slot;
    return -1;
}

PlacedItem NewItemOnFloor(const Project& project, int slot, int16_t type, int64_t x, int64_t z) {
    PlacedItem item;
    item.Type = type;
    item.Room = static_cast<int16_t>(slot);
    MoveItemOnFloor(project, item, x, z);
    return item;
}

void MoveItemOnFloor(const Project& project, PlacedItem& item, int64_t x, int64_t z) {
    // A point outside the rooms leaves the item in its present room, where it gets the default
    // floor.
    const int room = RoomAtWorldPoint(project, x, z, item.Room);
    if (room >= 0)
        item.Room = static_cast<int16_t>(room);
    item.X = static_cast<int32_t>(x);
    item.Z = static_cast<int32_t>(z);
    if (item.Room >= 0 && item.Room < project.RoomCount)
        item.Y = RoomFloorY(project.Rooms[item.Room], x, z);
}
