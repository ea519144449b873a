#pragma once

// Small levels for the navigation tests: rooms with a solid border ring,
// wall portals as the build writes them, and items (doors, pushable blocks).

#include "level/level_image.h"
#include "level/sector_helpers.h"
#include "room_fixture.h"

#include <algorithm>
#include <memory>
#include <vector>

// Small levels whose navigation tables are written out below by hand. Rooms
// have a solid border ring; every inner sector is at game floor `floor`
// unless a test changes it.
struct NavLevel {
    std::unique_ptr<LevelImage> image = NewLevelImage();

    explicit NavLevel(int32_t version) {
        image->LevelVersion = version;
        image->FloorDataCount = 1;
        image->FloorData = {0};
    }
    LevelRoom& Room(int r, int sx, int sz, int32_t x, int32_t z, int8_t floor = 0) {
        image->Rooms.resize(std::max<std::size_t>(image->Rooms.size(), r + 1));
        LevelRoom& room = image->Rooms[r];
        room.X = x;
        room.Z = z;
        room.AlternateRoom = -1; // no flipped form, as in a level file
        FillGrid(room.Grid, sx, sz, ToEditorHeight(floor), ToEditorHeight(-12));
        image->RoomCount = static_cast<uint16_t>(std::max<int>(image->RoomCount, r + 1));
        return room;
    }
    LevelSector& At(int r, int x, int z) {
        return image->Rooms[r].Grid.Sectors[x * image->Rooms[r].Grid.SectorsZ + z];
    }
    // A wall portal from sector (x, z) of room r to room t, as the build's
    // side portals write it.
    void Portal(int r, int x, int z, int t) {
        At(r, x, z).Floor = 0;
        At(r, x, z).FloorDataIndex = static_cast<uint16_t>(image->FloorData.size());
        image->FloorData.push_back(0x8001);
        image->FloorData.push_back(static_cast<uint16_t>(t));
        image->FloorDataCount = static_cast<int32_t>(image->FloorData.size());
    }
    // Rooms 0 (x 0-3) and 1 (x 2-5), `sz` sectors deep, with a doorway at
    // `z`: each room's border sector there lies on the other's first inner
    // sector.
    void SideBySide(int sz, int z) {
        Room(0, 4, sz, 0, 0);
        Room(1, 4, sz, 2048, 0);
        Portal(0, 3, z, 1);
        Portal(1, 0, z, 0);
    }
    void Item(int type, int room, int32_t x, int32_t z, int16_t angle = 0) {
        ItemTr1 item{static_cast<int16_t>(type), static_cast<int16_t>(room), x, 0, z, angle, -1, 0};
        image->ItemsTr1.push_back(item);
        image->ItemsTr2.push_back(ToItemTr2(item));
        image->ItemCount = static_cast<int32_t>(image->ItemsTr1.size());
    }
    std::vector<uint16_t> SectorWords(int r) const {
        const SectorGrid& g = image->Rooms[r].Grid;
        std::vector<uint16_t> words;
        for (int s = 0; s < g.SectorsX * g.SectorsZ; ++s)
            words.push_back(g.Sectors[s].BoxIndex);
        return words;
    }
};

