// Triggers as the games read them: what they name, where they stand, and
// whether the level can end.

#include "check_context.h"
#include "check_rules.h"
#include "creature_types.h"
#include "floor_functions.h"

#include <unordered_set>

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

const char* GameName(int32_t version) {
    return version >= LevelVersionTr3 ? "TR3" : version == LevelVersionTr2 ? "TR2" : "TR1";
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
    std::vector<char> woken; // per item: an object action names it

    explicit TriggerRules(CheckContext& context)
        : c(context), listAt(context.floorData, -1), woken(context.items, 0) {}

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
                    CheckValues(f, start, room, sector);
                    CheckOwnItem(f, start, room, sector);
                });
            facts.Read = fault.Fault.empty();
            listAt[start] = int(known.size());
            known.push_back(facts);
            levelEnds |= facts.EndsLevel;
        }
        return known[std::size_t(listAt[start])];
    }

    void Learn(const FloorFunction& f, ListFacts& facts) {
        facts.Portal |= f.Kind == FloorKind::Portal;
        if (f.Kind != FloorKind::Trigger)
            return;
        facts.Trigger = true;
        for (const TriggerAction& a : f.Trigger.Actions) {
            facts.EndsLevel |= a.Action == ActionEndLevel;
            if (a.Action == ActionObject && std::size_t(a.Parameter) < woken.size())
                woken[std::size_t(a.Parameter)] = 1;
        }
    }

    // Trigger types and actions the level's game has, and the item word of
    // a switch, key or pickup trigger.
    void CheckValues(const FloorFunction& f, std::size_t start, int room, int sector) {
        if (f.Kind != FloorKind::Trigger)
            return;
        const int32_t version = c.image.LevelVersion;
        // Only a finding needs the place: a level holds thousands of triggers.
        const auto where = [start] { return "the list at word " + Num((long long)start) + ": "; };
        const auto fault = [&](const std::string& what) {
            c.Fault("floor data", (long long)start, where() + what, room, sector);
        };
        // The games' trigger test knows no such type: what it was meant to
        // do never happens, and the later games' types that use the number
        // take words these games do not read.
        const int type = f.Trigger.Type, lastType = LastTriggerType(version);
        if (type > lastType)
            fault("trigger type " + Num(type) + ", which " + GameName(version) +
                  " does not have (its types are 0 to " + Num(lastType) + ")");
        if (TriggerHasItem(type))
            CheckItemWord(f, fault, where, start, room, sector);
        const int lastAction = LastTriggerAction(version);
        for (const TriggerAction& a : f.Trigger.Actions) {
            if (a.Action <= lastAction)
                continue;
            // Two triggers of shipped TR3 levels (High Security Compound,
            // Antarctica) end on the word 0xFFFF (action 31), and the levels
            // play: our reading is that the game's action switch passes it
            // by (the notes do not say what the games do with an action
            // they lack).
            if (version >= LevelVersionTr3 && a.Action == 31)
                c.Warn("floor data", (long long)start,
                       where() + "action 31, which TR3 does not have: the game passes it by",
                       room, sector);
            // The games' action switch knows no such action, so it never
            // happens; the later games' fly-by and cutscene actions (12, 13)
            // are followed by a word these games read as the next action.
            else
                fault("action " + Num(a.Action) + ", which " + GameName(version) +
                      " does not have (its actions are 0 to " + Num(lastAction) + ")");
        }
    }

    template <typename Fault, typename Where>
    void CheckItemWord(const FloorFunction& f, const Fault& fault, const Where& where,
                       std::size_t start, int room, int sector) {
        const TriggerSetup& t = f.Trigger;
        // An action word where the item word belongs: the games take its
        // low ten bits as the switch, key or pickup, and the actions meant
        // for the trigger from whatever follows it.
        if (t.ItemSpare & 0x7C00)
            fault(std::string("a ") + TypeName(t.Type) + " trigger's item word " +
                  HexWord(unsigned(t.Item | t.ItemSpare)) +
                  " is an action word: its item word is missing");
        // Shipped levels of all three games hold such triggers (City of
        // Khamoon four): the games read on into the words after the list.
        else if (t.Actions.empty())
            c.Warn("floor data", (long long)start,
                   where() + "a " + TypeName(t.Type) +
                       " trigger has no action after its item word: the games read on into "
                       "the words after the list",
                   room, sector);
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
        // A warning only: the games never reach the trigger, but nothing
        // fails, and shipped levels hold about 200 of them (City of
        // Vilcabamba room 38, Jungle room 38).
        if (sector.Floor == sector.Ceiling && !facts.Portal && !below && !above) {
            c.Warn("sector", -1, "a trigger stands on a wall sector, where it can never fire",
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

// A creature that no object action names never gets its AI: it stands
// where it was placed for the whole level, whatever its activation mask.
// Creatures the level's spawners or bosses wake are left alone.
void WarnSleepingEnemies(CheckContext& c, const std::vector<char>& woken) {
    const int32_t version = c.image.LevelVersion;
    std::unordered_set<int> wokenTypes;
    for (std::size_t i = 0; i < c.items; ++i)
        wokenTypes.insert(CreatureWokenBy(version, ItemType(c, i)));
    for (std::size_t i = 0; i < c.items; ++i) {
        const int type = ItemType(c, i);
        if (woken[i] || !IsCreatureType(version, type) || wokenTypes.count(type))
            continue;
        long long room = -1;
        c.ItemPosition(i, room);
        c.Warn("item", (long long)i,
               "an enemy (type " + Num(type) +
                   ") that no trigger names never wakes: only a trigger gives a creature its AI",
               c.RoomExists(room) ? int(room) : -1);
    }
}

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
    WarnSleepingEnemies(c, rules.woken);
    if (!rules.levelEnds && c.rooms > 0)
        c.Warn("floor data", -1, "no trigger ends the level: the player can only leave it the way "
                                 "the game's script allows");
}

} // namespace check
