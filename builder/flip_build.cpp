/*
 * Points a built level's portals, sector links and items at the base room of each flip pair. Both
 * functions derive their room-to-base map from the AlternateRoom fields, so LinkFlipRooms has to
 * set those before MoveItemsIntoBases can move the items of its pairs.
 */
#include "flip_build.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// Per level room, the base it is a partner of; itself for every other room.
std::vector<int> BaseOfEachRoom(const LevelImage& image) {
    const int rooms = static_cast<int>(image.Rooms.size());
    std::vector<int> base(static_cast<std::size_t>(rooms));
    for (int r = 0; r < rooms; ++r)
        base[r] = r;
    // If Rooms[2].AlternateRoom is 5, base[5] becomes 2 while base[2] stays 2. Numbers outside the
    // level and a room naming itself are passed over.
    for (int r = 0; r < rooms; ++r) {
        const int p = image.Rooms[r].AlternateRoom;
        if (p >= 0 && p < rooms && p != r)
            base[p] = r;
    }
    return base;
}

uint8_t Redirected(uint8_t room, const std::vector<int>& base) {
    // 255 stands for no room and passes through unchanged, as does a number beyond the level.
    return room != 255 && room < base.size() ? static_cast<uint8_t>(base[room]) : room;
}

} // namespace

void LinkFlipRooms(LevelImage& image, const Project& project) {
    const int rooms = std::min<int>({project.RoomCount, MaxProjectRooms, int(image.Rooms.size())});
    bool any = false;
    for (int r = 1; r <= rooms; ++r) {
        const int base = project.Rooms[r - 1].FlipBase;
        // Only a lower-numbered base counts: project room 6 with FlipBase 3 sets
        // Rooms[2].AlternateRoom to 5.
        if (base >= 1 && base < r) {
            image.Rooms[base - 1].AlternateRoom = static_cast<int16_t>(r - 1);
            any = true;
        }
    }
    if (!any)
        return;
    const std::vector<int> base = BaseOfEachRoom(image);
    for (LevelRoom& room : image.Rooms) {
        for (RoomPortal& portal : room.Portals)
            if (portal.AdjoiningRoom >= 0 && std::size_t(portal.AdjoiningRoom) < base.size())
                portal.AdjoiningRoom = static_cast<int16_t>(base[portal.AdjoiningRoom]);
        const int sectors = std::min<int>(room.Grid.SectorsX * room.Grid.SectorsZ, MaxSectors);
        for (int s = 0; s < sectors; ++s) {
            LevelSector& sector = room.Grid.Sectors[s];
            sector.RoomBelow = Redirected(sector.RoomBelow, base);
            sector.RoomAbove = Redirected(sector.RoomAbove, base);
        }
    }
}

void MoveItemsIntoBases(LevelImage& image) {
    const std::vector<int> base = BaseOfEachRoom(image);
    // Both forms' tables hold the level's items.
    const auto move = [&](auto& items) {
        // A negative ItemCount counts as none, and the table's size bounds the loop when it holds
        // fewer.
        const std::size_t count =
            std::min<std::size_t>(std::size_t(std::max(image.ItemCount, 0)), items.size());
        for (std::size_t i = 0; i < count; ++i) {
            const int16_t room = items[i].Room;
            if (room >= 0 && std::size_t(room) < base.size())
                items[i].Room = static_cast<int16_t>(base[room]);
        }
    };
    move(image.ItemsTr1);
    move(image.ItemsTr2);
}
