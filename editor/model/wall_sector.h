#pragma once

// Whether a trigger on a sector can ever fire, told from the project's own
// sector records (no Qt). The games test a sector's triggers only where Lara
// can be: a sector whose floor meets its ceiling, with no portal out of it and
// no room below or above, is solid rock to them. The level checker faults a
// trigger on such a sector in the built level; the room editor warns while
// one is chosen.

#include "project.h"

// Sector (x, z), 1-based. Portals and openings are read as the build makes
// them: LinkKind 2 becomes a side portal (the grid's RoomAbove names the room
// beside), otherwise RoomBelow/RoomAbove go into the level as they are. The
// prepared floor data a sector points at holds slants only, never a portal.
// A sector outside the grid is no wall (there is nothing there to warn of).
bool IsWallSector(const Room& room, int x, int z);
