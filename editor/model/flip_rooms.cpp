/*
 * Manages pairs of rooms in which an alternate room replaces its base when the game flips the map.
 * The link is stored on the alternate alone, as FlipBase (the base's number from 1, 0 for none)
 * and FlipSlot; the base's side is found by searching. The queries tell which room of a pair a
 * state shows, AppendFlipPartner makes a new pair, and the slot masks of rooms and triggers feed
 * the default slot, the description and the warnings. The rest relies on three rules that
 * DropBrokenFlipLinks restores: a base has a lower number than its alternate, has one alternate at
 * most, and is not an alternate itself.
 */
#include "flip_rooms.h"

#include "items_triggers.h"
#include "room_operations.h"
#include "windows1250.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace {

// Room numbers run from 1, with 0 for no room, while Rooms is indexed from 0; hence the many `room
// - 1` below. The count is capped at the array's capacity, so a larger stored count cannot lead
// past its end.
bool IsRoom(const Project& project, int room) {
    return room >= 1 && room <= std::min<int>(project.RoomCount, MaxProjectRooms);
}

// Lists the set bits in rising order: a mask of 9 (bits 0 and 3) gives "0, 3", and 0 gives an
// empty string.
std::string Slots(uint16_t mask) {
    std::string text;
    for (int s = 0; s < FlipSlotCount; ++s)
        if (mask & (1u << s))
            text += (text.empty() ? "" : ", ") + std::to_string(s);
    return text;
}

} // namespace

// Gives 0 both for a room without a base and for a number that is no room, so callers need no
// check of their own.
int FlipBaseOf(const Project& project, int room) {
    return IsRoom(project, room) ? project.Rooms[room - 1].FlipBase : 0;
}

int FlipPartnerOf(const Project& project, int room) {
    if (!IsRoom(project, room))
        return 0;
    // A partner always has the higher number.
    for (int r = room + 1; r <= project.RoomCount; ++r)
        if (project.Rooms[r - 1].FlipBase == room)
            return r;
    return 0;
}

// Only a base changes number with the state. An alternate passed in comes back as itself in either
// state, as does a room without a partner.
int RoomInState(const Project& project, int room, bool flipped) {
    const int partner = flipped ? FlipPartnerOf(project, room) : 0;
    return partner ? partner : room;
}

bool HiddenInState(const Project& project, int room, bool flipped) {
    if (!IsRoom(project, room))
        return false;
    // Flipped hides the bases that have an alternate, unflipped hides the alternates. A room in no
    // pair fails both tests and is shown in both states.
    return flipped ? FlipPartnerOf(project, room) != 0 : project.Rooms[room - 1].FlipBase != 0;
}

bool ShownInState(const Project& project, int room, bool flipped) {
    const int current = project.CurrentRoom;
    if (room == current)
        return true;
    // The other room of the pair, whichever side `room` is on. The room being edited stays visible
    // even in the state that would hide it, so its mate has to give way, or both would be drawn in
    // one place.
    const int mate = FlipBaseOf(project, room) ? FlipBaseOf(project, room)
                                               : FlipPartnerOf(project, room);
    if (mate != 0 && mate == current)
        return false;
    return !HiddenInState(project, room, flipped);
}

std::string AlternateName(const std::string& baseName) {
    // The mark takes 7 characters, so a name longer than the capacity less 7 loses its end, and
    // the mark is kept whole.
    constexpr std::size_t capacity = sizeof(Room::Name.Chars);
    const std::string mark = " (alt.)";
    // One byte per character in the project's code page: any cut is clean.
    return baseName.substr(0, capacity - mark.size()) + mark;
}

// Repairs links in one pass over the rooms in rising order. A room without a base also gets its
// slot reset to 0, and a link that breaks a rule is removed, which leaves its room a plain one.
void DropBrokenFlipLinks(Project& project) {
    const int rooms = std::min<int>(project.RoomCount, MaxProjectRooms);
    bool taken[MaxProjectRooms + 1] = {};
    for (int r = 1; r <= rooms; ++r) {
        Room& room = project.Rooms[r - 1];
        const int base = room.FlipBase;
        if (base == 0) {
            room.FlipSlot = 0;
            continue;
        }
        // `base < r` comes first: it keeps the index in range and means the base has already been
        // repaired. If rooms 2 and 3 both name room 1, room 2 keeps the link and room 3 loses it.
        // Room 4 naming room 3 is then valid, since room 3 has become a plain room by the time it
        // is tested.
        const bool usable = base < r && project.Rooms[base - 1].FlipBase == 0 && !taken[base] &&
                            room.FlipSlot < FlipSlotCount;
        if (usable) {
            taken[base] = true;
        } else {
            room.FlipBase = 0;
            room.FlipSlot = 0;
        }
    }
}

// Returns the new room's number, or 0 with nothing changed when the project is full, the slot is
// out of range, or the base is no room or already belongs to a pair. The new room goes at the end,
// which gives it a higher number than its base as FlipPartnerOf expects.
int AppendFlipPartner(Project& project, ItemsDocument& items, int base, int slot) {
    if (!IsRoom(project, base) || project.RoomCount >= MaxProjectRooms ||
        project.Rooms[base - 1].FlipBase != 0 || FlipPartnerOf(project, base) != 0 || slot < 0 ||
        slot >= FlipSlotCount)
        return 0;
    const Room& source = project.Rooms[base - 1];
    Room& partner = project.Rooms[project.RoomCount];
    ++project.RoomCount;
    partner = source;
    // The copy brought the base's thumbnail along; it is emptied before the partner's own is
    // built.
    partner.Thumbnail = IndexedImage{};
    BuildThumbnail(partner);
    SetShortString(partner.Name, AlternateName(ToStdString(source.Name)));
    // Set after the whole-room copy, which would otherwise overwrite both fields with the base's
    // zeros.
    partner.FlipBase = static_cast<uint8_t>(base);
    partner.FlipSlot = static_cast<uint8_t>(slot);

    // Lights, statics and sector functions belong to the room's state and
    // flip with it. Items and cameras are left in the base: the games keep a
    // room's items at the base's number in both states.
    const int to = project.RoomCount - 1;
    if (std::size_t(base - 1) < items.Rooms.size()) {
        RoomContents copy = items.Rooms[base - 1];
        if (!copy.Lights.empty() || !copy.Statics.empty())
            ContentsOfRoom(items, std::size_t(to)) = std::move(copy);
    }
    SectorFunctionsDocument functions = SectorFunctionsOf(items);
    const bool hasFunctions =
        std::any_of(functions.Sectors.begin(), functions.Sectors.end(),
                    [&](const SectorFunctions& s) { return s.Room == base; });
    // `to` is an index and functions name rooms from 1, so the target is to + 1. Without functions
    // on the base there is nothing to copy and the stored document is left untouched.
    if (hasFunctions) {
        CopyRoomFunctions(functions, static_cast<uint16_t>(base), static_cast<uint16_t>(to + 1),
                          {}, {});
        StoreSectorFunctions(items, functions);
    }
    return project.RoomCount;
}

// Bit s is set when at least one alternate uses slot s: slots 0 and 2 give 5. Rooms without a base
// are passed over, since their slot of 0 means nothing.
uint16_t FlipSlotsOfRooms(const Project& project) {
    uint16_t mask = 0;
    for (int r = 0; r < std::min<int>(project.RoomCount, MaxProjectRooms); ++r)
        if (project.Rooms[r].FlipBase != 0 && project.Rooms[r].FlipSlot < FlipSlotCount)
            mask |= static_cast<uint16_t>(1u << project.Rooms[r].FlipSlot);
    return mask;
}

uint16_t FlipSlotsOfTriggers(const ItemsDocument& items) {
    uint16_t mask = 0;
    // Without links no sector leads to floor data, so the decoding below is spared.
    if (items.Links.empty())
        return mask;
    const SectorFunctionsDocument functions = SectorFunctionsOf(items);
    for (const SectorFunctions& sector : functions.Sectors)
        for (const FloorFunction& f : sector.Functions) {
            if (f.Kind != FloorKind::Trigger)
                continue;
            for (const TriggerAction& a : f.Trigger.Actions) {
                const bool flips = a.Action == ActionFlipMap || a.Action == ActionFlipOn ||
                                   a.Action == ActionFlipOff;
                // The range is tested before the shift, because a parameter is read from floor
                // data and a negative or large one would make the shift undefined.
                if (flips && a.Parameter >= 0 && a.Parameter < FlipSlotCount)
                    mask |= static_cast<uint16_t>(1u << a.Parameter);
            }
        }
    return mask;
}

// Prefers a slot that alternates already use, then one a trigger already flips, then 0, taking the
// lowest each time: a mask of 10 (slots 1 and 3) gives 1. Each mask is tested first because
// countr_zero of an empty 16-bit mask is 16, which is no slot.
int DefaultFlipSlot(const Project& project, const ItemsDocument& items) {
    const uint16_t rooms = FlipSlotsOfRooms(project);
    if (rooms)
        return std::countr_zero(rooms);
    const uint16_t triggers = FlipSlotsOfTriggers(items);
    return triggers ? std::countr_zero(triggers) : 0;
}

// Sorted by base, because the loop meets the pairs in the order of their alternates, which can
// differ.
std::vector<int> BasesOfSlot(const Project& project, int slot) {
    std::vector<int> bases;
    for (int r = 0; r < std::min<int>(project.RoomCount, MaxProjectRooms); ++r)
        if (project.Rooms[r].FlipBase != 0 && project.Rooms[r].FlipSlot == slot)
            bases.push_back(project.Rooms[r].FlipBase);
    std::sort(bases.begin(), bases.end());
    return bases;
}

std::string FlipSlotDescription(const Project& project, int slot) {
    const std::vector<int> bases = BasesOfSlot(project, slot);
    if (bases.empty())
        return "Żadne pomieszczenie nie ma wersji alternatywnej z przełącznikiem " +
               std::to_string(slot) + ".";
    std::string text = "Przełącza: ";
    for (std::size_t i = 0; i < bases.size(); ++i) {
        // Each base came from an alternate that names it, so a partner is found as long as the
        // alternate has the higher number. With a link that breaks that rule the result would be 0
        // and the index below -1.
        const int partner = FlipPartnerOf(project, bases[i]);
        text += (i ? "; " : "") + ProjectText(project.Rooms[bases[i] - 1].Name) + " ↔ " +
                ProjectText(project.Rooms[partner - 1].Name);
    }
    // Every pair swaps together in these games, whatever slot it names.
    const uint16_t others = FlipSlotsOfRooms(project) & ~(1u << slot);
    if (others)
        text += " (gra zamienia naraz wszystkie pary, także z przełączników " + Slots(others) + ")";
    return text + ".";
}

namespace {

std::string RoomLabel(const Project& project, int room) {
    return "room " + std::to_string(room) + " \"" + ProjectText(project.Rooms[room - 1].Name) +
           "\"";
}

// The alternate is drawn and played in the base's place, so map position and sector counts should
// agree. The rooms can be moved or resized separately after the pair is made, which is how they
// come to differ.
void WarnAboutPlaces(const Project& project, std::vector<std::string>& warnings) {
    for (int r = 1; r <= std::min<int>(project.RoomCount, MaxProjectRooms); ++r) {
        const Room& partner = project.Rooms[r - 1];
        if (partner.FlipBase == 0)
            continue;
        const Room& base = project.Rooms[partner.FlipBase - 1];
        if (base.MapX != partner.MapX || base.MapZ != partner.MapZ ||
            base.Grid.SectorsX != partner.Grid.SectorsX ||
            base.Grid.SectorsZ != partner.Grid.SectorsZ)
            warnings.push_back(RoomLabel(project, r) + " is the alternate of " +
                               RoomLabel(project, partner.FlipBase) +
                               " but does not take its place and size");
    }
}

} // namespace

// Compares the slots of alternates with those of triggers, then checks the places. With alternates
// on slots 1 and 2 and triggers on 2 and 5, slot 1 is reported as lacking a trigger and slot 5 as
// lacking an alternate. The two slots in use by alternates bring the third warning as well.
std::vector<std::string> FlipPairWarnings(const Project& project, const ItemsDocument& items) {
    std::vector<std::string> warnings;
    const uint16_t rooms = FlipSlotsOfRooms(project);
    const uint16_t triggers = FlipSlotsOfTriggers(items);
    if (const uint16_t unused = rooms & ~triggers)
        warnings.push_back("flip slot " + Slots(unused) +
                           " is used by alternate rooms but by no trigger: they never flip");
    if (const uint16_t idle = triggers & ~rooms)
        warnings.push_back("flip slot " + Slots(idle) +
                           " is used by triggers but by no alternate room");
    if (std::popcount(rooms) > 1)
        warnings.push_back("alternate rooms use flip slots " + Slots(rooms) +
                           "; the game swaps every pair whichever slot completes");
    WarnAboutPlaces(project, warnings);
    return warnings;
}

// ---- commands

void MakeFlipPartner(Editor& editor) {
    Project& project = editor.project;
    WindowServices& ui = editor.ui;
    if (project.RoomCount == 0) {
        ui.ShowMessage("Brak pomieszczeń!");
        return;
    }
    const int base = project.CurrentRoom;
    // AppendFlipPartner refuses the same cases, but only with a bare 0. Testing them here gives
    // the user the reason and leaves before a step is begun.
    if (const int of = FlipBaseOf(project, base)) {
        ui.ShowMessage("To pomieszczenie jest już wersją alternatywną pomieszczenia nr " +
                       std::to_string(of) + ".");
        return;
    }
    if (const int partner = FlipPartnerOf(project, base)) {
        ui.ShowMessage("To pomieszczenie ma już wersję alternatywną (nr " +
                       std::to_string(partner) + ").");
        return;
    }
    if (project.RoomCount >= MaxProjectRooms) {
        ui.ShowMessage("Projekt ma już " + std::to_string(MaxProjectRooms) +
                       " pomieszczeń, więcej nie pomieści!");
        return;
    }
    ui.MergeRoomIntoMap(project.Current());
    // The step names the index the new room will take: with 6 rooms that is index 6, which becomes
    // room 7. It has to be read before AppendFlipPartner raises the count. The items document goes
    // along because the new room's contents are stored there.
    PendingStep pending = BeginStep(project, editor.state.Items, "utworzenie wersji alternatywnej",
                                    {project.RoomCount});
    const int partner = AppendFlipPartner(project, editor.state.Items, base,
                                          DefaultFlipSlot(project, editor.state.Items));
    project.CurrentRoom = static_cast<uint8_t>(partner);
    editor.state.DragX = project.Current().MapX;
    editor.state.DragZ = project.Current().MapZ;
    // The list row is added before it is selected, and rows count from 0 while rooms count from 1.
    ui.RoomListAppend(ProjectText(project.Current().Name));
    ui.RoomListSelect(partner - 1);
    ui.RedrawMap();
    CommitStep(editor.state.History, project, std::move(pending), 0, &editor.state.Items);
}

// Takes either room of a pair, since the slot is stored on the alternate. A room in no pair or a
// slot out of range is ignored without a message and leaves no step in the history.
void SetFlipSlot(Editor& editor, int room, int slot) {
    Project& project = editor.project;
    const int partner = FlipBaseOf(project, room) ? room : FlipPartnerOf(project, room);
    if (partner == 0 || slot < 0 || slot >= FlipSlotCount)
        return;
    PendingStep pending = BeginStep(project, "zmiana przełącznika wersji alternatywnej",
                                    {partner - 1});
    project.Rooms[partner - 1].FlipSlot = static_cast<uint8_t>(slot);
    CommitStep(editor.state.History, project, std::move(pending));
}

// Returns 0 to delete nothing, 1 to delete this room, 2 to delete it together with its base. A
// room that is no alternate gives 1 at once, without a question.
int AskFlipDelete(Editor& editor, int room) {
    const Project& project = editor.project;
    const int base = FlipBaseOf(project, room);
    if (base == 0)
        return 1;
    const std::string baseName = ProjectText(project.Rooms[base - 1].Name);
    const std::string question = "Pomieszczenie nr " + std::to_string(room) + " \"" +
                                 ProjectText(project.Rooms[room - 1].Name) +
                                 "\" jest wersją alternatywną pomieszczenia nr " +
                                 std::to_string(base) + " \"" + baseName + "\".";
    // Both rooms can go only when the base is the last but one, so that it is last in turn once
    // the alternate is gone: room 5 with base 4 offers the choice, with base 2 it does not. For
    // room 2 with base 1 the choice is withheld too, as it would leave the project without rooms.
    if (base != room - 1 || room <= 2) {
        // Only the last room can go: the base stays as a plain room.
        return editor.ui.AskYesNo(question + " Usunąć ją? Pomieszczenie \"" + baseName +
                                  "\" zostanie zwykłym pomieszczeniem.")
                   ? 1
                   : 0;
    }
    const int answer = editor.ui.AskChoice(
        question + " Co zrobić z pomieszczeniem \"" + baseName + "\"?",
        {"Zostawić jako zwykłe pomieszczenie", "Usunąć razem z wersją alternatywną"});
    // Choices count from 0 in the order listed above; an answer that is neither of the two deletes
    // nothing.
    return answer == 0 ? 1 : answer == 1 ? 2 : 0;
}
