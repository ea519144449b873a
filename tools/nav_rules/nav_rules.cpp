#include "nav_rules.h"

#include "../../level/box_tables.h"
#include "../../level/floor_data_list.h"
#include "../../level/room_flags.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace {

// One step of a creature from a sector into its neighbour: the boxes on
// both sides.
struct Crossing {
    long From, To;
    int Room, Sector;     // the sector stepped from
    int ToRoom, ToSector; // and the one landed on
};

// Where a step lands.
struct Landed {
    long Box = -1;
    int Room = -1, Sector = -1;
};

struct Level {
    const LevelImage& image;
    std::size_t rooms, boxes, floorWords;
    std::vector<BoxRect> rects;
    std::vector<std::vector<uint16_t>> lists;
    std::vector<int8_t> water;             // boxes of sectors in water rooms
    std::vector<uint8_t> flipped;          // rooms that are another room's flipped form
    std::vector<uint8_t> hasFlip;          // rooms with a flipped form
    std::vector<std::vector<int>> roomsOf; // the rooms whose sectors name a box

    explicit Level(const LevelImage& l) : image(l) {
        rooms = std::min<std::size_t>(l.RoomCount, l.Rooms.size());
        const std::size_t held = UsesTr2Form(l.LevelVersion) ? l.BoxesTr2.size() : l.BoxesTr1.size();
        boxes = std::min<std::size_t>(std::size_t(std::max(l.BoxCount, 0)), held);
        floorWords = std::min<std::size_t>(std::size_t(std::max(l.FloorDataCount, 0)),
                                           l.FloorData.size());
        for (std::size_t b = 0; b < boxes; ++b) {
            rects.push_back(ReadBox(l, b));
            // TR3 reads a list starting at word 2047 as no list at all.
            const std::size_t start = rects.back().OverlapIndex & OverlapStartMask;
            lists.push_back(l.LevelVersion == LevelVersionTr3 && start == Tr3NoBox
                                ? std::vector<uint16_t>{}
                                : ReadOverlapList(l, start));
        }
        roomsOf.resize(boxes);
        for (std::size_t r = 0; r < rooms; ++r) {
            const SectorGrid& g = l.Rooms[r].Grid;
            for (int s = 0; s < g.SectorsX * g.SectorsZ; ++s) {
                const long b = BoxOf(g.Sectors[s]);
                if (b >= 0 && (roomsOf[b].empty() || roomsOf[b].back() != int(r)))
                    roomsOf[b].push_back(int(r));
            }
        }
        water.assign(boxes, 0);
        flipped.assign(rooms, 0);
        hasFlip.assign(rooms, 0);
        for (std::size_t r = 0; r < rooms; ++r) {
            const int alt = l.Rooms[r].AlternateRoom;
            if (alt >= 0 && std::size_t(alt) < rooms && std::size_t(alt) != r) {
                flipped[alt] = 1;
                hasFlip[r] = 1;
            }
        }
    }

    long BoxOf(const LevelSector& s) const {
        const long b = SectorBox(image, s);
        return b >= 0 && std::size_t(b) < boxes ? b : -1;
    }

    int PortalRoom(const LevelSector& s) const {
        if (s.FloorDataIndex == 0 || s.FloorDataIndex >= floorWords)
            return -1;
        const FloorDataList list =
            ReadFloorDataList(image.FloorData.data(), floorWords, s.FloorDataIndex, image.LevelVersion);
        return list.Portals.empty() ? -1 : image.FloorData[list.Portals.front()] & 0xFF;
    }

    // Room r's sector at world sector (wx, wz), null outside its grid.
    const LevelSector* SectorAt(int r, int64_t wx, int64_t wz) const {
        const LevelRoom& room = image.Rooms[r];
        const int64_t x = wx - room.X / 1024, z = wz - room.Z / 1024;
        if (x < 0 || z < 0 || x >= room.Grid.SectorsX || z >= room.Grid.SectorsZ)
            return nullptr;
        return &room.Grid.Sectors[x * room.Grid.SectorsZ + z];
    }

    // The box a creature ends on stepping into room r's world sector (wx,
    // wz): through a wall portal there, then down through floor openings.
    Landed Landing(int r, int64_t wx, int64_t wz) const {
        for (int hop = 0; hop < 16; ++hop) {
            const LevelSector* s = SectorAt(r, wx, wz);
            if (!s)
                return {};
            const int portal = PortalRoom(*s);
            if (portal >= 0 && std::size_t(portal) < rooms && portal != r) {
                r = portal;
                continue;
            }
            if (IsSolidSector(*s))
                return {};
            if (BoxOf(*s) >= 0)
                return Landed{BoxOf(*s), r, int(s - image.Rooms[r].Grid.Sectors)};
            if (s->RoomBelow == 255 || s->RoomBelow >= rooms)
                return {};
            r = s->RoomBelow;
        }
        return {};
    }

    // Whether a creature on floor in one of `from`'s rooms at world sector
    // (ax, az) finds floor stepping to (bx, bz).
    bool Steps(long from, int64_t ax, int64_t az, int64_t bx, int64_t bz) const {
        // A box no sector names (the games' levels have some) stands for
        // the floor of any room at its height.
        const bool named = !roomsOf[from].empty();
        for (std::size_t r = 0; r < rooms; ++r) {
            if (named && !std::binary_search(roomsOf[from].begin(), roomsOf[from].end(), int(r)))
                continue;
            const LevelSector* s = SectorAt(int(r), ax, az);
            if (s && !IsSolidSector(*s) && PortalRoom(*s) < 0 && (named || AtFloor(*s, from)) &&
                Landing(int(r), bx, bz).Box >= 0)
                return true;
        }
        return false;
    }

    // Whether box b stands for the floor of the sector: its floor lies
    // between the sector's highest and lowest corner.
    bool AtFloor(const LevelSector& s, long b) const {
        const SectorFloorShape shape = ReadSectorFloorShape(image, s);
        return rects[b].TrueFloor >= shape.Top && rects[b].TrueFloor <= shape.Bottom;
    }

    // Of the units of the edge boxes a and b share, how many have floor on
    // both sides (in the rooms of either), and how many there are.
    std::pair<int, int> CrossableUnits(long a, long b) const {
        const BoxRect &p = rects[a], &q = rects[b];
        const int64_t x0 = std::max(p.X0, q.X0) / 1024, x1 = std::min(p.X1, q.X1) / 1024;
        const int64_t z0 = std::max(p.Z0, q.Z0) / 1024, z1 = std::min(p.Z1, q.Z1) / 1024;
        int crossable = 0, units = 0;
        if (x1 > x0 && z1 == z0) { // the edge z = z0, b to +z or -z of a
            const int64_t za = p.Z1 / 1024 == z0 ? z0 - 1 : z0, zb = za == z0 ? z0 - 1 : z0;
            for (int64_t x = x0; x < x1; ++x, ++units)
                crossable += Steps(a, x, za, x, zb) || Steps(b, x, zb, x, za);
        }
        if (z1 > z0 && x1 == x0) {
            const int64_t xa = p.X1 / 1024 == x0 ? x0 - 1 : x0, xb = xa == x0 ? x0 - 1 : x0;
            for (int64_t z = z0; z < z1; ++z, ++units)
                crossable += Steps(a, xa, z, xb, z) || Steps(b, xb, z, xa, z);
        }
        return {crossable, units};
    }

    std::vector<Crossing> Crossings() {
        std::vector<Crossing> found;
        static constexpr int Steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (std::size_t r = 0; r < rooms; ++r) {
            const LevelRoom& room = image.Rooms[r];
            const int nz = room.Grid.SectorsZ;
            for (int s = 0; s < room.Grid.SectorsX * nz; ++s) {
                const LevelSector& sector = room.Grid.Sectors[s];
                const long from = BoxOf(sector);
                if (from < 0 || IsSolidSector(sector) || PortalRoom(sector) >= 0)
                    continue;
                if (sector.RoomBelow == 255)
                    water[from] |= ContainsWater(room) ? 1 : 0;
                const int64_t wx = room.X / 1024 + s / nz, wz = room.Z / 1024 + s % nz;
                for (const auto& d : Steps) {
                    const Landed to = Landing(int(r), wx + d[0], wz + d[1]);
                    if (to.Box >= 0 && to.Box != from)
                        found.push_back(Crossing{from, to.Box, int(r), s, to.Room, to.Sector});
                }
            }
        }
        return found;
    }
};

// How two box rectangles meet: 2 sharing area, 1 an edge, 0 only a corner,
// -1 not at all.
int Contact(const BoxRect& a, const BoxRect& b) {
    const int64_t ox = std::min(a.X1, b.X1) - std::max(a.X0, b.X0);
    const int64_t oz = std::min(a.Z1, b.Z1) - std::max(a.Z0, b.Z0);
    if (ox < 0 || oz < 0)
        return -1;
    if (ox > 0 && oz > 0)
        return 2;
    return ox > 0 || oz > 0 ? 1 : 0;
}

struct Findings {
    NavRuleReport& report;
    std::size_t examples;
    void Add(NavRule rule, const std::string& what) {
        if (report.Count[int(rule)]++ < examples)
            report.Examples.push_back(NavFinding{rule, what});
    }
};

std::string Pair(long a, long b) {
    return "boxes " + std::to_string(a) + " and " + std::to_string(b);
}

void CheckLinks(const Level& l, Findings& f) {
    for (std::size_t a = 0; a < l.boxes; ++a)
        for (uint16_t b : l.lists[a]) {
            if (b == a || b >= l.boxes)
                continue;
            ++f.report.Links;
            const int contact = Contact(l.rects[a], l.rects[b]);
            const std::string link = "box " + std::to_string(a) + " lists box " + std::to_string(b);
            if (contact == 0)
                f.Add(NavRule::CornerOnly, link + ", which it meets only at a corner");
            else if (contact < 0)
                f.Add(NavRule::Apart, link + ", which it does not touch");
            if (contact != 1)
                continue;
            const auto [crossable, units] = l.CrossableUnits(long(a), long(b));
            if (crossable == 0)
                f.Add(NavRule::NoCrossing, link + " across an edge with walls on both sides");
            else if (crossable < units)
                f.Add(NavRule::PartlyWalled, link + " along an edge " + std::to_string(units) +
                                                 " sectors long, " +
                                                 std::to_string(units - crossable) +
                                                 " of them walled on both sides");
        }
}

// The ground arrays whose creatures the version has (TR2 leaves ground 3
// unused, TR3 grounds 2 and 3): what the others hold is never read.
std::vector<int> UsedGroundArrays(int32_t version) {
    if (version == LevelVersionTr3)
        return {0, 3};
    if (version == LevelVersionTr2)
        return {0, 1, 3};
    return {0, 1};
}

// Whether the crossing lies wholly in the map `flip` shows: flipped rooms
// stand in the flipped map only, their bases in the normal map only.
bool InMap(const Level& l, const Crossing& c, int flip) {
    const std::vector<uint8_t>& absent = flip ? l.hasFlip : l.flipped;
    return !absent[c.Room];
}

std::string Describe(const Level& l, int r, int s) {
    const LevelSector& sector = l.image.Rooms[r].Grid.Sectors[s];
    const SectorFloorShape shape = ReadSectorFloorShape(l.image, sector);
    return "room " + std::to_string(r) + " sector " + std::to_string(s) + " (floor " +
           std::to_string(sector.Floor) + ", slant " + std::to_string(shape.Slant) + ", ceiling " +
           std::to_string(sector.Ceiling) + ")";
}

// Zone words of a box that a map leaves out (or no ground creature may
// enter): TR1 and TR2 hold 0xFFFF there, TR3 2047.
constexpr int MinHeadroom = 3; // clicks

bool NoZone(const LevelImage& image, uint16_t zone) {
    return zone == 0xFFFF || (image.LevelVersion == LevelVersionTr3 && zone == 0x7FF);
}

// Whether a creature fits under the ceiling of both sectors. The games'
// levels part zones of one floor height across a ceiling one or two clicks
// high; three clicks as the least headroom is our own reading of them.
bool Headroom(const Level& l, const Crossing& c) {
    const LevelSector& a = l.image.Rooms[c.Room].Grid.Sectors[c.Sector];
    const LevelSector& b = l.image.Rooms[c.ToRoom].Grid.Sectors[c.ToSector];
    return a.Floor - a.Ceiling >= MinHeadroom && b.Floor - b.Ceiling >= MinHeadroom;
}

void CheckSplits(const Level& l, const std::vector<Crossing>& crossings, Findings& f) {
    const int ground = GroundZoneArrays(l.image.LevelVersion);
    for (const Crossing& c : crossings) {
        if (c.From > c.To || l.water[c.From] != l.water[c.To] || !Headroom(l, c))
            continue;
        const int diff = std::abs(l.rects[c.From].TrueFloor - l.rects[c.To].TrueFloor);
        for (int flip = 0; flip < 2; ++flip) {
            if (!InMap(l, c, flip))
                continue;
            for (int k : UsedGroundArrays(l.image.LevelVersion)) {
                const int array = flip * (ground + 1) + k;
                const uint16_t za = ZoneWord(l.image, array, c.From), zb = ZoneWord(l.image, array, c.To);
                if (diff > 256 * (k + 1) || za == zb || NoZone(l.image, za) || NoZone(l.image, zb))
                    continue;
                f.Add(diff == 0 ? NavRule::SplitSameFloor : NavRule::SplitInStep,
                      Pair(c.From, c.To) + " (" + Describe(l, c.Room, c.Sector) + " to " +
                          Describe(l, c.ToRoom, c.ToSector) + ", floors " +
                          std::to_string(l.rects[c.From].TrueFloor) + " and " +
                          std::to_string(l.rects[c.To].TrueFloor) + ") lie in two zones of ground " +
                          std::to_string(k + 1) + (flip ? " flipped" : ""));
            }
        }
    }
}

// Each ground zone a walk within the array's step can cover: boxes joined
// along the listed overlaps.
void CheckJoins(const Level& l, Findings& f) {
    for (int k : UsedGroundArrays(l.image.LevelVersion)) {
        std::vector<std::size_t> part(l.boxes);
        std::iota(part.begin(), part.end(), 0);
        auto find = [&](std::size_t b) {
            while (part[b] != b)
                b = part[b] = part[part[b]];
            return b;
        };
        for (std::size_t a = 0; a < l.boxes; ++a)
            for (uint16_t b : l.lists[a])
                if (b < l.boxes && std::abs(l.rects[a].TrueFloor - l.rects[b].TrueFloor) <= 256 * (k + 1))
                    part[find(a)] = find(b);
        std::vector<long> first(65536, -1);
        for (std::size_t b = 0; b < l.boxes; ++b) {
            // A box without overlaps is a search's dead end whatever its zone:
            // TR3's levels give many of them the zone of boxes elsewhere.
            if (NoZone(l.image, ZoneWord(l.image, k, b)) || l.lists[b].empty())
                continue;
            long& p = first[ZoneWord(l.image, k, b)];
            if (p < 0)
                p = long(b);
            else if (find(std::size_t(p)) != find(b))
                f.Add(NavRule::JoinedPastStep,
                      Pair(p, long(b)) + " share zone " + std::to_string(ZoneWord(l.image, k, b)) +
                          " of ground " + std::to_string(k + 1) + " but no walk within its step joins them");
        }
    }
}

} // namespace

const char* NavRuleName(NavRule rule) {
    switch (rule) {
    case NavRule::CornerOnly: return "corner-only overlap";
    case NavRule::Apart: return "overlap of boxes apart";
    case NavRule::NoCrossing: return "overlap across walls";
    case NavRule::PartlyWalled: return "overlap partly across walls";
    case NavRule::SplitSameFloor: return "same floor, two zones";
    case NavRule::SplitInStep: return "within a step, two zones";
    case NavRule::JoinedPastStep: return "zone joined past its step";
    }
    return "?";
}

NavRuleReport CheckNavigationRules(const LevelImage& image, std::size_t examples) {
    NavRuleReport report;
    Level level(image);
    Findings findings{report, examples};
    const std::vector<Crossing> crossings = level.Crossings();
    report.Boxes = level.boxes;
    report.Crossings = crossings.size();
    CheckLinks(level, findings);
    if (image.Zones.size() >= std::size_t(ZoneArrayCount(image.LevelVersion)) * level.boxes) {
        CheckSplits(level, crossings, findings);
        CheckJoins(level, findings);
    }
    return report;
}
