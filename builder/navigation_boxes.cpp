// Boxes: each room's walkable sectors divided into rectangles of one floor.

#include "navigation_internal.h"

#include "../level/box_tables.h"

#include <algorithm>
#include <cstdlib>

namespace nav_detail {

namespace {

// A sector's floor as the boxes compare it: the Floor byte and the floor
// slant word together.
uint32_t FloorKey(int8_t floor, uint16_t slant) {
    return static_cast<uint8_t>(floor) | (uint32_t(slant) << 8);
}

} // namespace

bool OnBorder(const LevelRoom& room, int x, int z) {
    return x == 0 || z == 0 || x == room.Grid.SectorsX - 1 || z == room.Grid.SectorsZ - 1;
}

bool IsWall(const LevelSector& sector) {
    return IsSolidSector(sector);
}

namespace {

// The doorways beside inner sector (x, z): for each side whose neighbour is
// a border sector with a wall portal, the room it leads to. A creature
// steered from a box towards the next one aims anywhere along the edge they
// share; a box in front of a doorway that ran on along the wall beside it
// would send it into that wall.
uint64_t DoorwaysBeside(const LevelImage& image, const LevelRoom& room, int x, int z,
                        std::size_t floorWords) {
    static constexpr int Sides[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    const int nz = room.Grid.SectorsZ;
    uint64_t doorways = 0;
    for (int side = 0; side < 4; ++side) {
        const int sx = x + Sides[side][0], sz = z + Sides[side][1];
        if (!OnBorder(room, sx, sz))
            continue;
        const std::vector<std::size_t> beyond =
            PortalRooms(image, room.Grid.Sectors[sx * nz + sz], floorWords);
        if (!beyond.empty())
            doorways |= uint64_t(beyond.front() + 1) << (16 * side);
    }
    return doorways;
}

} // namespace

std::vector<SectorFloor> ReadSectorFloors(const LevelImage& image, int r) {
    const LevelRoom& room = image.Rooms[r];
    const int nx = room.Grid.SectorsX, nz = room.Grid.SectorsZ;
    std::vector<SectorFloor> floors(std::size_t(nx) * nz);
    const std::size_t floorWords = std::min<std::size_t>(
        std::size_t(std::max(image.FloorDataCount, 0)), image.FloorData.size());
    for (int x = 0; x < nx; ++x)
        for (int z = 0; z < nz; ++z) {
            const LevelSector& sector = room.Grid.Sectors[x * nz + z];
            SectorFloor& f = floors[x * nz + z];
            if (OnBorder(room, x, z) || IsWall(sector))
                continue;
            if (sector.RoomBelow != 255) {
                f.Opening = true;
                continue;
            }
            const SectorFloorShape shape = ReadSectorFloorShape(image, sector);
            f.Walkable = true;
            f.Key = FloorKey(sector.Floor, shape.Slant);
            // The mean of the four corners stands for a slope.
            f.TrueFloor = static_cast<int16_t>(shape.Middle);
            f.Steep = shape.Steep;
            f.Doorways = DoorwaysBeside(image, room, x, z, floorWords);
        }
    return floors;
}

namespace {

// Greedy rectangles over the room's free walkable sectors: each grows first
// along one axis as far as the floor stays the same, then along the other as
// far as the whole run does. `zFirst` picks the first axis.
std::vector<Rect> GrowRectangles(const std::vector<SectorFloor>& floors,
                                 const std::vector<uint8_t>& taken, int nx, int nz, bool zFirst) {
    std::vector<uint8_t> used = taken;
    std::vector<Rect> rects;
    const int na = zFirst ? nx : nz, nb = zFirst ? nz : nx;
    auto at = [&](int a, int b) { return zFirst ? a * nz + b : b * nz + a; };
    for (int a = 0; a < na; ++a)
        for (int b = 0; b < nb; ++b) {
            const int s = at(a, b);
            if (used[s] || !floors[s].Walkable)
                continue;
            const uint32_t key = floors[s].Key;
            const uint64_t doorways = floors[s].Doorways;
            auto fits = [&](int aa, int bb) {
                const int t = at(aa, bb);
                return !used[t] && floors[t].Walkable && floors[t].Key == key &&
                       floors[t].Doorways == doorways;
            };
            int b1 = b + 1;
            while (b1 < nb && fits(a, b1))
                ++b1;
            int a1 = a + 1;
            for (; a1 < na; ++a1) {
                bool whole = true;
                for (int bb = b; bb < b1 && whole; ++bb)
                    whole = fits(a1, bb);
                if (!whole)
                    break;
            }
            for (int aa = a; aa < a1; ++aa)
                for (int bb = b; bb < b1; ++bb)
                    used[at(aa, bb)] = 1;
            rects.push_back(zFirst ? Rect{a, b, a1, b1} : Rect{b, a, b1, a1});
        }
    return rects;
}

} // namespace

std::vector<Rect> PartitionRoom(const std::vector<SectorFloor>& floors,
                                const std::vector<uint8_t>& taken, int nx, int nz) {
    // Both growth orders; the one with fewer boxes wins.
    std::vector<Rect> a = GrowRectangles(floors, taken, nx, nz, true);
    std::vector<Rect> b = GrowRectangles(floors, taken, nx, nz, false);
    return b.size() < a.size() ? b : a;
}

} // namespace nav_detail
