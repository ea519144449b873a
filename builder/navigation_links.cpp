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

// Boxes on the two sides of a wall portal: the sectors beside a portal sector
// of this room and the sector of the room beyond at the portal's place.
void LinkThroughPortals(Links& links, const LevelImage& image, const NavPlan& plan, int r) {
    const LevelRoom& room = image.Rooms[r];
    const int nx = room.Grid.SectorsX, nz = room.Grid.SectorsZ;
    const std::size_t floorWords = std::min<std::size_t>(
        std::size_t(std::max(image.FloorDataCount, 0)), image.FloorData.size());
    const std::vector<int32_t>& boxes = plan.SectorBoxes[r];
    for (int x = 0; x < nx; ++x)
        for (int z = 0; z < nz; ++z) {
            const LevelSector& sector = room.Grid.Sectors[x * nz + z];
            if (!OnBorder(room, x, z) || sector.FloorDataIndex == 0 ||
                sector.FloorDataIndex >= floorWords)
                continue;
            const FloorDataList list = ReadFloorDataList(image.FloorData.data(), floorWords,
                                                         sector.FloorDataIndex, image.LevelVersion);
            for (std::size_t at : list.Portals) {
                const std::size_t t = image.FloorData[at] & 0xFF;
                if (t >= plan.SectorBoxes.size())
                    continue;
                const LevelRoom& beyond = image.Rooms[t];
                const int64_t wx = room.X + int64_t(x) * 1024 - beyond.X;
                const int64_t wz = room.Z + int64_t(z) * 1024 - beyond.Z;
                if (wx < 0 || wz < 0 || wx >= beyond.Grid.SectorsX * 1024LL ||
                    wz >= beyond.Grid.SectorsZ * 1024LL)
                    continue;
                const int32_t across =
                    plan.SectorBoxes[t][(wx / 1024) * beyond.Grid.SectorsZ + wz / 1024];
                static constexpr int Sides[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (const auto& d : Sides) {
                    const int sx = x + d[0], sz = z + d[1];
                    if (sx >= 0 && sz >= 0 && sx < nx && sz < nz)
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
