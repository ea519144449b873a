#include "navigation_flip.h"

#include "navigation_internal.h"

#include <algorithm>
#include <memory>

std::vector<std::pair<int, int>> FlipPairsOfLevel(const LevelImage& image) {
    std::vector<std::pair<int, int>> pairs;
    const int rooms = static_cast<int>(std::min<std::size_t>(
        std::size_t(image.RoomCount), image.Rooms.size()));
    for (int b = 0; b < rooms; ++b) {
        const LevelRoom& base = image.Rooms[b];
        const int p = base.AlternateRoom;
        if (p < 0 || p >= rooms || p == b)
            continue;
        const LevelRoom& partner = image.Rooms[p];
        if (partner.X == base.X && partner.Z == base.Z &&
            partner.Grid.SectorsX == base.Grid.SectorsX &&
            partner.Grid.SectorsZ == base.Grid.SectorsZ)
            pairs.emplace_back(b, p);
    }
    return pairs;
}

void ShareFlipIsolation(const LevelImage& image, std::vector<std::vector<uint8_t>>& isolated) {
    for (const auto& [b, p] : FlipPairsOfLevel(image)) {
        if (std::size_t(std::max(b, p)) >= isolated.size() ||
            isolated[b].size() != isolated[p].size())
            continue;
        for (std::size_t s = 0; s < isolated[b].size(); ++s)
            isolated[b][s] = isolated[p][s] = isolated[b][s] | isolated[p][s];
    }
}

namespace {

using Links = std::vector<std::pair<int32_t, int32_t>>;

// What the links read of a level, with each partner's room record in its
// base's place and the base's in the partner's, as the game's swap leaves
// them; the boxes are swapped along with the sectors.
std::unique_ptr<LevelImage> FlippedLevel(const LevelImage& image,
                                         const std::vector<std::pair<int, int>>& pairs,
                                         const NavPlan& plan, NavPlan& flippedPlan) {
    auto flipped = NewLevelImage();
    flipped->LevelVersion = image.LevelVersion;
    flipped->FloorData = image.FloorData;
    flipped->FloorDataCount = image.FloorDataCount;
    flipped->RoomCount = static_cast<int32_t>(plan.SectorBoxes.size());
    flipped->Rooms.resize(plan.SectorBoxes.size());
    for (std::size_t r = 0; r < plan.SectorBoxes.size(); ++r) {
        // Only what the links read: place, sectors, flags.
        LevelRoom& room = flipped->Rooms[r];
        room.X = image.Rooms[r].X;
        room.Z = image.Rooms[r].Z;
        room.Grid = image.Rooms[r].Grid;
        std::copy(std::begin(image.Rooms[r].RoomFlags), std::end(image.Rooms[r].RoomFlags),
                  room.RoomFlags);
    }
    flippedPlan.Boxes = plan.Boxes;
    flippedPlan.SectorBoxes = plan.SectorBoxes;
    for (const auto& [b, p] : pairs) {
        std::swap(flipped->Rooms[b].Grid, flipped->Rooms[p].Grid);
        std::swap(flippedPlan.SectorBoxes[b], flippedPlan.SectorBoxes[p]);
    }
    return flipped;
}

// The links of one state: none touching a box of the rooms out of play.
Links LinksWithout(const Links& links, const NavPlan& plan, const std::vector<char>& outOfPlay) {
    Links kept;
    kept.reserve(links.size());
    for (const auto& link : links)
        if (!outOfPlay[plan.Boxes[link.first].Room] && !outOfPlay[plan.Boxes[link.second].Room])
            kept.push_back(link);
    return kept;
}

// The normal half of the zone arrays over the given links.
std::vector<uint16_t> NormalHalf(int32_t levelVersion, const NavPlan& plan, Links links) {
    NavPlan state;
    state.Boxes = plan.Boxes;
    state.Links = std::move(links);
    std::vector<uint16_t> zones = nav_detail::FillZones(levelVersion, state);
    zones.resize(zones.size() / 2);
    return zones;
}

} // namespace

void AddFlippedMap(const LevelImage& image, NavPlan& plan) {
    const std::vector<std::pair<int, int>> pairs = FlipPairsOfLevel(image);
    if (pairs.empty())
        return;
    NavPlan flippedPlan;
    const auto flipped = FlippedLevel(image, pairs, plan, flippedPlan);
    const Links flippedLinks = nav_detail::LinkBoxes(*flipped, flippedPlan);

    std::vector<char> partners(plan.SectorBoxes.size(), 0), bases(plan.SectorBoxes.size(), 0);
    for (const auto& [b, p] : pairs) {
        partners[p] = 1;
        bases[b] = 1;
    }
    const Links normal = LinksWithout(plan.Links, plan, partners);
    const Links swapped = LinksWithout(flippedLinks, plan, bases);

    std::vector<uint16_t> zones = NormalHalf(image.LevelVersion, plan, normal);
    const std::vector<uint16_t> flippedHalf = NormalHalf(image.LevelVersion, plan, swapped);
    zones.insert(zones.end(), flippedHalf.begin(), flippedHalf.end());
    plan.Zones = std::move(zones);

    // A box's overlap list holds what it touches in either state.
    plan.Links = normal;
    plan.Links.insert(plan.Links.end(), swapped.begin(), swapped.end());
    std::sort(plan.Links.begin(), plan.Links.end());
    plan.Links.erase(std::unique(plan.Links.begin(), plan.Links.end()), plan.Links.end());
}
