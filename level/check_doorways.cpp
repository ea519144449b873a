// Doorways as the games walk and draw them: a portal's opening lies in the
// room it leads into, and so does a sector whose wall link leads there.
//
// A map drag or a resize that moves one room after its neighbour's portal
// and wall link were made tears the doorway: the game draws the next room
// through an opening that shows none of it (the corridor floats in a void),
// and Lara, stepping through the wall link, is put on whatever sector of the
// next room lies nearest, far from where she walked. Every portal and wall
// link of the games' own levels opens inside its room.

#include "check_context.h"
#include "check_rules.h"

namespace check {
namespace {

// Edges included: the two rooms' floor plans meet where a portal stands.
bool OnFloorPlan(const LevelRoom& room, long long x, long long z) {
    return x >= room.X && x <= room.X + 1024LL * room.Grid.SectorsX && z >= room.Z &&
           z <= room.Z + 1024LL * room.Grid.SectorsZ;
}

std::string LeadsOutside(int from, long long to) {
    return "from room " + Num(from + 1) + " to room " + Num(to + 1) + " leads outside room " +
           Num(to + 1);
}

void CheckPortalOpenings(CheckContext& c, int r) {
    const LevelRoom& room = c.image.Rooms[r];
    for (std::size_t p = 0, n = InUse(room.PortalCount, room.Portals); p < n; ++p) {
        const RoomPortal& portal = room.Portals[p];
        const long long to = portal.AdjoiningRoom;
        if (!c.RoomExists(to) || to == r)
            continue; // named by the geometry rules
        // Heights are left alone: the games' own portals reach a little
        // above or below the room they lead into (a few corners in most
        // levels), and only the floor plan places the opening.
        for (const auto& corner : portal.Corners) {
            const long long x = room.X + corner[0], z = room.Z + corner[2];
            if (OnFloorPlan(c.image.Rooms[to], x, z))
                continue;
            c.Fault("portal", (long long)p,
                    "portal " + LeadsOutside(r, to) + ": its corner at x " + Num(x) + ", z " +
                        Num(z) + " lies beyond " + c.FloorPlanText(int(to)),
                    r);
            break;
        }
    }
}

// The room the wall link of the list at `start` leads into (the first, as
// the games take it), -1 for none; read once a list, as many sectors share
// one.
int WallLinkOf(CheckContext& c, std::size_t start) {
    if (c.wallLinkOf.empty())
        c.wallLinkOf.assign(c.floorData, -2);
    int& to = c.wallLinkOf[start];
    if (to == -2) {
        ReadFloorDataList(std::data(c.image.FloorData), c.floorData, start, c.image.LevelVersion,
                          c.list);
        to = c.list.Portals.empty() ? -1 : c.image.FloorData[c.list.Portals.front()];
    }
    return to;
}

void CheckWallLinks(CheckContext& c, int r) {
    const LevelRoom& room = c.image.Rooms[r];
    const SectorGrid& grid = room.Grid;
    const std::size_t sectors = std::min<std::size_t>(std::size_t(grid.SectorsX) * grid.SectorsZ,
                                                      std::size(grid.Sectors));
    for (std::size_t s = 0; s < sectors; ++s) {
        const std::size_t start = grid.Sectors[s].FloorDataIndex;
        if (start == 0 || start >= c.floorData)
            continue;
        if (const long long to = WallLinkOf(c, start); to >= 0) {
            if (!c.RoomExists(to))
                continue; // named by the sector rules
            // The middle of the sector: where the game looks the sector up
            // in the next room.
            const long long x = room.X + 1024LL * (long long)(s / grid.SectorsZ) + 512,
                            z = room.Z + 1024LL * (long long)(s % grid.SectorsZ) + 512;
            if (!InsideFloorPlan(c.image.Rooms[to], x, z))
                c.Fault("sector", -1,
                        "wall link " + LeadsOutside(r, to) + ": the sector's middle at x " +
                            Num(x) + ", z " + Num(z) + " lies beyond " + c.FloorPlanText(int(to)),
                        r, int(s));
        }
    }
}

} // namespace

void CheckRoomDoorways(CheckContext& c, int r) {
    CheckPortalOpenings(c, r);
    CheckWallLinks(c, r);
}

} // namespace check
