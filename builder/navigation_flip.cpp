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

// The rooms of one state's map: all but those the state leaves out.
std::vector<int> RoomsBut(std::size_t rooms, const std::vector<std::pair<int, int>>& pairs,
                          bool partners) {
    std::vector<char> out(rooms, 0);
    for (const auto& [b, p] : pairs)
        out[std::size_t(partners ? p : b)] = 1;
    std::vector<int> kept;
    for (std::size_t r = 0; r < rooms; ++r)
        if (!out[r])
            kept.push_back(int(r));
    return kept;
}

} // namespace

void AddFlippedMap(const LevelImage& image, NavPlan& plan) {
    const std::vector<std::pair<int, int>> pairs = FlipPairsOfLevel(image);
    if (pairs.empty())
        return;
    const std::size_t rooms = plan.SectorBoxes.size();
    // The normal map: every room but the partners.
    const Links normal = nav_detail::LinkBoxes(image, plan, RoomsBut(rooms, pairs, true));
    // The flipped map: each partner's record in its base's place, the base's
    // in the partner's, which is out of the map.
    NavPlan flippedPlan;
    const auto flipped = FlippedLevel(image, pairs, plan, flippedPlan);
    const Links swapped =
        nav_detail::LinkBoxes(*flipped, flippedPlan, RoomsBut(rooms, pairs, true));

    std::vector<uint16_t> zones = nav_detail::MapZones(image.LevelVersion, plan.Boxes, normal);
    const std::vector<uint16_t> flippedHalf =
        nav_detail::MapZones(image.LevelVersion, plan.Boxes, swapped);
    zones.insert(zones.end(), flippedHalf.begin(), flippedHalf.end());
    plan.Zones = std::move(zones);

    // A box's overlap list holds what it touches in either state.
    plan.Links = normal;
    plan.Links.insert(plan.Links.end(), swapped.begin(), swapped.end());
    std::sort(plan.Links.begin(), plan.Links.end());
    plan.Links.erase(std::unique(plan.Links.begin(), plan.Links.end()), plan.Links.end());
}
