#pragma once

// Navigation over both states of a map with flip rooms. Every room gets its
// boxes as usual; then the map is looked at a second time with each partner
// in its base's place (the game swaps the room records, so the neighbours'
// portals into the base lead into the partner). The overlaps hold the links
// of both states; the normal zone arrays are filled over the normal map, in
// which a partner's boxes are out of reach, and the flipped arrays over the
// flipped map, in which a base's boxes are (docs/notes/flip-rooms.md §3).

#include "navigation.h"

#include <utility>
#include <vector>

// The placed rooms' flip pairs (0-based base, partner) whose partner takes
// its base's place and size: a pair that does not is left out of the
// flipped map (the checker reports it).
std::vector<std::pair<int, int>> FlipPairsOfLevel(const LevelImage& image);

// A door or a pushable block shuts the same sector in both rooms of a pair:
// a sector isolated in one is isolated in the other too.
void ShareFlipIsolation(const LevelImage& image, std::vector<std::vector<uint8_t>>& isolated);

// Replaces the plan's links and zones with those of both states when the
// level has flip pairs; nothing changes otherwise.
void AddFlippedMap(const LevelImage& image, NavPlan& plan);
