#include "items_fit.h"

#include "floor_data_list.h"
#include "io_error.h"
#include "level_check.h"
#include "trigger_actions.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace {

int32_t I32At(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
int16_t I16At(const uint8_t* p) {
    int16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

std::string Num(long long n) {
    return std::to_string(n);
}

std::size_t RoomsInUse(const LevelImage& image) {
    return std::min<std::size_t>(image.RoomCount, std::size(image.Rooms));
}

std::size_t SectorsOf(const LevelRoom& room) {
    return std::min<std::size_t>(std::size_t(room.Grid.SectorsZ) * room.Grid.SectorsX,
                                 std::size(room.Grid.Sectors));
}

// Why a thing at (x, z) in `room` (0-based) does not fit the level; empty
// when it fits.
std::string Misfit(const LevelImage& image, long long room, long long x, long long z) {
    if (room < 0 || room >= (long long)RoomsInUse(image))
        return "is in room " + Num(room + 1) + ", which the level does not have";
    if (!InsideFloorPlan(image.Rooms[std::size_t(room)], x, z))
        return "stands at x " + Num(x) + ", z " + Num(z) + ", outside room " + Num(room + 1) +
               "'s floor plan";
    return {};
}

// The records of a table that fit, by index; a line for each one that does not.
template <typename Why>
std::vector<std::size_t> Keep(std::size_t count, const std::string& kind, Why why,
                              std::vector<std::string>& skipped) {
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string reason = why(i);
        if (reason.empty())
            kept.push_back(i);
        else
            skipped.push_back(kind + " " + Num(long(i)) + " " + reason + ": skipped");
    }
    return kept;
}

// New numbers of a table's records after skipping; -1 for the skipped.
std::vector<long> Renumbering(std::size_t count, const std::vector<std::size_t>& kept) {
    std::vector<long> to(count, -1);
    for (std::size_t k = 0; k < kept.size(); ++k)
        to[kept[k]] = long(k);
    return to;
}

void FitLinks(const LevelImage& image, const ItemsFileView& file, ItemsFit& fit) {
    const std::size_t rooms = RoomsInUse(image);
    for (std::size_t e = 0; e < file.Links.size(); ++e) {
        const ItemsLink& link = file.Links[e];
        const auto named = [e] { return "link entry " + Num(long(e + 1)) + " names "; };
        if (link.Room > rooms) {
            fit.Skipped.push_back(named() + "room " + Num(link.Room) +
                                  ", which the level does not have (it has " + Num(long(rooms)) +
                                  (rooms == 1 ? " room" : " rooms") + "): skipped");
            continue;
        }
        const std::size_t sectors = SectorsOf(image.Rooms[link.Room - 1]);
        if (link.Sector > sectors) {
            fit.Skipped.push_back(named() + "sector " + Num(link.Sector) + " of room " +
                                  Num(link.Room) + ", which has " + Num(long(sectors)) +
                                  " sectors: skipped");
            continue;
        }
        fit.Links.push_back(link);
    }
}

// The triggers of the lists the kept links lead to: renumbered, or dropped
// when they act on a skipped item or camera. A list left without entries
// takes its links with it: those sectors keep the rebuilt level's floor data.
void FitTriggers(const LevelImage& image, const ItemsFileView& file, ItemsFit& fit) {
    std::vector<uint16_t>& words = fit.Added;
    const std::vector<long> items = Renumbering(file.ItemCount, fit.Items);
    const std::vector<long> cameras = Renumbering(file.CameraCount, fit.Cameras);
    const auto numbers = [&](const FloorDataAction& a) -> const std::vector<long>* {
        if (TriggerActionNamesItem(a.Action))
            return &items;
        if (TriggerActionNamesCamera(a.Action))
            return &cameras;
        return nullptr;
    };
    const std::vector<std::size_t> starts = LinkedListStarts(fit.Links, words.size());
    // Nothing skipped: every index keeps its number.
    const bool sameNumbers =
        fit.Items.size() == file.ItemCount && fit.Cameras.size() == file.CameraCount;
    std::vector<char> renumbered(words.size(), 0);
    std::set<std::size_t> emptied;
    FloorDataList list, again; // read into for every list, so their memory is kept
    for (std::size_t start : starts) {
        ReadFloorDataList(words.data(), words.size(), start, image.LevelVersion, list);
        if (!list.Fault.empty())
            continue; // the level checker names it
        std::set<std::size_t> drop;
        for (const FloorDataAction& a : list.Actions)
            if (const std::vector<long>* to = numbers(a); to && !renumbered[a.At] &&
                                                          std::size_t(a.Operand) < to->size() &&
                                                          (*to)[a.Operand] < 0)
                drop.insert(a.Entry);
        // A portal into a room the level no longer has would lead nowhere.
        for (std::size_t e = 0; e < list.Entries.size(); ++e)
            if (list.Entries[e].Function == FloorFunctionPortal &&
                words[list.Entries[e].At + 1] >= RoomsInUse(image))
                drop.insert(e);
        // From the back, so the entries before keep their place.
        for (auto e = drop.rbegin(); e != drop.rend(); ++e) {
            const FloorDataEntry gone = list.Entries[*e];
            const std::size_t end = list.Entries.back().At + list.Entries.back().Words;
            std::copy(words.begin() + long(gone.At + gone.Words), words.begin() + long(end),
                      words.begin() + long(gone.At));
            fit.Skipped.push_back(
                std::string(gone.Function == FloorFunctionPortal
                                ? "the portal at word "
                                : "the trigger at word ") +
                Num(long(gone.At)) + " of the added floor data leads to a skipped room, item or "
                                     "camera: dropped");
            list.Entries.erase(list.Entries.begin() + long(*e));
            for (std::size_t k = *e; k < list.Entries.size(); ++k)
                list.Entries[k].At -= gone.Words;
            if (list.Entries.empty())
                emptied.insert(start);
            else
                words[list.Entries.back().At] |= 0x8000; // the list's new last entry
        }
        if (list.Entries.empty() || sameNumbers)
            continue;
        ReadFloorDataList(words.data(), words.size(), start, image.LevelVersion, again);
        for (const FloorDataAction& a : again.Actions) {
            const std::vector<long>* to = numbers(a);
            if (!to || renumbered[a.At] || std::size_t(a.Operand) >= to->size())
                continue;
            words[a.At] = uint16_t((words[a.At] & ~0x3FFu) | (uint16_t((*to)[a.Operand]) & 0x3FFu));
            renumbered[a.At] = 1;
        }
    }
    std::erase_if(fit.Links, [&](const ItemsLink& link) {
        if (!emptied.count(link.Offset))
            return false;
        fit.Skipped.push_back("the link of sector " + Num(link.Sector) + " of room " +
                              Num(link.Room) + " leads to no floor data left: skipped");
        return true;
    });
}

// The cameras the currents of the restored level pull towards: those named
// by the added lists the kept links lead to, and those named by the level's
// own lists on the sectors no link takes over. A level's own lists may hold
// currents (hand-made or converted levels); a rebuilt level's have none.
std::set<std::size_t> SinkCameras(const LevelImage& image, const ItemsFit& fit) {
    std::set<std::size_t> sinks;
    FloorDataList list;
    const auto collect = [&](const uint16_t* words, std::size_t count, std::size_t start) {
        ReadFloorDataList(words, count, start, image.LevelVersion, list);
        for (const FloorDataAction& a : list.Actions)
            if (a.Action == TriggerActionCurrent)
                sinks.insert(std::size_t(a.Operand));
    };
    for (std::size_t start : LinkedListStarts(fit.Links, fit.Added.size()))
        collect(fit.Added.data(), fit.Added.size(), start);

    // One flag a sector of the level, rooms one after another: a lookup per
    // sector of a large level, so no tree.
    std::vector<std::size_t> firstSector(RoomsInUse(image) + 1, 0);
    for (std::size_t r = 0; r < RoomsInUse(image); ++r)
        firstSector[r + 1] = firstSector[r] + SectorsOf(image.Rooms[r]);
    std::vector<char> linked(firstSector.back(), 0);
    for (const ItemsLink& link : fit.Links)
        linked[firstSector[link.Room - 1u] + link.Sector - 1u] = 1; // kept links fit the level
    const std::size_t words = std::min<std::size_t>(std::size_t(std::max(image.FloorDataCount, 0)),
                                                    image.FloorData.size());
    std::vector<char> read(words, 0);
    for (std::size_t r = 0; r < RoomsInUse(image); ++r)
        for (std::size_t s = 0; s < SectorsOf(image.Rooms[r]); ++s) {
            const std::size_t start = image.Rooms[r].Grid.Sectors[s].FloorDataIndex;
            // Index 0 is no floor data, whatever word 0 holds.
            if (start == 0 || start >= words || read[start] || linked[firstSector[r] + s])
                continue;
            read[start] = 1;
            collect(image.FloorData.data(), words, start);
        }
    return sinks;
}

} // namespace

std::vector<std::size_t> LinkedListStarts(const std::vector<ItemsLink>& links, std::size_t words) {
    std::vector<std::size_t> starts;
    starts.reserve(links.size());
    for (const ItemsLink& link : links)
        if (link.Offset < words)
            starts.push_back(link.Offset);
    if (!std::is_sorted(starts.begin(), starts.end())) // files list them in order
        std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    return starts;
}

ItemsFit FitItemsToLevel(const LevelImage& image, const ItemsFileView& file,
                         const std::string& path) {
    ItemsFit fit;
    fit.Added = file.Added;
    FitLinks(image, file, fit);

    // Sinks keep a current's strength where a camera keeps its room.
    const std::set<std::size_t> sinks = SinkCameras(image, fit);

    // Items and cameras keep their room (0-based) in their 3rd and 13th byte
    // pairs, their x and z at bytes 4 and 12 (items) or 0 and 8 (cameras).
    const auto item = [&](std::size_t i) { return file.Items + i * file.ItemSize; };
    for (std::size_t i = 0; i < file.ItemCount; ++i) {
        const long room = I16At(item(i) + 2);
        if (room < 0 || room >= long(MaxRooms))
            throw IoError("Invalid items file " + path + ": item " + Num(long(i)) +
                          " is in room " + Num(room + 1) + " (stored as " + Num(room) +
                          "), a level has rooms 1 to " + Num(long(MaxRooms)));
    }
    fit.Items = Keep(
        file.ItemCount, "item",
        [&](std::size_t i) {
            return Misfit(image, I16At(item(i) + 2), I32At(item(i) + 4), I32At(item(i) + 12));
        },
        fit.Skipped);
    fit.Cameras = Keep(
        file.CameraCount, "camera",
        [&](std::size_t i) {
            // A camera stays where the level had it, outside its room's
            // floor plan too: the games' own levels put many there (looking
            // in through a window or from a wall).
            const long room = I16At(file.Cameras + 16 * i + 12);
            return sinks.count(i) || (room >= 0 && room < long(RoomsInUse(image)))
                       ? std::string()
                       : "is in room " + Num(room + 1) + ", which the level does not have";
        },
        fit.Skipped);

    // Lights and statics go with their room's place in the file.
    const std::size_t rooms = RoomsInUse(image);
    fit.RoomsKept = std::min(rooms, file.RoomLights.size());
    for (std::size_t r = fit.RoomsKept; r < file.RoomLights.size(); ++r) {
        const std::string gone = " of room " + Num(long(r + 1)) +
                                 ", which the level does not have: skipped";
        for (std::size_t i = 0; i < file.RoomLights[r]; ++i)
            fit.Skipped.push_back("light " + Num(long(i)) + gone);
        for (std::size_t i = 0; i < file.RoomStatics[r]; ++i)
            fit.Skipped.push_back("static " + Num(long(i)) + gone);
    }

    FitTriggers(image, file, fit);
    return fit;
}
