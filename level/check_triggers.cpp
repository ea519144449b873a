// Triggers as the games read them: what they name, where they stand, and
// whether the level can end.

#include "check_context.h"
#include "check_rules.h"
#include "floor_functions.h"

namespace check {

namespace {

enum class ItemClass { Other, Lara, Switch, Hole, Pickup };

bool In(int type, std::initializer_list<std::pair<int, int>> ranges) {
    for (const auto& [lo, hi] : ranges)
        if (type >= lo && type <= hi)
            return true;
    return false;
}

// The object types a switch, key or pickup trigger can belong to, per game.
// Only types known for sure are classed: a type left Other is never called
// wrong, so a shipped level using an object this table does not know (a gong,
// a detonator, the scion holder) gets no fault.
ItemClass ClassOf(int32_t version, int type) {
    if (type == 0)
        return ItemClass::Lara;
    if (version >= LevelVersionTr3) {
        if (In(type, {{117, 118}, {128, 130}}))
            return ItemClass::Switch;
        if (In(type, {{213, 216}, {232, 235}}))
            return ItemClass::Hole;
        if (In(type, {{160, 178}, {180, 180}, {205, 208}, {224, 227}, {236, 237}, {240, 243}}))
            return ItemClass::Pickup;
    } else if (version == LevelVersionTr2) {
        if (In(type, {{92, 93}, {103, 105}}))
            return ItemClass::Switch;
        if (In(type, {{182, 185}, {201, 204}}))
            return ItemClass::Hole;
        if (In(type, {{135, 151}, {174, 177}, {190, 196}, {205, 206}}))
            return ItemClass::Pickup;
    } else {
        if (In(type, {{55, 56}}))
            return ItemClass::Switch;
        if (In(type, {{118, 121}, {137, 140}}))
            return ItemClass::Hole;
        if (In(type, {{84, 91}, {93, 94}, {110, 113}, {126, 126}, {129, 132}, {141, 146}}))
            return ItemClass::Pickup;
    }
    return ItemClass::Other;
}

const char* TypeName(int type) {
    switch (type) {
    case TriggerTypeSwitch: return "switch";
    case TriggerTypeKey: return "key";
    default: return "pickup";
    }
}

ItemClass Wanted(int type) {
    switch (type) {
    case TriggerTypeSwitch: return ItemClass::Switch;
    case TriggerTypeKey: return ItemClass::Hole;
    default: return ItemClass::Pickup;
    }
}

int ItemType(const CheckContext& c, std::size_t item) {
    return c.tr2 ? c.image.ItemsTr2[item].Type : c.image.ItemsTr1[item].Type;
}

// What a list that reads to its end holds, for the rules below.
struct ListFacts {
    bool Read = false, Portal = false, EndsLevel = false, Trigger = false;
};

struct TriggerRules {
    CheckContext& c;
    // What each list holds, kept per start word: many sectors share a list,
    // and keeping the facts rather than the decoded lists keeps the memory of
    // a level with thousands of triggers small.
    std::vector<ListFacts> known;
    std::vector<int> listAt; // per floor data word: index into known, -1 unread
    bool levelEnds = false;

    explicit TriggerRules(CheckContext& context) : c(context), listAt(context.floorData, -1) {}

    FloorFunction scratch; // every list is read into it, so its memory is kept

    ListFacts Facts(std::size_t start, int room, int sector) {
        if (start == 0 || start >= c.floorData)
            return {};
        if (listAt[start] < 0) {
            ListFacts facts;
            const FloorListFault fault = VisitFloorFunctions(
                std::data(c.image.FloorData), c.floorData, start, c.image.LevelVersion, scratch,
                [&](FloorFunction& f) {
                    Learn(f, facts);
                    CheckOwnItem(f, start, room, sector);
                });
            facts.Read = fault.Fault.empty();
            listAt[start] = int(known.size());
            known.push_back(facts);
            levelEnds |= facts.EndsLevel;
        }
        return known[std::size_t(listAt[start])];
    }

    static void Learn(const FloorFunction& f, ListFacts& facts) {
        facts.Portal |= f.Kind == FloorKind::Portal;
        if (f.Kind != FloorKind::Trigger)
            return;
        facts.Trigger = true;
        for (const TriggerAction& a : f.Trigger.Actions)
            facts.EndsLevel |= a.Action == ActionEndLevel;
    }

    // A switch, key or pickup trigger belongs to an item of that kind. A
    // missing item is named by the sector rules, as every action naming one.
    void CheckOwnItem(const FloorFunction& f, std::size_t start, int room, int sector) {
        if (f.Kind != FloorKind::Trigger || !TriggerHasItem(f.Trigger.Type))
            return;
        const std::size_t item = std::size_t(f.Trigger.Item);
        if (item >= c.items)
            return;
        const int type = ItemType(c, item);
        const ItemClass is = ClassOf(c.image.LevelVersion, type);
        if (is != ItemClass::Other && is != Wanted(f.Trigger.Type))
            c.Fault("floor data", (long long)start,
                    "the list at word " + Num((long long)start) + ": a " +
                        TypeName(f.Trigger.Type) + " trigger belongs to item " +
                        Num((long long)item) + " of type " + Num(type) + ", which is no " +
                        TypeName(f.Trigger.Type) + (f.Trigger.Type == TriggerTypeKey ? " hole" : ""),
                    room, sector);
    }

    void CheckSector(int room, int s) {
        const LevelSector& sector = c.image.Rooms[room].Grid.Sectors[s];
        const ListFacts facts = Facts(sector.FloorDataIndex, room, s);
        if (!facts.Trigger)
            return;
        const bool below = sector.RoomBelow != 255, above = sector.RoomAbove != 255;
        if (sector.Floor == sector.Ceiling && !facts.Portal && !below && !above) {
            c.Fault("sector", -1, "a trigger stands on a wall sector, where it can never fire",
                    room, s);
            return;
        }
        // The games follow a floor opening down to the lowest sector and
        // test only the triggers found there. (They follow a portal too, but
        // shipped levels hold portal sectors with triggers, so those are
        // left alone.)
        if (below)
            c.Warn("sector", -1,
                   "its trigger is never tested: the games read the triggers of the sector in "
                   "the room below",
                   room, s);
    }
};

} // namespace

void CheckTriggers(CheckContext& c) {
    TriggerRules rules(c);
    for (std::size_t r = 0; r < c.rooms; ++r) {
        const SectorGrid& grid = c.image.Rooms[r].Grid;
        const std::size_t sectors =
            std::min<std::size_t>(std::size_t(grid.SectorsX) * grid.SectorsZ, std::size(grid.Sectors));
        for (std::size_t s = 0; s < sectors; ++s)
            rules.CheckSector(int(r), int(s));
    }
    if (!rules.levelEnds && c.rooms > 0)
        c.Warn("floor data", -1, "no trigger ends the level: the player can only leave it the way "
                                 "the game's script allows");
}

} // namespace check
