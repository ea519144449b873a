#include "floor_data_merge.h"

#include "floor_functions.h"
#include "io_error.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

namespace {

std::vector<FloorFunction> Geometry(const std::vector<FloorFunction>& functions) {
    std::vector<FloorFunction> geometry;
    for (const FloorFunction& f : functions)
        if (IsGeometry(f.Kind))
            geometry.push_back(f);
    return geometry;
}

bool SameGeometry(const std::vector<FloorFunction>& a, const std::vector<FloorFunction>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const FloorFunction& x, const FloorFunction& y) {
                          return x.Kind == y.Kind && x.Head == y.Head && x.Operand == y.Operand;
                      });
}

// A list read to its end, or to a function the game does not know (kept raw,
// last); anything else broken is left as the file has it.
bool Usable(const FloorFunctionList& list) {
    return list.Fault.empty() ||
           (!list.Functions.empty() && list.Functions.back().Kind == FloorKind::Unknown);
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

void MergeFreshGeometry(const LevelImage& image, ItemsFit& fit, const std::string& path) {
    // A list reads no further than the next list the links start.
    std::vector<std::size_t> starts;
    starts.reserve(fit.Links.size());
    for (const ItemsLink& link : fit.Links)
        starts.push_back(link.Offset);
    std::sort(starts.begin(), starts.end());
    const auto regionEnd = [&](std::size_t offset) {
        const auto next = std::upper_bound(starts.begin(), starts.end(), offset);
        return next == starts.end() ? fit.Added.size() : std::min(*next, fit.Added.size());
    };
    const std::size_t original = fit.Added.size();
    // Sectors of one slope class share their generated list: read each once.
    std::unordered_map<uint16_t, std::pair<bool, std::vector<FloorFunction>>> freshAt;
    std::map<std::vector<uint16_t>, uint16_t> merged; // lists appended here, shared alike
    std::vector<ItemsLink> kept;
    for (ItemsLink link : fit.Links) {
        const LevelSector& sector = image.Rooms[link.Room - 1].Grid.Sectors[link.Sector - 1];
        auto [known, inserted] = freshAt.try_emplace(sector.FloorDataIndex);
        if (inserted)
            known->second.first = FreshGeometry(image, sector, known->second.second);
        const std::vector<FloorFunction>& fresh = known->second.second;
        if (link.Offset >= original || !known->second.first) {
            kept.push_back(link);
            continue;
        }
        const FloorFunctionList saved = DecodeFloorFunctions(
            fit.Added.data(), regionEnd(link.Offset), link.Offset, image.LevelVersion);
        if (!Usable(saved) || SameGeometry(Geometry(saved.Functions), fresh)) {
            kept.push_back(link);
            continue;
        }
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
