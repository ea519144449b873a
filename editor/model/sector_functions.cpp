/*
 * Holds the floor functions of sectors (triggers, kill, climb, monkey swing and others) as an
 * editable document, read from a level's word list and written back to it. ReadSectorFunctions
 * decodes the list each link points at, the setters and the resize, copy, delete and renumber
 * functions change the decoded form, and WriteSectorFunctions encodes it again. All of them share
 * doc.Sectors, which is kept sorted by room and then sector with one entry per sector, because
 * lookups are binary searches. The Edited flag decides the way back: while it is unset, the
 * original words and links are returned unchanged.
 */
#include "sector_functions.h"

#include "../../level/trigger_actions.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// The one ordering of doc.Sectors; the searches and the sort after a resize all use it and have to
// agree.
bool Before(const SectorFunctions& a, uint16_t room, uint16_t sector) {
    return a.Room < room || (a.Room == room && a.Sector < sector);
}

// The place a function takes in a sector's list, as the games need it:
// geometry, kill, climb, monkey, minecarts, the trigger, then what the editor
// does not know.
int Rank(FloorKind kind) {
    switch (kind) {
    case FloorKind::Kill: return 1;
    case FloorKind::Climb: return 2;
    case FloorKind::Monkey: return 3;
    case FloorKind::MinecartLeft: return 4;
    case FloorKind::MinecartRight: return 5;
    case FloorKind::Trigger: return 6;
    case FloorKind::Unknown: return 7;
    // Every kind not named above counts as geometry and stays in front.
    default: return 0;
    }
}

// Finds the sector's entry or inserts an empty one at its sorted place. The insertion can move the
// other entries, so pointers and references into doc.Sectors taken earlier must not be used
// afterwards. A caller that leaves the entry empty cleans up with DropEmpty.
SectorFunctions& SectorFor(SectorFunctionsDocument& doc, uint16_t room, uint16_t sector) {
    // The searched value 0 is a dummy; the comparison uses the captured room and sector.
    auto at = std::lower_bound(doc.Sectors.begin(), doc.Sectors.end(), 0,
                               [&](const SectorFunctions& s, int) { return Before(s, room, sector); });
    if (at == doc.Sectors.end() || at->Room != room || at->Sector != sector)
        at = doc.Sectors.insert(at, SectorFunctions{room, sector, {}});
    return *at;
}

void DropEmpty(SectorFunctionsDocument& doc) {
    std::erase_if(doc.Sectors, [](const SectorFunctions& s) { return s.Functions.empty(); });
}

// Replaces (or with nothing, removes) the sector's function of `kind`, keeping
// the list in the games' order.
void SetFunction(SectorFunctionsDocument& doc, uint16_t room, uint16_t sector, FloorKind kind,
                 const std::optional<FloorFunction>& function) {
    SectorFunctions& s = SectorFor(doc, room, sector);
    // Removes every function of the kind, so a list that held duplicates ends up with one at most.
    std::erase_if(s.Functions, [&](const FloorFunction& f) { return f.Kind == kind; });
    if (function) {
        // The new function goes before the first one of higher rank: adding Climb (2) to geometry
        // (0), Kill (1) and Trigger (6) puts it between Kill and Trigger.
        const auto at = std::find_if(s.Functions.begin(), s.Functions.end(), [&](const FloorFunction& f) {
            return Rank(f.Kind) > Rank(kind);
        });
        s.Functions.insert(at, *function);
    }
    doc.Edited = true;
    // Has to come last, since it can remove the entry that s refers to.
    DropEmpty(doc);
}

// Gives the first function of the kind, or null. The pointer lasts only until the document's lists
// change.
const FloorFunction* FunctionOf(const SectorFunctionsDocument& doc, uint16_t room, uint16_t sector,
                                FloorKind kind) {
    const SectorFunctions* s = FindSector(doc, room, sector);
    if (!s)
        return nullptr;
    for (const FloorFunction& f : s->Functions)
        if (f.Kind == kind)
            return &f;
    return nullptr;
}

// Functions that are there or not, without words of their own.
void SetPresence(SectorFunctionsDocument& doc, uint16_t room, uint16_t sector, FloorKind kind,
                 uint16_t code, bool on) {
    // Setting what is already so leaves Edited alone, which lets an untouched document be written
    // back word for word.
    if (on == (FunctionOf(doc, room, sector, kind) != nullptr))
        return;
    SetFunction(doc, room, sector, kind,
                on ? std::optional(MakeFunction(kind, code)) : std::nullopt);
}

bool NamesItem(const TriggerAction& a) {
    return TriggerActionNamesItem(a.Action);
}
bool NamesCamera(const TriggerAction& a) {
    return TriggerActionNamesCamera(a.Action);
}

// Counts the trigger's own item and each action separately: a trigger of item 5 with two actions
// on item 5 adds 3.
std::size_t ReferencesTo(const SectorFunctions& s, int item) {
    std::size_t count = 0;
    for (const FloorFunction& f : s.Functions) {
        if (f.Kind != FloorKind::Trigger)
            continue;
        count += TriggerHasItem(f.Trigger.Type) && f.Trigger.Item == item;
        for (const TriggerAction& a : f.Trigger.Actions)
            count += NamesItem(a) && a.Parameter == item;
    }
    return count;
}

// Renumbers what `names` picks out; drops what maps to -1, and triggers left
// without actions or without their own item.
template <typename Names>
std::size_t Renumber(SectorFunctionsDocument& doc, const std::vector<long>& to, Names names,
                     bool ownItem) {
    // An index outside the table maps to itself. With the table {0, -1, 1}, item 1 is dropped,
    // item 2 becomes 1 and item 7 stays 7.
    const auto mapped = [&](int index) {
        return index >= 0 && std::size_t(index) < to.size() ? to[std::size_t(index)] : long(index);
    };
    std::size_t dropped = 0;
    bool changed = false;
    const auto renumbered = [&](int& index) {
        changed |= mapped(index) != index;
        index = int(mapped(index));
    };
    for (SectorFunctions& s : doc.Sectors) {
        const std::size_t functions = s.Functions.size();
        std::erase_if(s.Functions, [&](FloorFunction& f) {
            if (f.Kind != FloorKind::Trigger)
                return false;
            TriggerSetup& t = f.Trigger;
            const std::size_t before = t.Actions.size();
            // Dropping comes before renumbering because the test needs the old indexes. With the
            // table above, an action on item 2 already changed to 1 would be looked up again and
            // dropped.
            std::erase_if(t.Actions, [&](const TriggerAction& a) {
                return names(a) && mapped(a.Parameter) < 0;
            });
            dropped += before - t.Actions.size();
            for (TriggerAction& a : t.Actions)
                if (names(a))
                    renumbered(a.Parameter);
            if (ownItem && TriggerHasItem(t.Type)) {
                // A trigger whose own item is gone is removed whole. The actions that go with it
                // are not added to the returned count, but the shorter list still marks the
                // document as changed.
                if (mapped(t.Item) < 0)
                    return true;
                renumbered(t.Item);
            }
            // Only a trigger that has just lost its last action goes; one that had none to begin
            // with, relying on its own item, stays.
            return t.Actions.empty() && before > 0;
        });
        changed |= s.Functions.size() != functions;
    }
    DropEmpty(doc);
    doc.Edited |= changed || dropped > 0;
    return dropped;
}

} // namespace

SectorFunctionsDocument ReadSectorFunctions(const std::vector<uint16_t>& words,
                                            const std::vector<ItemsLink>& links,
                                            int32_t levelVersion, uint16_t onlyRoom) {
    SectorFunctionsDocument doc;
    doc.LevelVersion = levelVersion;
    // The originals are kept beside the decoded form for writing back an unedited document.
    doc.Words = words;
    doc.Links = links;
    // A list reads no further than the next list a link starts.
    std::set<std::size_t> starts;
    // Built from all links, even when a single room is read, since a list of another room may be
    // what ends this one.
    for (const ItemsLink& link : links)
        starts.insert(link.Offset);
    for (const ItemsLink& link : links) {
        // Skips offsets past the words and, when onlyRoom is not 0, the other rooms. When several
        // links name one sector, the first that is read wins.
        if (link.Offset >= words.size() || (onlyRoom != 0 && link.Room != onlyRoom) ||
            FindSector(doc, link.Room, link.Sector))
            continue;
        // With lists starting at 0, 4 and 9, the one at 4 ends at 9 and the one at 9 runs to the
        // end of the words. Sectors that share an offset are each decoded into their own copy, so
        // editing one leaves the others as they were.
        const auto next = starts.upper_bound(link.Offset);
        const std::size_t end = next == starts.end() ? words.size() : *next;
        FloorFunctionList list = DecodeFloorFunctions(words.data(), end, link.Offset, levelVersion);
        SectorFunctions& s = SectorFor(doc, link.Room, link.Sector);
        // A list that fails before its first function is kept raw as well.
        if (list.Fault.empty() ||
            (!list.Functions.empty() && list.Functions.back().Kind == FloorKind::Unknown)) {
            s.Functions = std::move(list.Functions);
        } else {
            // The whole stretch up to the next list is stored as the words of a single function,
            // so nothing of it is lost.
            FloorFunction raw;
            raw.Raw.assign(words.begin() + long(link.Offset), words.begin() + long(end));
            s.Functions = {raw};
        }
    }
    return doc;
}

void WriteSectorFunctions(const SectorFunctionsDocument& doc, std::vector<uint16_t>& words,
                          std::vector<ItemsLink>& links) {
    if (!doc.Edited) {
        words = doc.Words;
        links = doc.Links;
        return;
    }
    // From here on only what is in doc.Sectors is written: an edited document that was read for
    // one room yields that room's lists alone.
    words.clear();
    links.clear();
    // Maps each encoded list to its offset, so sectors with equal lists share one copy of the
    // words.
    std::map<std::vector<uint16_t>, uint16_t> written;
    for (const SectorFunctions& s : doc.Sectors) {
        const std::vector<uint16_t> list = EncodeFloorFunctions(s.Functions);
        auto found = written.find(list);
        if (found == written.end()) {
            found = written.emplace(list, uint16_t(words.size())).first;
            words.insert(words.end(), list.begin(), list.end());
        }
        links.push_back({s.Room, s.Sector, found->second});
    }
}

// Returns null for a sector without an entry. The pointer is good until doc.Sectors changes.
const SectorFunctions* FindSector(const SectorFunctionsDocument& doc, uint16_t room,
                                  uint16_t sector) {
    const auto at = std::lower_bound(
        doc.Sectors.begin(), doc.Sectors.end(), 0,
        [&](const SectorFunctions& s, int) { return Before(s, room, sector); });
    return at != doc.Sectors.end() && at->Room == room && at->Sector == sector ? &*at : nullptr;
}

std::optional<TriggerSetup> SectorTrigger(const SectorFunctionsDocument& doc, uint16_t room,
                                          uint16_t sector) {
    if (const FloorFunction* f = FunctionOf(doc, room, sector, FloorKind::Trigger))
        return f->Trigger;
    return std::nullopt;
}

void SetSectorTrigger(SectorFunctionsDocument& doc, uint16_t room, uint16_t sector,
                      const std::optional<TriggerSetup>& trigger) {
    std::optional<FloorFunction> function;
    if (trigger) {
        // The old trigger's bit has to be fetched before SetFunction erases that trigger. The mask
        // 0x3FFF clears bits 14 and 15 of the new word, and only bit 14 is filled in again.
        function = MakeTrigger(*trigger);
        // Bits the editor does not show (bit 14 of the entry word) stay.
        if (const FloorFunction* old = FunctionOf(doc, room, sector, FloorKind::Trigger))
            function->Head = uint16_t((function->Head & 0x3FFF) | (old->Head & 0x4000));
    }
    SetFunction(doc, room, sector, FloorKind::Trigger, function);
}

bool SectorKills(const SectorFunctionsDocument& doc, uint16_t room, uint16_t sector) {
    return FunctionOf(doc, room, sector, FloorKind::Kill) != nullptr;
}

void SetSectorKills(SectorFunctionsDocument& doc, uint16_t room, uint16_t sector, bool kills) {
    SetPresence(doc, room, sector, FloorKind::Kill, 5, kills);
}

int SectorClimbWalls(const SectorFunctionsDocument& doc, uint16_t room, uint16_t sector) {
    const FloorFunction* f = FunctionOf(doc, room, sector, FloorKind::Climb);
    // The walls are the four bits 8 to 11 of the entry word: Head 0x0506 gives 5. No climb
    // function reads as 0.
    return f ? (f->Head >> 8) & 0xF : 0;
}

void SetSectorClimbWalls(SectorFunctionsDocument& doc, uint16_t room, uint16_t sector, int walls) {
    if (walls == SectorClimbWalls(doc, room, sector))
        return;
    // The shift binds tighter than the OR, so walls 5 gives 6 | 0x500 = 0x506. Zero walls remove
    // the function instead of storing an empty one.
    SetFunction(doc, room, sector, FloorKind::Climb,
                walls ? std::optional(MakeFunction(FloorKind::Climb, uint16_t(6 | (walls & 0xF) << 8)))
                      : std::nullopt);
}

bool SectorMonkeySwing(const SectorFunctionsDocument& doc, uint16_t room, uint16_t sector) {
    return FunctionOf(doc, room, sector, FloorKind::Monkey) != nullptr;
}

void SetSectorMonkeySwing(SectorFunctionsDocument& doc, uint16_t room, uint16_t sector, bool on) {
    SetPresence(doc, room, sector, FloorKind::Monkey, 19, on);
}

std::size_t CountItemReferences(const SectorFunctionsDocument& doc, int item) {
    std::size_t count = 0;
    for (const SectorFunctions& s : doc.Sectors)
        count += ReferencesTo(s, item);
    return count;
}

// Counts actions, not triggers: one trigger with two actions on the camera adds 2. Unlike items,
// cameras are named by actions alone.
std::size_t CountCameraReferences(const SectorFunctionsDocument& doc, int camera) {
    std::size_t count = 0;
    for (const SectorFunctions& s : doc.Sectors)
        for (const FloorFunction& f : s.Functions)
            if (f.Kind == FloorKind::Trigger)
                for (const TriggerAction& a : f.Trigger.Actions)
                    count += NamesCamera(a) && a.Parameter == camera;
    return count;
}

// newIndex holds the new number at each old index, or -1 for a deleted item. The result is the
// number of actions dropped one by one, for instance to tell how much was lost.
std::size_t RenumberItems(SectorFunctionsDocument& doc, const std::vector<long>& newIndex) {
    return Renumber(doc, newIndex, NamesItem, true);
}

// The false keeps the triggers' own items out of it, as those are item numbers and would be
// misread as cameras.
std::size_t RenumberCameras(SectorFunctionsDocument& doc, const std::vector<long>& newIndex) {
    return Renumber(doc, newIndex, NamesCamera, false);
}

// Returns copies, so the result stays valid while the document is edited.
std::vector<SectorFunctions> SectorsTriggering(const SectorFunctionsDocument& doc, int item) {
    std::vector<SectorFunctions> found;
    for (const SectorFunctions& s : doc.Sectors)
        if (ReferencesTo(s, item))
            found.push_back(s);
    return found;
}

std::vector<uint16_t> SectorsOutside(const SectorFunctionsDocument& doc, uint16_t room,
                                     int oldSectorsZ, int newSectorsX, int newSectorsZ,
                                     int shiftZ) {
    std::vector<uint16_t> outside;
    // Guards the division and remainder below against a zero row count.
    if (oldSectorsZ <= 0)
        return outside;
    for (const SectorFunctions& s : doc.Sectors) {
        if (s.Room != room)
            continue;
        // Undoes the numbering of sectors, which is 1-based with z running fastest: with 10 old
        // rows, sector 24 is x 23 / 10 + 1 = 3 and z 23 % 10 + 1 = 4, before the shift.
        const int x = (s.Sector - 1) / oldSectorsZ + 1;
        const int z = (s.Sector - 1) % oldSectorsZ + 1 + shiftZ;
        if (x > newSectorsX || z < 1 || z > newSectorsZ)
            outside.push_back(s.Sector);
    }
    return outside;
}

// Renumbers the room's sectors for its new size. A sector's number depends on the row count, so
// even functions that stay in place need this when SectorsZ changes. The result counts sectors
// that lost their functions, not single functions.
std::size_t ResizeSectorFunctions(SectorFunctionsDocument& doc, uint16_t room, int oldSectorsZ,
                                  int newSectorsX, int newSectorsZ, bool keepAtEdge, int shiftZ) {
    if (oldSectorsZ <= 0 || newSectorsX <= 0 || newSectorsZ <= 0)
        return 0;
    std::vector<SectorFunctions> inside, moved, others;
    for (SectorFunctions& s : doc.Sectors) {
        if (s.Room != room) {
            others.push_back(std::move(s));
            continue;
        }
        const int x = (s.Sector - 1) / oldSectorsZ + 1;
        const int z = (s.Sector - 1) % oldSectorsZ + 1 + shiftZ;
        // Has to be settled before the clamping below, which makes every position look valid.
        const bool out = x > newSectorsX || z < 1 || z > newSectorsZ;
        // Packs the position with the new row count: x 3, z 4 with 12 rows becomes 2 * 12 + 4 =
        // 28. Positions outside are pulled to the nearest edge.
        s.Sector = uint16_t((std::min(x, newSectorsX) - 1) * newSectorsZ +
                            std::clamp(z, 1, newSectorsZ));
        (out ? moved : inside).push_back(std::move(s));
    }
    std::size_t dropped = 0;
    // Runs after all inside sectors are known, so a function already at the edge is not displaced.
    // Of several sectors pulled to the same place the first wins: when shrinking to 8 rows, z 9
    // takes a free z 8 and z 10 is dropped.
    for (SectorFunctions& s : moved) {
        const bool taken = std::any_of(inside.begin(), inside.end(), [&](const SectorFunctions& i) {
            return i.Sector == s.Sector;
        });
        if (keepAtEdge && !taken)
            inside.push_back(std::move(s));
        else
            ++dropped;
    }
    doc.Sectors = std::move(others);
    for (SectorFunctions& s : inside)
        doc.Sectors.push_back(std::move(s));
    // The room's entries were appended at the end, some of them pulled to new places, so the order
    // the searches depend on has to be restored.
    std::sort(doc.Sectors.begin(), doc.Sectors.end(), [](const SectorFunctions& a, const SectorFunctions& b) {
        return Before(a, b.Room, b.Sector);
    });
    doc.Edited = true;
    return dropped;
}

void CopyRoomFunctions(SectorFunctionsDocument& doc, uint16_t from, uint16_t to,
                       const std::map<int, int>& items, const std::map<int, int>& cameras) {
    // An index missing from the map is left alone, so the copied trigger then names the same item
    // or camera as the original.
    const auto copied = [](const std::map<int, int>& map, int& index) {
        if (const auto found = map.find(index); found != map.end())
            index = found->second;
    };
    // Collected first and stored later, because SectorFor inserts into doc.Sectors, which would
    // break the loop over it.
    std::vector<SectorFunctions> copies;
    for (const SectorFunctions& s : doc.Sectors) {
        if (s.Room != from)
            continue;
        SectorFunctions copy = s;
        // The sector number is kept, so it means the same place only if both rooms have the same
        // number of rows.
        copy.Room = to;
        for (FloorFunction& f : copy.Functions) {
            if (f.Kind != FloorKind::Trigger)
                continue;
            if (TriggerHasItem(f.Trigger.Type))
                copied(items, f.Trigger.Item);
            for (TriggerAction& a : f.Trigger.Actions) {
                if (NamesItem(a))
                    copied(items, a.Parameter);
                else if (NamesCamera(a))
                    copied(cameras, a.Parameter);
            }
        }
        copies.push_back(std::move(copy));
    }
    if (copies.empty())
        return;
    // Replaces whatever the target sector held; sectors of the target room without a counterpart
    // keep their functions.
    for (SectorFunctions& copy : copies)
        SectorFor(doc, copy.Room, copy.Sector).Functions = std::move(copy.Functions);
    doc.Edited = true;
}

// Closes the gap in the room numbers: after room 3 is deleted, the functions of room 4 belong to
// room 3. The sorted order survives, since the deleted room's entries are gone before the others
// move down.
void DeleteRoomFunctions(SectorFunctionsDocument& doc, uint16_t room) {
    std::erase_if(doc.Sectors, [&](const SectorFunctions& s) { return s.Room == room; });
    for (SectorFunctions& s : doc.Sectors)
        if (s.Room > room)
            --s.Room;
    doc.Edited = true;
}

namespace {

bool SameActions(const std::vector<TriggerAction>& a, const std::vector<TriggerAction>& b) {
    // Order and length count as well: the same actions in another order make a different trigger.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const TriggerAction& x, const TriggerAction& y) {
                          return x.Action == y.Action && x.Parameter == y.Parameter &&
                                 x.Seconds == y.Seconds && x.Once == y.Once &&
                                 x.Glide == y.Glide && x.ExtraSpare == y.ExtraSpare;
                      });
}

bool SameTrigger(const std::optional<TriggerSetup>& a, const std::optional<TriggerSetup>& b) {
    if (!a || !b)
        return !a && !b;
    // The own item is compared only for types that have one; for the others a leftover Item value
    // is no difference.
    return a->Type == b->Type && a->Timer == b->Timer && a->OneShot == b->OneShot &&
           a->Mask == b->Mask && a->SetupSpare == b->SetupSpare &&
           (!TriggerHasItem(a->Type) || (a->Item == b->Item && a->ItemSpare == b->ItemSpare)) &&
           SameActions(a->Actions, b->Actions);
}

} // namespace

bool SectorSettings::operator==(const SectorSettings& o) const {
    return SameTrigger(Trigger, o.Trigger) && Kills == o.Kills && ClimbWalls == o.ClimbWalls &&
           MonkeySwing == o.MonkeySwing;
}

SectorSettings SettingsOfSector(const SectorFunctionsDocument& doc, uint16_t room, uint16_t sector) {
    return {SectorTrigger(doc, room, sector), SectorKills(doc, room, sector),
            SectorClimbWalls(doc, room, sector), SectorMonkeySwing(doc, room, sector)};
}

// Stores only the settings that differ and returns a description of the change, empty when there
// was none. Edited therefore stays unset if the same settings are applied again.
std::string ApplySectorSettings(SectorFunctionsDocument& doc, uint16_t room, uint16_t sector,
                                const SectorSettings& settings) {
    const SectorSettings before = SettingsOfSector(doc, room, sector);
    // The games read a trigger's actions up to the one with the end bit: a
    // trigger with none can end only on its own item's word (switch, key,
    // pickup). Until its first action comes, any other is not stored.
    std::optional<TriggerSetup> trigger = settings.Trigger;
    if (trigger && trigger->Actions.empty() && !TriggerHasItem(trigger->Type))
        trigger.reset();
    std::string text;
    // Compares with the reduced trigger: one still without actions changes nothing on a sector
    // that had no trigger, and removes the trigger from a sector that had one.
    if (!SameTrigger(before.Trigger, trigger)) {
        SetSectorTrigger(doc, room, sector, trigger);
        // The two triggers differ here, so a missing old one means the new one exists and was
        // added.
        text = !before.Trigger ? "dodanie wyzwalacza"
               : !trigger ? "usunięcie wyzwalacza"
                                   : "zmiana wyzwalacza";
    }
    // The first change keeps its own description; a second replaces it with the general one, as
    // when a trigger is added and the kill setting switched together.
    const auto changed = [&](const char* what) {
        text = text.empty() ? std::string(what) : "zmiana funkcji sektora";
    };
    if (before.Kills != settings.Kills) {
        SetSectorKills(doc, room, sector, settings.Kills);
        changed("zmiana pola zabijającego Larę");
    }
    if (before.ClimbWalls != settings.ClimbWalls) {
        SetSectorClimbWalls(doc, room, sector, settings.ClimbWalls);
        changed("zmiana ścian do wspinaczki");
    }
    if (before.MonkeySwing != settings.MonkeySwing) {
        SetSectorMonkeySwing(doc, room, sector, settings.MonkeySwing);
        changed("zmiana sufitu do zwisania");
    }
    return text;
}

std::vector<SectorFunctionMark> FunctionMarksOfRoom(const SectorFunctionsDocument& doc,
                                                    uint16_t room, std::size_t sectors,
                                                    int selectedItem) {
    std::vector<SectorFunctionMark> marks(sectors);
    for (const SectorFunctions& s : doc.Sectors) {
        // Sector numbers are 1-based, so 0 would index before the array; numbers above the given
        // count are skipped too.
        if (s.Room != room || s.Sector == 0 || s.Sector > sectors)
            continue;
        SectorFunctionMark& mark = marks[s.Sector - 1];
        for (const FloorFunction& f : s.Functions) {
            mark.Trigger |= f.Kind == FloorKind::Trigger;
            mark.Kills |= f.Kind == FloorKind::Kill;
            mark.Climb |= f.Kind == FloorKind::Climb;
            mark.Monkey |= f.Kind == FloorKind::Monkey;
        }
        // A negative selectedItem stands for no selection and marks nothing.
        mark.TriggersSelected = selectedItem >= 0 && ReferencesTo(s, selectedItem) > 0;
    }
    return marks;
}
