/*
 * Converts editor heights to game heights and reaches the sectors of a grid by 1-based
 * coordinates. The grid holds SectorsZ sectors for each x in turn, and the accessors and the run
 * filler all find theirs through Position.
 */
#include "sector_helpers.h"

// Wraps to a byte before the sign is applied: 127 gives 0, 128 gives 255 and so -1.
int8_t ToGameHeight(uint8_t editorHeight) {
    return static_cast<int8_t>(uint8_t(127 - editorHeight));
}

uint16_t SectorIndex(const SectorGrid& grid, uint8_t x, uint8_t z) {
    const uint16_t row = x > 0 ? uint16_t(x - 1) : uint16_t(0);
    return static_cast<uint16_t>(row * grid.SectorsZ + z);
}

namespace {
// 0-based, one less than SectorIndex: with SectorsZ 10, (2, 3) gives 12 here and 13 there.
int Position(const SectorGrid& grid, int x, int z) {
    const int row = x > 0 ? x - 1 : 0;
    return row * grid.SectorsZ + z - 1;
}
} // namespace

int8_t SectorFloor(const SectorGrid& grid, int x, int z) {
    return grid.Sectors[Position(grid, x, z)].Floor;
}

int8_t SectorCeiling(const SectorGrid& grid, int x, int z) {
    return grid.Sectors[Position(grid, x, z)].Ceiling;
}

LevelSector GetSector(const SectorGrid& grid, int x, int z) {
    return grid.Sectors[Position(grid, x, z)];
}

void SetSector(SectorGrid& grid, int x, int z, const LevelSector& sector) {
    grid.Sectors[Position(grid, x, z)] = sector;
}

void FillSectorRun(SectorGrid& grid, const LevelSector& sector, int x0, int z0, int x1, int z1) {
    int x = x0;
    int z = z0;
    SetSector(grid, x, z, sector);
    // From (1, 1) to (2, 4) this writes (2, 2), (2, 3) and (2, 4).
    while (x < x1 || z < z1) {
        if (x < x1)
            ++x;
        if (z < z1)
            ++z;
        SetSector(grid, x, z, sector);
    }
}
