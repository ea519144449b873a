#include "items_floor_data.h"

#include "floor_data_list.h"
#include "io_error.h"

#include <algorithm>
#include <functional>

namespace {

std::size_t WordsOf(const LevelImage& image) {
    return std::min<std::size_t>(std::size_t(std::max(image.FloorDataCount, 0)),
                                 image.FloorData.size());
}

std::size_t RoomsInUse(const LevelImage& image) {
    return std::min<std::size_t>(image.RoomCount, image.Rooms.size());
}

std::size_t SectorsInUse(const LevelRoom& room) {
    return std::min<std::size_t>(std::size_t(room.Grid.SectorsZ) * room.Grid.SectorsX,
                                 std::size(room.Grid.Sectors));
}

// Calls visit(sector, link) for every sector in use, rooms one after another;
// link is the offset the items file links it to, or -1.
template <typename Image, typename Visit>
void VisitSectors(Image& image, const ItemsFit& fit, Visit visit) {
    std::vector<std::size_t> first(RoomsInUse(image) + 1, 0);
    for (std::size_t r = 0; r + 1 < first.size(); ++r)
        first[r + 1] = first[r] + SectorsInUse(image.Rooms[r]);
    std::vector<int32_t> link(first.back(), -1);
    for (const ItemsLink& l : fit.Links) // kept links fit the level; the last one counts
        link[first[l.Room - 1u] + l.Sector - 1u] = l.Offset;
    for (std::size_t r = 0; r + 1 < first.size(); ++r)
        for (std::size_t s = 0; s < SectorsInUse(image.Rooms[r]); ++s)
            visit(image.Rooms[r].Grid.Sectors[s], link[first[r] + s]);
}

// Where the level holds `block` at or above `from`; `count` when nowhere.
// Word 0 is taken only where no link needs the block's first word: a sector
// pointing at word 0 has no floor data.
std::size_t FindBlock(const uint16_t* words, std::size_t from, std::size_t count,
                      const std::vector<uint16_t>& block, bool firstWordLinked) {
    if (block.empty() || from > count || count - from < block.size())
        return count;
    // Where the last restore put it, the place to look first.
    if ((from > 0 || !firstWordLinked) && std::equal(block.begin(), block.end(), words + from))
        return from;
    const std::boyer_moore_horspool_searcher searcher(block.begin(), block.end());
    const uint16_t* at = std::search(words + from + 1, words + count, searcher);
    return std::size_t(at - words);
}

// The runs of words in [from, count) that the lists starting at `lost` cover
// and no list starting at `kept` (nor the span `keep`) does. None when a
// list cannot be read: where it ends is then unknown, and nothing is dropped.
std::vector<std::pair<std::size_t, std::size_t>>
UnusedRuns(const LevelImage& image, std::size_t from, std::size_t count,
           const std::vector<std::size_t>& lost, const std::vector<std::size_t>& kept,
           std::pair<std::size_t, std::size_t> keep) {
    std::vector<char> covered(count - from, 0); // 1 lost, 2 still used
    FloorDataList list;
    const auto cover = [&](const std::vector<std::size_t>& starts, char mark) {
        for (std::size_t start : starts) {
            ReadFloorDataList(image.FloorData.data(), count, start, image.LevelVersion, list);
            if (!list.Fault.empty() || list.Entries.empty())
                return false;
            const std::size_t end = list.Entries.back().At + list.Entries.back().Words;
            for (std::size_t w = start; w < end; ++w)
                covered[w - from] = std::max(covered[w - from], mark);
        }
        return true;
    };
    if (!cover(lost, 1) || !cover(kept, 2))
        return {};
    for (std::size_t w = std::max(keep.first, from); w < std::min(keep.second, count); ++w)
        covered[w - from] = 2;
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t w = from; w < count; ++w)
        if (covered[w - from] == 1) {
            if (!runs.empty() && runs.back().second == w)
                ++runs.back().second;
            else
                runs.emplace_back(w, w + 1);
        }
    return runs;
}

// The lists above the boundary that sectors use before the restore and none
// uses after it: dropped.
void DropUnused(const LevelImage& image, const ItemsFit& fit, std::size_t from, std::size_t count,
                AddedFloorDataPlace& place) {
    if (from >= count)
        return;
    std::vector<char> before(count, 0), after(count, 0);
    VisitSectors(image, fit, [&](const LevelSector& sector, int32_t link) {
        const std::size_t now = sector.FloorDataIndex;
        const std::size_t then = link < 0 ? now : place.Append ? count : place.Found + std::size_t(link);
        if (now >= from && now < count)
            before[now] = 1;
        if (then >= from && then < count)
            after[then] = 1;
    });
    std::vector<std::size_t> lost, kept;
    for (std::size_t w = from; w < count; ++w) {
        if (before[w] && !after[w])
            lost.push_back(w);
        if (after[w])
            kept.push_back(w);
    }
    if (lost.empty())
        return; // every list used before is used still
    const auto keep = place.Append ? std::pair<std::size_t, std::size_t>{count, count}
                                   : std::pair{place.Found, place.Found + fit.Added.size()};
    place.Dropped = UnusedRuns(image, from, count, lost, kept, keep);
    for (const auto& [first, end] : place.Dropped)
        place.DroppedWords += end - first;
}

// New indices of the level's words once the dropped runs are gone: a search
// among the runs for each of thousands of sectors.
struct Renumbering {
    const AddedFloorDataPlace& place;
    std::vector<std::size_t> droppedBefore; // words dropped before run k

    explicit Renumbering(const AddedFloorDataPlace& p) : place(p), droppedBefore{0} {
        for (const auto& [first, end] : place.Dropped)
            droppedBefore.push_back(droppedBefore.back() + end - first);
    }
    // Word w below the level's count, not in a dropped run.
    std::size_t Of(std::size_t w) const {
        const auto after = std::upper_bound(
            place.Dropped.begin(), place.Dropped.end(), w,
            [](std::size_t at, const std::pair<std::size_t, std::size_t>& run) { return at < run.first; });
        return w - droppedBefore[std::size_t(after - place.Dropped.begin())];
    }
};

} // namespace

AddedFloorDataPlace PlaceAddedFloorData(const LevelImage& image, const ItemsFit& fit,
                                        const std::string& path) {
    const std::size_t count = WordsOf(image);
    // Word 0 marks the boundary when it lies within the floor data.
    const bool marked = count > 0 && image.FloorData[0] <= count;
    const std::size_t boundary = marked ? image.FloorData[0] : count;
    AddedFloorDataPlace place;

    // A link past the file's words must stay past the floor data, where the
    // level check finds it; so must any link when the level lacks the words.
    bool firstWordLinked = false, pastBlock = false;
    for (const ItemsLink& link : fit.Links) {
        firstWordLinked = firstWordLinked || link.Offset == 0;
        pastBlock = pastBlock || link.Offset >= fit.Added.size();
    }
    if (!pastBlock) {
        place.Found = FindBlock(image.FloorData.data(), boundary, count, fit.Added, firstWordLinked);
        place.Append = place.Found >= count;
    }
    // Word 0 itself is never dropped: no sector reads it.
    DropUnused(image, fit, std::max<std::size_t>(boundary, 1), count, place);
    place.MarkBoundary = !marked && count > 0 && place.Append && !fit.Added.empty();

    const std::size_t kept = count - place.DroppedWords;
    if (image.FloorDataCount < 0 || (place.Append && kept + fit.Added.size() > MaxIndexed))
        throw IoError("Invalid items file " + path + ": " + std::to_string(fit.Added.size()) +
                      " added floor data words behind the level's " +
                      std::to_string(image.FloorDataCount < 0 ? image.FloorDataCount
                                                              : int32_t(kept)) +
                      " would pass the " + std::to_string(MaxIndexed) +
                      " words that sectors can point to");
    return place;
}

void ApplyAddedFloorData(LevelImage& image, const ItemsFit& fit, const AddedFloorDataPlace& place) {
    const std::size_t count = WordsOf(image);
    std::vector<uint16_t>& words = image.FloorData;
    words.resize(count);
    // The kept words close up over the dropped runs.
    std::size_t to = place.Dropped.empty() ? count : place.Dropped.front().first;
    for (std::size_t k = 0; k < place.Dropped.size(); ++k) {
        const std::size_t from = place.Dropped[k].second;
        const std::size_t end = k + 1 < place.Dropped.size() ? place.Dropped[k + 1].first : count;
        std::copy(words.begin() + long(from), words.begin() + long(end), words.begin() + long(to));
        to += end - from;
    }
    words.resize(to);
    const Renumbering renumbered(place);
    const std::size_t base = place.Append ? to : renumbered.Of(place.Found);
    if (place.Append)
        words.insert(words.end(), fit.Added.begin(), fit.Added.end());
    if (place.MarkBoundary)
        words[0] = uint16_t(base);
    image.FloorDataCount = int32_t(words.size());

    if (place.Dropped.empty()) { // only the linked sectors move
        for (const ItemsLink& link : fit.Links)
            image.Rooms[link.Room - 1u].Grid.Sectors[link.Sector - 1u].FloorDataIndex =
                uint16_t(base + link.Offset); // 16 bits, as sectors hold
        return;
    }
    VisitSectors(image, fit, [&](LevelSector& sector, int32_t link) {
        if (link >= 0)
            sector.FloorDataIndex = uint16_t(base + std::size_t(link)); // 16 bits, as sectors hold
        else if (sector.FloorDataIndex < count)
            sector.FloorDataIndex = uint16_t(renumbered.Of(sector.FloorDataIndex));
    });
}
