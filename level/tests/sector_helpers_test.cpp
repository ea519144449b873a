/*
 * Checks the height conversion and the sector addressing on small grids whose sectors carry their
 * own raw index as floor height, so a value read back tells which entry was reached. Coordinates
 * are one-based (x, z), and z runs fastest in the array. The run-filling test marks sectors
 * through the helper and collects them again as a set of coordinates.
 */
#include "sector_helpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

TEST(Heights, ConvertBothWaysModulo256) {
    // The expected values follow 127 - h kept in a signed byte: 127 - 139 = -12 and 127 - 255 =
    // -128. The same formula leads back, as 127 - (-1) = 128.
    EXPECT_EQ(ToGameHeight(127), 0);
    EXPECT_EQ(ToGameHeight(0), 127);
    EXPECT_EQ(ToGameHeight(255), -128);
    EXPECT_EQ(ToGameHeight(139), -12);
    EXPECT_EQ(ToEditorHeight(-1), 128);
    for (int h = 0; h < 256; ++h)
        EXPECT_EQ(ToEditorHeight(ToGameHeight(uint8_t(h))), h);
}

namespace {
std::unique_ptr<SectorGrid> Grid(int sectorsZ, int sectorsX) {
    auto grid = std::make_unique<SectorGrid>();
    *grid = {};
    grid->SectorsZ = uint16_t(sectorsZ);
    grid->SectorsX = uint16_t(sectorsX);
    // The index has to fit int8_t to stay readable as a floor height; the largest grid used here
    // has 100 sectors, so its marks end at 99.
    for (int i = 0; i < sectorsZ * sectorsX; ++i)
        grid->Sectors[i].Floor = int8_t(i); // marks each sector by its index
    return grid;
}

// Collects the (x, z) of sectors whose RoomAbove is 7, the mark the fill test writes. The scan
// covers the sectors in use, not the rest of the array.
std::set<std::pair<int, int>> Written(const SectorGrid& grid) {
    std::set<std::pair<int, int>> out;
    for (int x = 1; x <= grid.SectorsX; ++x)
        for (int z = 1; z <= grid.SectorsZ; ++z)
            if (GetSector(grid, x, z).RoomAbove == 7)
                out.insert({x, z});
    return out;
}
} // namespace

TEST(SectorGrid, AddressesOneBasedWithZFastest) {
    auto grid = Grid(10, 10);
    EXPECT_EQ(SectorIndex(*grid, 1, 1), 1);
    EXPECT_EQ(SectorIndex(*grid, 10, 10), 100);
    EXPECT_EQ(SectorIndex(*grid, 3, 4), 24); // sector (x = 2, z = 3) 0-based is index 23
    EXPECT_EQ(SectorFloor(*grid, 3, 4), 23);
    // An x of 0 lies before the first column and reads the same floor as x = 1.
    EXPECT_EQ(SectorFloor(*grid, 0, 5), SectorFloor(*grid, 1, 5));
    LevelSector s{};
    s.Ceiling = -5;
    SetSector(*grid, 2, 2, s);
    EXPECT_EQ(grid->Sectors[11].Ceiling, -5);
    EXPECT_EQ(SectorCeiling(*grid, 2, 2), -5);
}

// A grid longer along x than along z: a square grid cannot tell a row length
// of SectorsZ from one of SectorsX.
TEST(SectorGrid, RowsAreSectorsZLongInANonSquareGrid) {
    auto grid = Grid(3, 5); // SectorsZ 3, SectorsX 5
    EXPECT_EQ(SectorIndex(*grid, 5, 3), 15);
    EXPECT_EQ(SectorIndex(*grid, 2, 1), 4);
    EXPECT_EQ(SectorFloor(*grid, 2, 1), 3);  // raw entry (2 - 1) * 3 + (1 - 1)
    EXPECT_EQ(SectorFloor(*grid, 5, 3), 14); // the last entry in use
    EXPECT_EQ(GetSector(*grid, 4, 2).Floor, 10);
    LevelSector s{};
    s.Floor = 99;
    // The raw entry is (3 - 1) * 3 + (3 - 1) = 8.
    SetSector(*grid, 3, 3, s);
    EXPECT_EQ(grid->Sectors[8].Floor, 99);
    EXPECT_EQ(grid->Sectors[10].Floor, 10); // (3, 3) read as 5-long rows
}

TEST(SectorGrid, FillSectorRunStraightAndDiagonal) {
    LevelSector mark{};
    mark.RoomAbove = 7;
    struct Case {
        int x0, z0, x1, z1;
        std::set<std::pair<int, int>> expected;
    };
    const Case cases[] = {
        {1, 1, 1, 1, {{1, 1}}},
        {1, 1, 4, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {2, 1, 2, 3, {{2, 1}, {2, 2}, {2, 3}}},
        {1, 1, 3, 5, {{1, 1}, {2, 2}, {3, 3}, {3, 4}, {3, 5}}},
        {3, 3, 1, 1, {{3, 3}}}, // starts beyond both ends: one sector
    };
    // A new grid for each case keeps earlier marks out of the result. In the uneven run from (1,
    // 1) to (3, 5), both coordinates step together until x reaches 3, then z goes on alone to 5.
    for (const Case& c : cases) {
        auto grid = Grid(5, 4);
        FillSectorRun(*grid, mark, c.x0, c.z0, c.x1, c.z1);
        EXPECT_EQ(Written(*grid), c.expected)
            << c.x0 << "," << c.z0 << " to " << c.x1 << "," << c.z1;
    }
}
