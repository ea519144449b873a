#pragma once

// Flip rooms in the built level. The project's partner is a room of the
// level like any other (room p for project room p); its base's record names
// it as AlternateRoom. The game swaps the two records in place when the map
// flips, so everything that leads into a pair names the base
// (docs/notes/flip-rooms.md).

#include "../editor/model/project.h"
#include "../level/level_image.h"

// After the rooms are placed: each base's AlternateRoom names its partner,
// and portals and sector links (rooms above, below and beside) that name a
// partner name its base instead.
void LinkFlipRooms(LevelImage& image, const Project& project);

// After the items are merged: an item whose room is a partner stands in the
// base's room. The games keep a room's items at the base's number in both
// states; one listed at the partner's is lost by the first flip.
void MoveItemsIntoBases(LevelImage& image);
