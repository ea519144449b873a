#pragma once

// Editor and game heights, and 1-based addressing of a sector in a grid.
//
// Editor height: unsigned byte, larger is higher, 127 is ground level.
// Game height: signed byte in units of 256 world units, larger is lower.
// Each is 127 minus the other, modulo 256.

#include "level_image.h"

#include <cstdint>

int8_t ToGameHeight(uint8_t editorHeight);
// Inline: the room mesher asks it five times a sector column.
inline uint8_t ToEditorHeight(int8_t gameHeight) {
    return static_cast<uint8_t>(127 - gameHeight);
}

// 1-based index (x - 1) * SectorsZ + z, computed in 16 bits.
uint16_t SectorIndex(const SectorGrid& grid, uint8_t x, uint8_t z);

// The accessors take 1-based x and z; an x of 0 counts as 1. They do not check
// the coordinates against the grid's size: callers pass coordinates inside it.
int8_t SectorFloor(const SectorGrid& grid, int x, int z);
int8_t SectorCeiling(const SectorGrid& grid, int x, int z);
LevelSector GetSector(const SectorGrid& grid, int x, int z);
void SetSector(SectorGrid& grid, int x, int z, const LevelSector& sector);

// Writes the sector at (x0, z0), then steps every coordinate still below its
// end by one and writes again until both have reached their ends: a straight
// run when one coordinate is fixed, a diagonal then straight run otherwise.
void FillSectorRun(SectorGrid& grid, const LevelSector& sector, int x0, int z0, int x1, int z1);
