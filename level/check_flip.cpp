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

// Whether the record has a portal into the place of room `to` (either room
// of a pair: shipped levels lead into partners where both rooms beside a
// doorway flip).
bool LeadsInto(const CheckContext& c, const LevelRoom& room, std::size_t to,
               const std::vector<std::size_t>& seenAs) {
    for (std::size_t i = 0; i < InUse(room.PortalCount, room.Portals); ++i) {
        const long long t = room.Portals[i].AdjoiningRoom;
        if (c.RoomExists(t) && seenAs[std::size_t(t)] == to)
            return true;
    }
    return false;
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
}

// With the map flipped, each partner stands in its base's place: a portal of
// the room shown at one place must be answered by the room shown at the
// other, or the doorway shows one way only. (Unflipped doorways are the
// playability rules'.) Only doorways a partner takes part in are looked at.
void CheckFlippedDoorways(CheckContext& c, const std::vector<std::size_t>& seenAs,
                          const std::vector<int>& partnerOf) {
    const auto shown = [&](std::size_t r) -> const LevelRoom& {
        return c.image.Rooms[partnerOf[r] >= 0 ? std::size_t(partnerOf[r]) : r];
    };
    for (std::size_t r = 0; r < c.rooms; ++r) {
        if (seenAs[r] != r)
            continue; // a partner's place is its base's
        const LevelRoom& room = shown(r);
        for (std::size_t i = 0; i < InUse(room.PortalCount, room.Portals); ++i) {
            const long long t = room.Portals[i].AdjoiningRoom;
            if (!c.RoomExists(t))
                continue;
            const std::size_t to = seenAs[std::size_t(t)];
            if (to == r || (partnerOf[r] < 0 && partnerOf[to] < 0))
                continue;
            if (!LeadsInto(c, shown(to), r, seenAs))
                c.Warn("portal", (long long)i,
                       "with the map flipped, its portal into room " + Num((long long)to + 1) +
                           " is not answered by " +
                           (partnerOf[to] >= 0 ? "that room's alternate room " +
                                                     Num(partnerOf[to] + 1)
                                               : std::string("that room")) +
                           ": the doorway shows one way only",
                       partnerOf[r] >= 0 ? partnerOf[r] : int(r));
        }
    }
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

// A cutscene puts every room that is no flip partner in the list of rooms
// drawn each frame, which holds 100 (engine-limits.md). The file does not say
// whether the game plays it as a cutscene: a level with cinematic frames is
// told, as a warning.
void WarnCutsceneRooms(CheckContext& c, const std::vector<std::size_t>& seenAs) {
    constexpr std::size_t DrawnRooms = 100;
    if (c.image.CinematicFrameCount <= 0)
        return;
    std::size_t drawn = 0;
    for (std::size_t r = 0; r < c.rooms; ++r)
        drawn += seenAs[r] == r;
    if (drawn > DrawnRooms)
        c.Warn("room", -1,
               "played as a cutscene, the level would draw its " + Num((long long)drawn) +
                   " rooms that are no flip partners in every frame, more than the 100 the "
                   "game can list");
}

} // namespace

std::vector<std::size_t> SeenAs(const CheckContext& c) {
    std::vector<std::size_t> base(c.rooms);
    for (std::size_t r = 0; r < c.rooms; ++r)
        base[r] = r;
    for (std::size_t r = 0; r < c.rooms; ++r) {
        const int p = c.image.Rooms[r].AlternateRoom;
        if (c.RoomExists(p) && p != int(r))
            base[std::size_t(p)] = r;
    }
    return base;
}

void CheckFlipRooms(CheckContext& c) {
    std::vector<int> baseOf(c.rooms, -1);
    const std::vector<std::size_t> seenAs = SeenAs(c);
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
    std::vector<int> partnerOf(c.rooms, -1);
    for (std::size_t p = 0; p < c.rooms; ++p)
        if (baseOf[p] >= 0)
            partnerOf[std::size_t(baseOf[p])] = int(p);
    CheckFlippedDoorways(c, seenAs, partnerOf);
    WarnCutsceneRooms(c, seenAs);
    const unsigned slots = FlipSlotsOfTriggers(c);
    if (pairs && slots == 0)
        c.Warn("alternate room", -1,
               "rooms have alternate rooms, but no trigger flips the map (flip effects may)");
    if (!pairs && slots != 0)
        c.Warn("floor data", -1, "triggers flip the map, but no room has an alternate room");
}

} // namespace check
