#include "box_tables.h"
#include "check_context.h"
#include "check_rules.h"
#include "room_flags.h"

#include <cstdlib>

namespace check {
namespace {

void CheckOverlapList(CheckContext& c, std::size_t first, std::size_t box) {
    if (c.overlapsChecked[first])
        return;
    c.overlapsChecked[first] = 1;
    for (std::size_t at = first;; ++at) {
        if (at >= c.overlaps) {
            c.Fault("overlap", (long long)first,
                    "the list of box " + Num((long long)box) +
                        " runs past the end of the overlaps without its end bit");
            break;
        }
        const uint16_t word = c.image.Overlaps[at];
        if ((word & 0x7FFFu) >= c.boxes)
            c.Fault("overlap", (long long)at, "names box " + Num(word & 0x7FFF) +
                                                  ", the level has " + Num((long long)c.boxes) +
                                                  " boxes");
        if (word & 0x8000)
            break;
    }
}

// The box's overlap field: bits 0-13 are where its list starts, bit 14 marks
// a box blocked while playing, bit 15 a box a door or block may block.
std::size_t OverlapStart(uint16_t field) {
    return field & 0x3FFFu;
}

// A box with no neighbours: original TR1 and TR2 files store 0xFFFF (start
// 16383 with both flags), TR3 files 2047, other tools 16383. Past the end of
// the overlaps these can only mean "none"; TR3 reads a list at 2047 as none
// wherever the table ends.
bool NoOverlaps(const CheckContext& c, std::size_t first) {
    if (first == 0x7FF && c.image.LevelVersion >= LevelVersionTr3)
        return true;
    return first >= c.overlaps && (first == 0x3FFF || first == 0x7FF);
}

// The rules real navigation data keeps, beyond what the games load.
struct NavigationChecker {
    explicit NavigationChecker(CheckContext& context) : c(context), image(context.image) {}

    CheckContext& c;
    const LevelImage& image;
    std::size_t boxes = 0;
    std::vector<BoxRect> rects;
    std::vector<std::vector<uint16_t>> lists;
    // What the sectors naming a box say of it: -1 unknown, else 0 or 1.
    std::vector<int8_t> water;

    void Fault(const std::string& table, long long index, const std::string& what, int room = -1,
               int sector = -1) {
        c.Fault(table, index, what, room, sector);
    }

    void ReadTables() {
        const std::size_t held = UsesTr2Form(image.LevelVersion) ? image.BoxesTr2.size()
                                                                 : image.BoxesTr1.size();
        boxes = std::min<std::size_t>(std::size_t(std::max(image.BoxCount, 0)), held);
        if (boxes > MaxGameBoxes(image.LevelVersion))
            Fault("box", -1, Num((long long)boxes) + " boxes, more than the " +
                                 Num((long long)MaxGameBoxes(image.LevelVersion)) +
                                 " the game can name");
        const bool tr3 = image.LevelVersion == LevelVersionTr3;
        for (std::size_t b = 0; b < boxes; ++b) {
            rects.push_back(ReadBox(image, b));
            const std::size_t start = OverlapStart(rects.back().OverlapIndex);
            lists.push_back(NoOverlaps(c, start) ? std::vector<uint16_t>{}
                                                 : ReadOverlapList(image, start));
        }
        if (tr3)
            for (std::size_t at = 0; at < image.Overlaps.size(); ++at)
                if (image.Overlaps[at] & 0x7800)
                    Fault("overlap", (long long)at, "has bits 11 to 14 set, which TR3 reads as "
                                                    "part of the box number");
        water.assign(boxes, -1);
    }

    // Every walkable sector names a box that holds it at its floor height.
    void CheckSectors(int r) {
        const LevelRoom& room = image.Rooms[r];
        const int nx = room.Grid.SectorsX, nz = room.Grid.SectorsZ;
        for (int x = 1; x + 1 < nx; ++x)
            for (int z = 1; z + 1 < nz; ++z) {
                const int s = x * nz + z;
                const LevelSector& sector = room.Grid.Sectors[s];
                if (IsSolidSector(sector))
                    continue;
                const long box = SectorBox(image, sector);
                if (box < 0) {
                    Fault("sector", s, "is walkable but names no box", r, s);
                    continue;
                }
                if (std::size_t(box) >= boxes)
                    continue; // the level checker reports it
                const BoxRect& rect = rects[box];
                const int64_t wx = room.X + int64_t(x) * 1024, wz = room.Z + int64_t(z) * 1024;
                if (wx < rect.X0 || wx + 1024 > rect.X1 || wz < rect.Z0 || wz + 1024 > rect.Z1)
                    Fault("sector", s, "lies outside its box " + Num(box), r, s);
                // A sector over an opening takes the box of the floor below.
                if (sector.RoomBelow != 255)
                    continue;
                const SectorFloorShape shape = ReadSectorFloorShape(image, sector);
                if (rect.TrueFloor < shape.Top || rect.TrueFloor > shape.Bottom)
                    Fault("sector", s, "floor " + Num(shape.Top) + " is not its box " + Num(box) +
                                           "'s floor " + Num(rect.TrueFloor), r, s);
                water[box] = ContainsWater(room) ? 1 : 0;
            }
    }

    // Each listed neighbour lists the box back and touches it.
    void CheckOverlaps() {
        for (std::size_t a = 0; a < boxes; ++a)
            for (uint16_t b : lists[a]) {
                if (b == a || b >= boxes)
                    continue;
                if (std::find(lists[b].begin(), lists[b].end(), a) == lists[b].end())
                    Fault("box", (long long)a, "lists box " + Num(b) + ", which does not list it");
                const BoxRect &p = rects[a], &q = rects[b];
                const int64_t ox = std::min(p.X1, q.X1) - std::max(p.X0, q.X0);
                const int64_t oz = std::min(p.Z1, q.Z1) - std::max(p.Z0, q.Z0);
                if (ox < 0 || oz < 0)
                    Fault("box", (long long)a, "lists box " + Num(b) + ", which it does not touch");
                // A creature steered through a shared corner point runs
                // into the walls beside it; no TR1 or TR2 level lists such
                // a pair.
                else if (ox == 0 && oz == 0)
                    Fault("box", (long long)a,
                          "lists box " + Num(b) + ", which it meets only at a corner");
            }
    }

    // Two overlapping boxes a creature of an array can step between share
    // its zone, and a zone holds no boxes it cannot walk between.
    template <typename Joins> void CheckArray(int array, const std::string& name, Joins joins) {
        std::vector<std::size_t> part(boxes);
        for (std::size_t b = 0; b < boxes; ++b)
            part[b] = b;
        auto find = [&](std::size_t b) {
            while (part[b] != b)
                b = part[b] = part[part[b]];
            return b;
        };
        for (std::size_t a = 0; a < boxes; ++a)
            for (uint16_t b : lists[a])
                if (b < boxes && b != a && joins(a, b)) {
                    part[find(a)] = find(b);
                    if (ZoneWord(image, array, a) != ZoneWord(image, array, b))
                        Fault("zone", array, name + ": boxes " + Num((long long)a) + " and " +
                                                 Num(b) + " lie within its step but in two zones");
                }
        std::vector<long long> zonePart(65536, -1);
        for (std::size_t b = 0; b < boxes; ++b) {
            long long& p = zonePart[ZoneWord(image, array, b)];
            if (p < 0)
                p = (long long)find(b);
            else if (p != (long long)find(b))
                Fault("zone", array, name + ": box " + Num((long long)b) + " shares zone " +
                                         Num(ZoneWord(image, array, b)) +
                                         " with boxes it cannot reach");
        }
    }

    bool SameWater(std::size_t a, std::size_t b) const {
        return water[a] < 0 || water[b] < 0 || water[a] == water[b];
    }

    void CheckZones() {
        const int ground = GroundZoneArrays(image.LevelVersion);
        for (int k = 0; k < ground; ++k) {
            const int limit = 256 * (k + 1);
            CheckArray(k, "ground zone " + Num(k + 1), [&](std::size_t a, std::size_t b) {
                // Slopes Lara slides down are no walls to creatures.
                return SameWater(a, b) &&
                       std::abs(rects[a].TrueFloor - rects[b].TrueFloor) <= limit;
            });
        }
        CheckArray(ground, "fly zone", [&](std::size_t a, std::size_t b) { return SameWater(a, b); });
    }
};

} // namespace

void CheckNavigation(CheckContext& c) {
    const LevelImage& image = c.image;
    for (std::size_t b = 0; b < c.boxes; ++b) {
        long long zmin, zmax, xmin, xmax;
        int16_t overlapIndex;
        if (c.tr2) {
            const BoxTr2& box = image.BoxesTr2[b];
            zmin = box.Zmin, zmax = box.Zmax, xmin = box.Xmin, xmax = box.Xmax;
            overlapIndex = box.OverlapIndex;
        } else {
            const BoxTr1& box = image.BoxesTr1[b];
            zmin = box.Zmin, zmax = box.Zmax, xmin = box.Xmin, xmax = box.Xmax;
            overlapIndex = box.OverlapIndex;
        }
        // A creature heading for a box aims at a point inside it; an empty
        // box has none (our reading of the games' path search, which the
        // notes do not spell out).
        if (zmin >= zmax || xmin >= xmax)
            c.Fault("box", (long long)b, "is empty: z " + Num(zmin) + " to " + Num(zmax) +
                                             ", x " + Num(xmin) + " to " + Num(xmax));
        const std::size_t first = OverlapStart(static_cast<uint16_t>(overlapIndex));
        if (NoOverlaps(c, first))
            continue;
        if (first >= c.overlaps)
            c.Fault("box", (long long)b, "overlap index " + Num((long long)first) +
                                             " is beyond the " + Num((long long)c.overlaps) +
                                             " overlap words");
        else
            CheckOverlapList(c, first, b);
    }
    // The zone block: whole arrays, one word a box each.
    c.Counted(static_cast<long long>(image.BoxCount) * ZoneArrayCount(image.LevelVersion),
              image.Zones, "zone word");
    // The games read each zone array at a box's index: one word a box.
    if (image.ZoneCount != image.BoxCount)
        c.Fault("zone", -1, Num(image.ZoneCount) + " zones for " + Num(image.BoxCount) +
                                " boxes: the level needs one per box");
}

} // namespace check

std::vector<LevelFault> CheckNavigationData(const LevelImage& image) {
    check::CheckContext context{image};
    // The overlap words the lists may use: without them a list starting at
    // word 2047 or 16383 would read as no list, as TR3's 2047 does.
    context.overlaps = std::min<std::size_t>(std::size_t(std::max(image.OverlapCount, 0)),
                                             image.Overlaps.size());
    check::NavigationChecker checker(context);
    checker.ReadTables();
    const std::size_t rooms = std::min<std::size_t>(image.RoomCount, image.Rooms.size());
    for (std::size_t r = 0; r < rooms; ++r)
        checker.CheckSectors(int(r));
    checker.CheckOverlaps();
    if (image.Zones.size() >= std::size_t(ZoneArrayCount(image.LevelVersion)) * checker.boxes)
        checker.CheckZones();
    return std::move(context.found);
}
