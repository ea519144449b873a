#include "floor_data_merge.h"

#include "floor_functions.h"
#include "io_error.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

std::vector<FloorFunction> Geometry(const std::vector<FloorFunction>& functions) {
    std::vector<FloorFunction> geometry;
    for (const FloorFunction& f : functions)
        if (IsGeometry(f.Kind))
            geometry.push_back(f);
    return geometry;
}

bool SameEntry(const FloorFunction& x, const FloorFunction& y) {
    return x.Kind == y.Kind && x.Head == y.Head && x.Operand == y.Operand;
}

// Whether a saved list can take fresh geometry, and whether it already holds
// exactly that geometry: looked at function by function, since most sectors
// keep their shape and their lists need no decoding into records.
struct SavedList {
    bool Usable = false, SameGeometry = false;
};

SavedList LookAtSaved(const uint16_t* words, std::size_t end, std::size_t start,
                      int32_t levelVersion, const std::vector<FloorFunction>& fresh,
                      FloorFunction& scratch) {
    std::size_t geometry = 0;
    bool same = true;
    FloorKind last = FloorKind::Unknown;
    bool any = false;
    const FloorListFault fault =
        VisitFloorFunctions(words, end, start, levelVersion, scratch, [&](FloorFunction& f) {
            any = true;
            last = f.Kind;
            if (!IsGeometry(f.Kind))
                return;
            same = same && geometry < fresh.size() && SameEntry(fresh[geometry], f);
            ++geometry;
        });
    // A list read to its end, or to a function the game does not know (kept
    // raw, last); anything else broken is left as the file has it.
    SavedList saved;
    saved.Usable = fault.Fault.empty() || (any && last == FloorKind::Unknown);
    saved.SameGeometry = same && geometry == fresh.size();
    return saved;
}

// The geometry the level gives the sector now; false when its list cannot be
// read.
bool FreshGeometry(const LevelImage& image, const LevelSector& sector,
                   std::vector<FloorFunction>& geometry) {
    const std::size_t count = std::min<std::size_t>(std::size_t(std::max(image.FloorDataCount, 0)),
                                                    image.FloorData.size());
    if (sector.FloorDataIndex == 0)
        return true;
    if (sector.FloorDataIndex >= count)
        return false;
    const FloorFunctionList list = DecodeFloorFunctions(image.FloorData.data(), count,
                                                        sector.FloorDataIndex, image.LevelVersion);
    if (!list.Fault.empty())
        return false;
    geometry = Geometry(list.Functions);
    return true;
}

} // namespace

namespace {

// Where each list a link starts ends: at the next list a link starts, or at
// the end of the words. Kept per start word, so that thousands of links find
// theirs without a search.
std::vector<uint32_t> ListEnds(const std::vector<ItemsLink>& links, std::size_t words) {
    const std::vector<std::size_t> starts = LinkedListStarts(links, words);
    std::vector<uint32_t> ends(words, 0);
    for (std::size_t i = 0; i < starts.size(); ++i)
        ends[starts[i]] = uint32_t(i + 1 < starts.size() ? starts[i + 1] : words);
    return ends;
}

// The fresh geometry of each list of the level that a linked sector has now:
// sectors of one slope class share their generated list, read once.
struct FreshLists {
    std::vector<int> slotAt; // per floor data word of the level, -1 unread
    std::vector<std::pair<bool, std::vector<FloorFunction>>> lists;

    explicit FreshLists(const LevelImage& image)
        : slotAt(std::size_t(std::max(image.FloorDataCount, 0)) + 1, -1) {}

    const std::pair<bool, std::vector<FloorFunction>>& Of(const LevelImage& image,
                                                         const LevelSector& sector) {
        const std::size_t at = std::min<std::size_t>(sector.FloorDataIndex, slotAt.size() - 1);
        if (slotAt[at] < 0) {
            slotAt[at] = int(lists.size());
            lists.emplace_back();
            lists.back().first = FreshGeometry(image, sector, lists.back().second);
        }
        return lists[std::size_t(slotAt[at])];
    }
};

} // namespace

void MergeFreshGeometry(const LevelImage& image, ItemsFit& fit, const std::string& path) {
    const std::size_t original = fit.Added.size();
    // A list reads no further than the next list the links start.
    const std::vector<uint32_t> ends = ListEnds(fit.Links, original);
    FreshLists freshAt(image);
    std::map<std::vector<uint16_t>, uint16_t> merged; // lists appended here, shared alike
    std::vector<ItemsLink> kept;
    kept.reserve(fit.Links.size());
    FloorFunction scratch;
    for (ItemsLink link : fit.Links) {
        const LevelSector& sector = image.Rooms[link.Room - 1].Grid.Sectors[link.Sector - 1];
        const auto& [readable, fresh] = freshAt.Of(image, sector);
        if (link.Offset >= original || !readable) {
            kept.push_back(link);
            continue;
        }
        const std::size_t end = ends[link.Offset];
        const SavedList look =
            LookAtSaved(fit.Added.data(), end, link.Offset, image.LevelVersion, fresh, scratch);
        if (!look.Usable || look.SameGeometry) {
            kept.push_back(link);
            continue;
        }
        const FloorFunctionList saved =
            DecodeFloorFunctions(fit.Added.data(), end, link.Offset, image.LevelVersion);
        std::vector<FloorFunction> functions = fresh;
        for (const FloorFunction& f : saved.Functions)
            if (!IsGeometry(f.Kind))
                functions.push_back(f);
        if (functions.size() == fresh.size())
            continue; // nothing but stale geometry: the sector keeps its own list
        const std::vector<uint16_t> words = EncodeFloorFunctions(functions);
        auto found = merged.find(words);
        if (found == merged.end()) {
            if (std::size_t(std::max(image.FloorDataCount, 0)) + fit.Added.size() + words.size() >
                MaxIndexed)
                throw IoError("Invalid items file " + path +
                              ": the floor data merged with the level's geometry would pass the " +
                              std::to_string(MaxIndexed) + " words that sectors can point to");
            found = merged.emplace(words, uint16_t(fit.Added.size())).first;
            fit.Added.insert(fit.Added.end(), words.begin(), words.end());
        }
        link.Offset = found->second;
        kept.push_back(link);
    }
    fit.Links = std::move(kept);
}
