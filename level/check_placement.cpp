#include "check_context.h"
#include "check_rules.h"

namespace check {
namespace {

bool RoomNamed(CheckContext& c, const char* kind, std::size_t i, long long room) {
    if (c.RoomExists(room))
        return true;
    c.Fault(kind, (long long)i, "is in room " + Num(room + 1) + ", the level has " +
                                    RoomRange(c.rooms));
    return false;
}

// Checks that an item's room exists and its position lies in that room's
// floor plan (the border ring included): the games look the item's sector
// up from its position in that room without clamping, and outside the grid
// read garbage.
void CheckPlacement(CheckContext& c, const char* kind, std::size_t i, long long room,
                    Position at) {
    if (RoomNamed(c, kind, i, room) && !InsideFloorPlan(c.image.Rooms[room], at.X, at.Z))
        c.Fault(kind, (long long)i, "stands at x " + Num(at.X) + ", z " + Num(at.Z) +
                                        ", outside " + c.FloorPlanText(static_cast<int>(room)),
                static_cast<int>(room));
}

} // namespace

void CheckItems(CheckContext& c) {
    for (std::size_t i = 0; i < c.items; ++i) {
        long long room = 0;
        const Position at = c.ItemPosition(i, room);
        CheckPlacement(c, "item", i, room, at);
    }
}

void CheckCameras(CheckContext& c) {
    for (std::size_t i = 0; i < c.cameras; ++i) {
        // A sink keeps the current's strength where a camera keeps its room.
        if (c.sinkCameras[i])
            continue;
        // Only the room matters: retail levels stand fixed cameras inside
        // walls and past their room's floor plan, and the game draws from
        // the room the camera names.
        RoomNamed(c, "camera", i, I16(c.image.Cameras[i].Bytes + 12));
    }
}

void WarnPlayability(CheckContext& c) {
    const LevelImage& image = c.image;
    const std::size_t rooms = c.rooms;
    // Portals by room, to find rooms nothing looks into and portals with no
    // way back.
    std::vector<std::vector<char>> leadsTo(rooms, std::vector<char>(rooms, 0));
    std::vector<char> seen(rooms, 0);
    for (std::size_t r = 0; r < rooms; ++r) {
        const LevelRoom& room = image.Rooms[r];
        for (std::size_t p = 0, n = InUse(room.PortalCount, room.Portals); p < n; ++p) {
            const long long to = room.Portals[p].AdjoiningRoom;
            if (c.RoomExists(to) && to != (long long)r)
                leadsTo[r][to] = seen[to] = 1;
        }
    }
    // A flip partner is seen, and answered, through its base's portals.
    const std::vector<std::size_t> base = SeenAs(c);
    for (std::size_t r = 0; r < rooms; ++r) {
        const LevelRoom& room = image.Rooms[r];
        if (rooms > 1 && !seen[base[r]])
            c.Warn("room", -1, "no portal of another room leads into it, so it is never seen from outside",
                   int(r));
        for (std::size_t p = 0, n = InUse(room.PortalCount, room.Portals); p < n; ++p) {
            const long long to = room.Portals[p].AdjoiningRoom;
            if (c.RoomExists(to) && to != (long long)r && !leadsTo[to][r] && !leadsTo[to][base[r]])
                c.Warn("portal", (long long)p, "leads into room " + Num(to + 1) +
                                                   ", which has no portal back: a one-way portal",
                       int(r));
        }
    }
    for (std::size_t i = 0; i < c.items; ++i) {
        long long room = 0;
        const Position at = c.ItemPosition(i, room);
        bool inside = false;
        for (std::size_t r = 0; r < rooms && !inside; ++r)
            inside = InsideFloorPlan(image.Rooms[r], at.X, at.Z) &&
                     at.Y >= image.Rooms[r].YTop && at.Y <= image.Rooms[r].YBottom;
        if (!inside)
            c.Warn("item", (long long)i, "stands at x " + Num(at.X) + ", y " + Num(at.Y) +
                                             ", z " + Num(at.Z) + ", outside every room");
    }
}

} // namespace check
