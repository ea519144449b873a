#include "navigation.h"

#include "navigation_flip.h"
#include "navigation_internal.h"

#include "../level/box_tables.h"
#include "../level/floor_data_list.h"
#include "../level/io_error.h"
#include "../level/room_flags.h"

#include <algorithm>
#include <numeric>
#include <string>

using namespace nav_detail;

namespace {

// Sectors in world units, rounding down for rooms west or south of the origin.
int SectorOf(int64_t world) {
    return static_cast<int>(world >= 0 ? world / 1024 : -((-world + 1023) / 1024));
}

// The room's sector holding world (x, z), -1 when it lies outside its grid.
int SectorAt(const LevelRoom& room, int64_t x, int64_t z) {
    const int sx = SectorOf(x - room.X), sz = SectorOf(z - room.Z);
    if (sx < 0 || sz < 0 || sx >= room.Grid.SectorsX || sz >= room.Grid.SectorsZ)
        return -1;
    return sx * room.Grid.SectorsZ + sz;
}

// The room a sector's floor data leads to through a wall portal, -1 for none.
int PortalRoom(const LevelImage& image, const LevelSector& sector) {
    const std::size_t words = std::min<std::size_t>(
        std::size_t(std::max(image.FloorDataCount, 0)), image.FloorData.size());
    if (sector.FloorDataIndex == 0 || sector.FloorDataIndex >= words)
        return -1;
    const FloorDataList list =
        ReadFloorDataList(image.FloorData.data(), words, sector.FloorDataIndex, image.LevelVersion);
    return list.Portals.empty() ? -1 : image.FloorData[list.Portals.front()] & 0xFF;
}

// The level's items in the TR1 record form (type, room, place and angle are
// all the boxes need).
std::vector<ItemTr1> PlacedItems(const LevelImage& image) {
    const bool tr2 = UsesTr2Form(image.LevelVersion);
    const std::size_t count = std::min<std::size_t>(
        std::size_t(std::max(image.ItemCount, 0)), tr2 ? image.ItemsTr2.size() : image.ItemsTr1.size());
    std::vector<ItemTr1> items;
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        items.push_back(tr2 ? ToItemTr1(image.ItemsTr2[i]) : image.ItemsTr1[i]);
    return items;
}

// A shut door walls off the sector beside its own, on the side it does not
// face: angle 0 the -z neighbour, a quarter turn the -x one. When that
// sector is a doorway, the door blocks the box at the same place in the room
// beyond.
void MarkDoorSectors(const LevelImage& image, const ItemTr1& item,
                     const std::vector<std::vector<SectorFloor>>& floors,
                     std::vector<std::vector<uint8_t>>& isolated) {
    const LevelRoom& room = image.Rooms[item.Room];
    const int own = SectorAt(room, item.X, item.Z);
    if (own < 0)
        return;
    static constexpr int Behind[4][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
    const int quarter = ((static_cast<uint16_t>(item.Angle) + 0x2000) >> 14) & 3;
    const int walled = SectorAt(room, item.X + Behind[quarter][0] * 1024,
                                item.Z + Behind[quarter][1] * 1024);
    for (int s : {own, walled})
        if (s >= 0 && floors[item.Room][s].Walkable)
            isolated[item.Room][s] = 1;
    const int beyond = walled < 0 ? -1 : PortalRoom(image, room.Grid.Sectors[walled]);
    if (beyond < 0 || std::size_t(beyond) >= floors.size())
        return;
    const int nz = room.Grid.SectorsZ;
    const int across = SectorAt(image.Rooms[beyond], room.X + int64_t(walled / nz) * 1024 + 512,
                                room.Z + int64_t(walled % nz) * 1024 + 512);
    if (across >= 0 && floors[beyond][across].Walkable)
        isolated[beyond][across] = 1;
}

// Sectors a door or a pushable block can shut while the level is played:
// each becomes a box of its own, or the whole big box around it would be
// shut with it.
void MarkBlockableSectors(const LevelImage& image,
                          const std::vector<std::vector<SectorFloor>>& floors,
                          std::vector<std::vector<uint8_t>>& isolated) {
    for (const ItemTr1& item : PlacedItems(image)) {
        if (item.Room < 0 || std::size_t(item.Room) >= floors.size())
            continue;
        if (IsDoorType(image.LevelVersion, item.Type)) {
            MarkDoorSectors(image, item, floors, isolated);
        } else if (IsFloorBlockerType(image.LevelVersion, item.Type)) {
            const int own = SectorAt(image.Rooms[item.Room], item.X, item.Z);
            if (own >= 0 && floors[item.Room][own].Walkable)
                isolated[item.Room][own] = 1;
        }
    }
}

void AddBox(NavPlan& plan, const LevelRoom& room, int r, const Rect& rect, const SectorFloor& floor,
            bool blockable) {
    const int ax = SectorOf(room.X), az = SectorOf(room.Z);
    const int32_t number = static_cast<int32_t>(plan.Boxes.size());
    plan.Boxes.push_back(NavBox{r, ax + rect.X0, az + rect.Z0, ax + rect.X1, az + rect.Z1,
                                floor.TrueFloor, ContainsWater(room), floor.Steep, blockable});
    const int nz = room.Grid.SectorsZ;
    for (int x = rect.X0; x < rect.X1; ++x)
        for (int z = rect.Z0; z < rect.Z1; ++z)
            plan.SectorBoxes[r][x * nz + z] = number;
}

// The box of the floor a sector over an opening ends on: down through the
// rooms below to the first sector with a floor of its own.
int32_t BoxBelow(const LevelImage& image, const NavPlan& plan,
                 const std::vector<std::vector<SectorFloor>>& floors, int r, int s) {
    const LevelRoom& from = image.Rooms[r];
    const int nz = from.Grid.SectorsZ;
    const int64_t x = from.X + int64_t(s / nz) * 1024 + 512, z = from.Z + int64_t(s % nz) * 1024 + 512;
    int room = r, sector = s;
    for (std::size_t step = 0; step < floors.size(); ++step) {
        const int below = image.Rooms[room].Grid.Sectors[sector].RoomBelow;
        if (below == 255 || std::size_t(below) >= floors.size())
            return -1;
        room = below;
        sector = SectorAt(image.Rooms[room], x, z);
        if (sector < 0)
            return -1;
        if (floors[room][sector].Walkable)
            return plan.SectorBoxes[room][sector];
        if (!floors[room][sector].Opening)
            return -1;
    }
    return -1; // rooms below each other in a loop
}

[[noreturn]] void TooMany(const std::string& what, std::size_t count, std::size_t limit) {
    throw IoError("The level's navigation needs " + std::to_string(count) + " " + what +
                  ", more than the " + std::to_string(limit) + " the game can use");
}

} // namespace

bool IsDoorType(int32_t levelVersion, int type) {
    switch (levelVersion) {
    case LevelVersionTr1:
    case LevelVersionTr1Gold:
        return type >= 57 && type <= 64;
    case LevelVersionTr2:
        return type >= 106 && type <= 113;
    case LevelVersionTr3:
        return type >= 131 && type <= 138;
    }
    return false;
}

bool IsFloorBlockerType(int32_t levelVersion, int type) {
    switch (levelVersion) {
    case LevelVersionTr1:
    case LevelVersionTr1Gold:
        return type >= 48 && type <= 52; // pushable blocks 1-4, sliding pillar
    case LevelVersionTr2:
        return type >= 67 && type <= 70;
    case LevelVersionTr3:
        return type >= 97 && type <= 100;
    }
    return false;
}

bool ShapesNavigation(int32_t levelVersion, int type) {
    return IsDoorType(levelVersion, type) || IsFloorBlockerType(levelVersion, type);
}

NavPlan PlanNavigation(const LevelImage& image) {
    NavPlan plan;
    const std::size_t rooms = std::min<std::size_t>(image.RoomCount, image.Rooms.size());
    std::vector<std::vector<SectorFloor>> floors(rooms);
    std::vector<std::vector<uint8_t>> isolated(rooms);
    plan.SectorBoxes.resize(rooms);
    for (std::size_t r = 0; r < rooms; ++r) {
        floors[r] = ReadSectorFloors(image, int(r));
        isolated[r].assign(floors[r].size(), 0);
        plan.SectorBoxes[r].assign(floors[r].size(), -1);
    }
    MarkBlockableSectors(image, floors, isolated);
    ShareFlipIsolation(image, isolated);
    for (std::size_t r = 0; r < rooms; ++r) {
        const LevelRoom& room = image.Rooms[r];
        const int nx = room.Grid.SectorsX, nz = room.Grid.SectorsZ;
        for (int s = 0; s < nx * nz; ++s)
            if (isolated[r][s])
                AddBox(plan, room, int(r), Rect{s / nz, s % nz, s / nz + 1, s % nz + 1},
                       floors[r][s], true);
        for (const Rect& rect : PartitionRoom(floors[r], isolated[r], nx, nz))
            AddBox(plan, room, int(r), rect, floors[r][rect.X0 * nz + rect.Z0], false);
    }
    // Every walkable sector has a box, the ones over openings too: the
    // games' camera goes astray over sectors without one.
    for (std::size_t r = 0; r < rooms; ++r)
        for (std::size_t s = 0; s < floors[r].size(); ++s)
            if (floors[r][s].Opening)
                plan.SectorBoxes[r][s] = BoxBelow(image, plan, floors, int(r), int(s));
    std::vector<int> all(rooms);
    std::iota(all.begin(), all.end(), 0);
    plan.Links = LinkBoxes(image, plan, all);
    plan.Zones = FillZones(image.LevelVersion, plan);
    AddFlippedMap(image, plan);
    return plan;
}

namespace {

// Each box's list of the boxes it overlaps, ascending as the links are.
std::vector<std::vector<int32_t>> NeighbourLists(const NavPlan& plan) {
    std::vector<std::vector<int32_t>> lists(plan.Boxes.size());
    for (const auto& [a, b] : plan.Links)
        lists[a].push_back(b);
    for (const auto& [a, b] : plan.Links)
        lists[b].push_back(a);
    for (auto& list : lists)
        std::sort(list.begin(), list.end());
    return lists;
}

// The overlap words, and each box's OverlapIndex with its flag bits.
std::vector<uint16_t> EncodeOverlaps(const LevelImage& image, const NavPlan& plan,
                                     std::vector<uint16_t>& overlapIndex) {
    const bool tr3 = image.LevelVersion == LevelVersionTr3;
    const uint16_t mask = OverlapBoxMask(image.LevelVersion);
    std::vector<uint16_t> words;
    const auto lists = NeighbourLists(plan);
    overlapIndex.resize(plan.Boxes.size());
    for (std::size_t b = 0; b < plan.Boxes.size(); ++b) {
        // TR3 reads a list starting at word 2047 as no list at all; a word
        // that no list starts at moves it on.
        if (tr3 && words.size() == Tr3NoBox)
            words.push_back(words.back());
        if (words.size() > MaxOverlapStart)
            TooMany("overlap words", words.size() + 1, MaxOverlapStart);
        overlapIndex[b] = static_cast<uint16_t>(words.size()) |
                          (plan.Boxes[b].Blockable ? BoxBlockableBit : 0);
        // A box without neighbours lists itself, which the search skips:
        // no flag word that some game would misread.
        if (lists[b].empty())
            words.push_back(static_cast<uint16_t>(b & mask));
        for (int32_t n : lists[b])
            words.push_back(static_cast<uint16_t>(n & mask));
        words.back() |= OverlapEndBit;
    }
    if (words.size() > MaxIndexed)
        TooMany("overlap words", words.size(), MaxIndexed);
    return words;
}

void StoreBoxes(LevelImage& image, const NavPlan& plan, const std::vector<uint16_t>& overlapIndex) {
    const bool tr2 = UsesTr2Form(image.LevelVersion);
    const std::size_t n = plan.Boxes.size();
    image.BoxesTr1.resize(n);
    image.BoxesTr2.resize(n);
    for (std::size_t b = 0; b < n; ++b) {
        const NavBox& box = plan.Boxes[b];
        if (tr2 && (std::min({box.X0, box.Z0}) < 0 || std::max({box.X1, box.Z1}) > 255))
            throw IoError("Room " + std::to_string(box.Room + 1) +
                          " lies outside the 0 to 255 sectors that the level's boxes can hold");
        const int16_t index = static_cast<int16_t>(overlapIndex[b]);
        // TR1 keeps the last world unit inside as each maximum, as the
        // original levels do; TR2 and TR3 whole sectors, the maximum one past.
        image.BoxesTr1[b] = BoxTr1{box.Z0 * 1024, box.Z1 * 1024 - 1, box.X0 * 1024,
                                   box.X1 * 1024 - 1, box.TrueFloor, index};
        image.BoxesTr2[b] = BoxTr2{uint8_t(box.Z0), uint8_t(box.Z1), uint8_t(box.X0),
                                   uint8_t(box.X1), box.TrueFloor, index};
    }
    image.BoxCount = image.ZoneCount = static_cast<int32_t>(n);
}

// TR3 footstep materials in the sector's box word.
constexpr uint16_t MaterialWater = 5;
constexpr uint16_t MaterialStone = 6;

void StoreSectorBoxes(LevelImage& image, const NavPlan& plan) {
    const bool tr3 = image.LevelVersion == LevelVersionTr3;
    for (std::size_t r = 0; r < plan.SectorBoxes.size(); ++r) {
        LevelRoom& room = image.Rooms[r];
        // The editor has no footstep materials: stone on land, water in water.
        const uint16_t material = ContainsWater(room) ? MaterialWater : MaterialStone;
        for (std::size_t s = 0; s < plan.SectorBoxes[r].size(); ++s) {
            const int32_t box = plan.SectorBoxes[r][s];
            room.Grid.Sectors[s].BoxIndex =
                tr3 ? static_cast<uint16_t>(((box < 0 ? Tr3NoBox : box) << Tr3SectorBoxShift) |
                                            material)
                    : static_cast<uint16_t>(box < 0 ? NoSectorBox : box);
        }
    }
}

} // namespace

void BuildNavigation(LevelImage& image) {
    const NavPlan plan = PlanNavigation(image);
    if (plan.Boxes.size() > MaxGameBoxes(image.LevelVersion))
        TooMany("boxes", plan.Boxes.size(), MaxGameBoxes(image.LevelVersion));
    std::vector<uint16_t> overlapIndex;
    image.Overlaps = EncodeOverlaps(image, plan, overlapIndex);
    image.OverlapCount = static_cast<int32_t>(image.Overlaps.size());
    StoreBoxes(image, plan, overlapIndex);
    image.Zones = plan.Zones;
    StoreSectorBoxes(image, plan);
}
