// Flip rooms: the pairs the game swaps when the map flips, and the flip
// slots the triggers use (docs/notes/flip-rooms.md).

#include "check_context.h"
#include "check_rules.h"
#include "floor_functions.h"

#include <set>
#include <utility>

namespace check {

namespace {

// The engine's flip slots (flipmap[10]): a higher number writes past them.
constexpr int FlipSlots = 10;

bool IsFlipAction(int action) {
    return action == ActionFlipMap || action == ActionFlipOn || action == ActionFlipOff;
}

// The adjoining rooms of a room's portals, with their normals: a doorway.
std::set<std::pair<int, int>> Doorways(const CheckContext& c, const LevelRoom& room) {
    std::set<std::pair<int, int>> doorways;
    for (std::size_t i = 0; i < InUse(room.PortalCount, room.Portals); ++i) {
        const RoomPortal& p = room.Portals[i];
        const int normal = p.Normal[0] * 9 + p.Normal[1] * 3 + p.Normal[2];
        if (c.RoomExists(p.AdjoiningRoom))
            doorways.emplace(p.AdjoiningRoom, normal);
    }
    return doorways;
}

void CheckPair(CheckContext& c, int b, int p) {
    const LevelRoom& base = c.image.Rooms[b];
    const LevelRoom& partner = c.image.Rooms[p];
    if (partner.AlternateRoom != -1)
        c.Fault("alternate room", -1,
                "its alternate room " + Num(p + 1) + " has an alternate room of its own (" +
                    Num(partner.AlternateRoom + 1) +
                    "): the game's swap would carry rooms out of their places",
                b);
    if (partner.X != base.X || partner.Z != base.Z ||
        partner.Grid.SectorsX != base.Grid.SectorsX || partner.Grid.SectorsZ != base.Grid.SectorsZ)
        c.Warn("alternate room", -1,
               "its alternate room " + Num(p + 1) +
                   " does not lie in its place with its size: the room moves when the map flips",
               b);
    const auto baseDoors = Doorways(c, base), partnerDoors = Doorways(c, partner);
    for (const auto& [to, normal] : baseDoors)
        if (!partnerDoors.count({to, normal}) && to != p)
            c.Warn("portal", -1,
                   "its portal into room " + Num(to + 1) + " has no match in its alternate room " +
                       Num(p + 1) + ": the doorway shows only one way while the map is flipped",
                   b);
    for (const auto& [to, normal] : partnerDoors)
        if (!baseDoors.count({to, normal}) && to != b)
            c.Warn("portal", -1,
                   "its portal into room " + Num(to + 1) + " has no match in its base room " +
                       Num(b + 1) + ": the doorway shows only one way while the map is not flipped",
                   p);
}

// Bit n for each flip slot n a trigger names; slots past the ten are faults.
unsigned FlipSlotsOfTriggers(CheckContext& c) {
    unsigned slots = 0;
    std::set<std::size_t> read;
    FloorFunction scratch;
    for (std::size_t r = 0; r < c.rooms; ++r) {
        const SectorGrid& grid = c.image.Rooms[r].Grid;
        const std::size_t sectors = std::min<std::size_t>(
            std::size_t(grid.SectorsX) * grid.SectorsZ, std::size(grid.Sectors));
        for (std::size_t s = 0; s < sectors; ++s) {
            const std::size_t start = grid.Sectors[s].FloorDataIndex;
            if (start == 0 || start >= c.floorData || !read.insert(start).second)
                continue;
            VisitFloorFunctions(std::data(c.image.FloorData), c.floorData, start,
                                c.image.LevelVersion, scratch, [&](FloorFunction& f) {
                                    if (f.Kind != FloorKind::Trigger)
                                        return;
                                    for (const TriggerAction& a : f.Trigger.Actions) {
                                        if (!IsFlipAction(a.Action))
                                            continue;
                                        if (a.Parameter >= FlipSlots)
                                            c.Fault("floor data", (long long)start,
                                                    "the list at word " + Num((long long)start) +
                                                        " flips slot " + Num(a.Parameter) +
                                                        "; the game has flip slots 0 to 9",
                                                    int(r), int(s));
                                        else
                                            slots |= 1u << a.Parameter;
                                    }
                                });
        }
    }
    return slots;
}

} // namespace

void CheckFlipRooms(CheckContext& c) {
    std::vector<int> baseOf(c.rooms, -1);
    bool pairs = false;
    for (std::size_t b = 0; b < c.rooms; ++b) {
        const int p = c.image.Rooms[b].AlternateRoom;
        // A room out of range is the geometry rules' fault.
        if (p == -1 || !c.RoomExists(p) || p == int(b))
            continue;
        pairs = true;
        if (baseOf[p] >= 0) {
            c.Fault("alternate room", -1,
                    "its alternate room " + Num(p + 1) + " is the alternate of room " +
                        Num(baseOf[p] + 1) + " as well",
                    int(b));
            continue;
        }
        baseOf[p] = int(b);
        CheckPair(c, int(b), p);
    }
    const unsigned slots = FlipSlotsOfTriggers(c);
    if (pairs && slots == 0)
        c.Warn("alternate room", -1,
               "rooms have alternate rooms, but no trigger flips the map (flip effects may)");
    if (!pairs && slots != 0)
        c.Warn("floor data", -1, "triggers flip the map, but no room has an alternate room");
}

} // namespace check
