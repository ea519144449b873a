/*
 * Fills in sector grids and whole Room records for tests, with MakeWalledRoom clearing the record
 * and setting its default heights before FillGrid lays out the grid from them.
 */
#include "room_fixture.h"

#include "level/sector_helpers.h"

#include <cstring>

void FillGrid(SectorGrid& grid, int sectorsX, int sectorsZ, uint8_t floor, uint8_t ceiling,
              bool walled) {
    grid.SectorsX = static_cast<uint16_t>(sectorsX);
    grid.SectorsZ = static_cast<uint16_t>(sectorsZ);
    const int8_t open = ToGameHeight(floor);
    const int8_t top = ToGameHeight(ceiling);
    for (int x = 0; x < sectorsX; ++x)
        for (int z = 0; z < sectorsZ; ++z) {
            const bool wall =
                walled && (x == 0 || z == 0 || x == sectorsX - 1 || z == sectorsZ - 1);
            // Sectors run along z first: in a 3 x 3 grid, x 1 and z 1 give index 4, the only open
            // sector when walled.
            grid.Sectors[x * sectorsZ + z] =
                LevelSector{0, 0xFFFF, 255, wall ? top : open, 255, top};
        }
}

void MakeWalledRoom(Room& room, int sectorsX, int sectorsZ, int32_t texture, uint8_t light) {
    // Has to come first, as it wipes the grid and heights too. Sectors beyond sectorsX * sectorsZ
    // keep these zeros.
    std::memset(static_cast<void*>(&room), 0, sizeof(Room));
    room.DefaultFloor = 127;
    room.DefaultCeiling = 139;
    FillGrid(room.Grid, sectorsX, sectorsZ, room.DefaultFloor, room.DefaultCeiling);
    for (int i = 0; i < sectorsX * sectorsZ; ++i) {
        RoomSector& s = room.RoomSectors[i];
        s.FloorShape = s.CeilingShape = 1;
        for (int slot = 0; slot < 5; ++slot) {
            s.FloorTextures[slot] = s.CeilingTextures[slot] = texture;
            s.FloorLights[slot] = s.CeilingLights[slot] = light;
        }
    }
}
