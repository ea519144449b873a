// Overlaps and zones: which boxes a creature can cross between, and which
// boxes it can reach at all.

#include "navigation_internal.h"

#include "../level/floor_data_list.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace nav_detail {

namespace {

using Links = std::vector<std::pair<int32_t, int32_t>>;

void Link(Links& links, int32_t a, int32_t b) {
    if (a >= 0 && b >= 0 && a != b)
        links.emplace_back(std::min(a, b), std::max(a, b));
}

// Boxes of one room that touch along an edge or at a corner. A corner is
// crossed only beside a sector with a box: never between two walls.
void LinkWithinRoom(Links& links, const LevelRoom& room, const std::vector<int32_t>& boxes) {
    const int nx = room.Grid.SectorsX, nz = room.Grid.SectorsZ;
    auto box = [&](int x, int z) {
        return x < 0 || z < 0 || x >= nx || z >= nz ? -1 : boxes[x * nz + z];
    };
    for (int x = 0; x < nx; ++x)
        for (int z = 0; z < nz; ++z) {
            const int32_t a = box(x, z);
            if (a < 0)
                continue;
            Link(links, a, box(x + 1, z));
            Link(links, a, box(x, z + 1));
            for (int dz : {-1, 1})
                if (box(x + 1, z) >= 0 || box(x, z + dz) >= 0)
                    Link(links, a, box(x + 1, z + dz));
        }
}

// The rooms a border sector's floor data leads to through wall portals.
std::vector<std::size_t> PortalRooms(const LevelImage& image, const LevelSector& sector,
                                     std::size_t floorWords) {
    std::vector<std::size_t> rooms;
    if (sector.FloorDataIndex == 0 || sector.FloorDataIndex >= floorWords)
        return rooms;
    const FloorDataList list = ReadFloorDataList(image.FloorData.data(), floorWords,
                                                 sector.FloorDataIndex, image.LevelVersion);
    for (std::size_t at : list.Portals)
        rooms.push_back(image.FloorData[at] & 0xFF);
    return rooms;
}

// The box of room t's sector at the place of room r's sector (x, z), -1 when
// t's grid does not reach there.
int32_t BoxAcross(const LevelImage& image, const NavPlan& plan, int r, int x, int z,
                  std::size_t t) {
    if (t >= plan.SectorBoxes.size())
        return -1;
    const LevelRoom& room = image.Rooms[r];
    const LevelRoom& beyond = image.Rooms[t];
    const int64_t wx = room.X + int64_t(x) * 1024 - beyond.X;
    const int64_t wz = room.Z + int64_t(z) * 1024 - beyond.Z;
    if (wx < 0 || wz < 0 || wx >= beyond.Grid.SectorsX * 1024LL ||
        wz >= beyond.Grid.SectorsZ * 1024LL)
        return -1;
    return plan.SectorBoxes[t][(wx / 1024) * beyond.Grid.SectorsZ + wz / 1024];
}

// Whether a creature finds floor at room r's sector (x, z): its own box, or
// on a border sector, a box through the portal there.
bool HasFloor(const LevelImage& image, const NavPlan& plan, int r, int x, int z,
              std::size_t floorWords) {
    const LevelRoom& room = image.Rooms[r];
    const int nx = room.Grid.SectorsX, nz = room.Grid.SectorsZ;
    if (x < 0 || z < 0 || x >= nx || z >= nz)
        return false;
    if (plan.SectorBoxes[r][x * nz + z] >= 0)
        return true;
    if (!OnBorder(room, x, z))
        return false;
    for (std::size_t t : PortalRooms(image, room.Grid.Sectors[x * nz + z], floorWords))
        if (BoxAcross(image, plan, r, x, z, t) >= 0)
            return true;
    return false;
}

// Boxes on the two sides of a wall portal: each sector of this room beside
// a portal sector, along an edge or at a corner, and the box of the room
// beyond at the portal's place. As within a room, a corner is crossed only
// beside floor, never between two walls.
void LinkThroughPortals(Links& links, const LevelImage& image, const NavPlan& plan, int r) {
    const LevelRoom& room = image.Rooms[r];
    const int nx = room.Grid.SectorsX, nz = room.Grid.SectorsZ;
    const std::size_t floorWords = std::min<std::size_t>(
        std::size_t(std::max(image.FloorDataCount, 0)), image.FloorData.size());
    const std::vector<int32_t>& boxes = plan.SectorBoxes[r];
    for (int x = 0; x < nx; ++x)
        for (int z = 0; z < nz; ++z) {
            if (!OnBorder(room, x, z))
                continue;
            for (std::size_t t : PortalRooms(image, room.Grid.Sectors[x * nz + z], floorWords)) {
                const int32_t across = BoxAcross(image, plan, r, x, z, t);
                if (across < 0)
                    continue;
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dz = -1; dz <= 1; ++dz) {
                        const int sx = x + dx, sz = z + dz;
                        if ((dx == 0 && dz == 0) || sx < 0 || sz < 0 || sx >= nx || sz >= nz)
                            continue;
                        const bool corner = dx != 0 && dz != 0;
                        if (corner && !HasFloor(image, plan, r, sx, z, floorWords) &&
                            !HasFloor(image, plan, r, x, sz, floorWords))
                            continue;
                        Link(links, boxes[sx * nz + sz], across);
                    }
            }
        }
}

struct Components {
    std::vector<int32_t> Parent;
    explicit Components(std::size_t n) : Parent(n) {
        std::iota(Parent.begin(), Parent.end(), 0);
    }
    int32_t Find(int32_t a) {
        while (Parent[a] != a)
            a = Parent[a] = Parent[Parent[a]];
        return a;
    }
    void Join(int32_t a, int32_t b) { Parent[Find(a)] = Find(b); }
};

// One zone array: boxes joined along links that `joins` allows, each
// component numbered from 0 in the order of its first box.
template <typename Joins>
void FillArray(const NavPlan& plan, uint16_t* zone, Joins joins) {
    const std::size_t n = plan.Boxes.size();
    Components parts(n);
    for (const auto& [a, b] : plan.Links)
        if (joins(plan.Boxes[a], plan.Boxes[b]))
            parts.Join(a, b);
    std::vector<int32_t> label(n, -1);
    uint16_t next = 0;
    for (std::size_t b = 0; b < n; ++b) {
        int32_t& l = label[parts.Find(int32_t(b))];
        if (l < 0)
            l = next++;
        zone[b] = static_cast<uint16_t>(l);
    }
}

} // namespace

Links LinkBoxes(const LevelImage& image, const NavPlan& plan) {
    Links links;
    for (std::size_t r = 0; r < plan.SectorBoxes.size(); ++r) {
        LinkWithinRoom(links, image.Rooms[r], plan.SectorBoxes[r]);
        LinkThroughPortals(links, image, plan, int(r));
    }
    std::sort(links.begin(), links.end());
    links.erase(std::unique(links.begin(), links.end()), links.end());
    return links;
}

std::vector<uint16_t> FillZones(int32_t levelVersion, const NavPlan& plan) {
    const std::size_t n = plan.Boxes.size();
    const int ground = GroundZoneArrays(levelVersion);
    std::vector<uint16_t> zones(std::size_t(ZoneArrayCount(levelVersion)) * n);
    // Ground array k serves creatures that climb and drop (k + 1) clicks; a
    // creature never leaves water or land for the other, and no ground
    // creature walks a slope Lara slides down. These joining rules are our
    // own reading of how the games pick a creature's array: original levels'
    // zones were not compared against them.
    for (int k = 0; k < ground; ++k) {
        const int limit = 256 * (k + 1);
        FillArray(plan, zones.data() + k * n, [limit](const NavBox& a, const NavBox& b) {
            return a.Water == b.Water && !a.Steep && !b.Steep &&
                   std::abs(a.TrueFloor - b.TrueFloor) <= limit;
        });
    }
    // Swimmers and fliers: any height, but never between water and air
    // (crocodiles must not chase Lara on land).
    FillArray(plan, zones.data() + ground * n,
              [](const NavBox& a, const NavBox& b) { return a.Water == b.Water; });
    // No flip maps: the flipped arrays repeat the normal ones.
    std::copy(zones.begin(), zones.begin() + (ground + 1) * n, zones.begin() + (ground + 1) * n);
    return zones;
}

} // namespace nav_detail
