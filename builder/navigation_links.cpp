// Overlaps and zones: which boxes a creature can cross between, and which
// boxes it can reach at all.

#include "navigation_internal.h"

#include "../level/floor_data_list.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace nav_detail {

namespace {

using Links = BoxLinks;

void Link(Links& links, int32_t a, int32_t b) {
    if (a >= 0 && b >= 0 && a != b)
        links.emplace_back(std::min(a, b), std::max(a, b));
}

// Boxes of one room whose sectors meet along an edge. Sectors that meet only
// at a corner are never a crossing: the games' levels list no box a box
// meets only at a corner, and a creature steered at a corner point between
// two walls sticks there.
void LinkWithinRoom(Links& links, const LevelRoom& room, const std::vector<int32_t>& boxes) {
    const int nx = room.Grid.SectorsX, nz = room.Grid.SectorsZ;
    for (int x = 0; x < nx; ++x)
        for (int z = 0; z < nz; ++z) {
            const int32_t a = boxes[x * nz + z];
            if (a < 0)
                continue;
            if (x + 1 < nx)
                Link(links, a, boxes[(x + 1) * nz + z]);
            if (z + 1 < nz)
                Link(links, a, boxes[x * nz + z + 1]);
        }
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

// Boxes on the two sides of a wall portal: the sector of this room in front
// of a portal sector (across its inner edge) and the box of the room beyond
// at the portal's place. Only rooms of the map (`inMap`) are crossed into.
void LinkThroughPortals(Links& links, const LevelImage& image, const NavPlan& plan, int r,
                        const std::vector<uint8_t>& inMap) {
    const LevelRoom& room = image.Rooms[r];
    const int nx = room.Grid.SectorsX, nz = room.Grid.SectorsZ;
    const std::size_t floorWords = std::min<std::size_t>(
        std::size_t(std::max(image.FloorDataCount, 0)), image.FloorData.size());
    const std::vector<int32_t>& boxes = plan.SectorBoxes[r];
    static constexpr int Steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int x = 0; x < nx; ++x)
        for (int z = 0; z < nz; ++z) {
            if (!OnBorder(room, x, z))
                continue;
            for (std::size_t t : PortalRooms(image, room.Grid.Sectors[x * nz + z], floorWords)) {
                if (t >= inMap.size() || !inMap[t])
                    continue;
                const int32_t across = BoxAcross(image, plan, r, x, z, t);
                if (across < 0)
                    continue;
                for (const auto& d : Steps) {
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
void FillArray(const std::vector<NavBox>& boxes, const Links& links, uint16_t* zone, Joins joins) {
    const std::size_t n = boxes.size();
    Components parts(n);
    for (const auto& [a, b] : links)
        if (joins(boxes[a], boxes[b]))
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

Links LinkBoxes(const LevelImage& image, const NavPlan& plan, const std::vector<int>& rooms) {
    std::vector<uint8_t> inMap(plan.SectorBoxes.size(), 0);
    for (int r : rooms)
        if (r >= 0 && std::size_t(r) < inMap.size())
            inMap[r] = 1;
    Links links;
    for (int r : rooms) {
        if (r < 0 || std::size_t(r) >= inMap.size())
            continue;
        LinkWithinRoom(links, image.Rooms[r], plan.SectorBoxes[r]);
        LinkThroughPortals(links, image, plan, r, inMap);
    }
    std::sort(links.begin(), links.end());
    links.erase(std::unique(links.begin(), links.end()), links.end());
    return links;
}

std::vector<uint16_t> MapZones(int32_t levelVersion, const std::vector<NavBox>& boxes,
                               const Links& links) {
    const std::size_t n = boxes.size();
    const int ground = GroundZoneArrays(levelVersion);
    std::vector<uint16_t> zones(std::size_t(ground + 1) * n);
    // Ground array k serves creatures that climb and drop (k + 1) clicks,
    // and a creature never leaves water or land for the other. Creatures
    // walk slopes that Lara slides down: the games' own TR1 and TR2 levels
    // give neighbouring boxes of one floor height one ground zone, steep or
    // not (a rule checker run over them). Joining within a whole step is
    // our own reading: the original levels part some such boxes, for
    // reasons not known.
    for (int k = 0; k < ground; ++k) {
        const int limit = 256 * (k + 1);
        FillArray(boxes, links, zones.data() + k * n, [limit](const NavBox& a, const NavBox& b) {
            return a.Water == b.Water && std::abs(a.TrueFloor - b.TrueFloor) <= limit;
        });
    }
    // Swimmers and fliers: any height, but never between water and air
    // (crocodiles must not chase Lara on land).
    FillArray(boxes, links, zones.data() + ground * n,
              [](const NavBox& a, const NavBox& b) { return a.Water == b.Water; });
    return zones;
}

std::vector<uint16_t> FillZones(int32_t levelVersion, const NavPlan& plan) {
    std::vector<uint16_t> zones = MapZones(levelVersion, plan.Boxes, plan.Links);
    // No flip maps: the flipped arrays repeat the normal ones.
    const std::size_t half = zones.size();
    zones.resize(2 * half);
    std::copy(zones.begin(), zones.begin() + half, zones.begin() + half);
    return zones;
}

} // namespace nav_detail
