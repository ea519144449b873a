#include "room_overlaps.h"

#include "project.h"

#include "../../level/sector_helpers.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int64_t SectorSize = 1024;
constexpr int64_t ClickSize = 256;

// The room's inner sectors in world units, [X0, X1) x [Z0, Z1), and its height
// span [Top, Bottom) (y grows downwards).
struct Extent {
    int64_t X0, X1, Z0, Z1, Top, Bottom;
    bool Empty() const { return X0 >= X1 || Z0 >= Z1 || Top >= Bottom; }
};

// The room's corner in world units: at its own map position, or where it is
// being dragged.
struct Corner {
    int64_t X, Z;
};

Corner WorldCorner(const Room& room, int r, const MovedRoom& moved) {
    if (r != moved.Room)
        return {RoomWorldX(room), RoomWorldZ(room)};
    const MapSector at = RoomSectorAt(room, moved.MapX, moved.MapZ);
    return {at.X * SectorSize, at.Z * SectorSize};
}

Extent InnerExtent(const Room& room, const Corner& corner) {
    const int64_t x = corner.X, z = corner.Z;
    Extent e;
    e.X0 = x + SectorSize;
    e.X1 = x + (int64_t(room.Grid.SectorsX) - 1) * SectorSize;
    e.Z0 = z + SectorSize;
    e.Z1 = z + (int64_t(room.Grid.SectorsZ) - 1) * SectorSize;
    e.Top = ToGameHeight(room.DefaultCeiling) * ClickSize;
    e.Bottom = ToGameHeight(room.DefaultFloor) * ClickSize;
    return e;
}

bool Share(const Extent& a, const Extent& b) {
    return a.X0 < b.X1 && b.X0 < a.X1 && a.Z0 < b.Z1 && b.Z0 < a.Z1 && a.Top < b.Bottom &&
           b.Top < a.Bottom;
}

} // namespace

std::vector<RoomOverlap> OverlappingRooms(const Project& project, const MovedRoom& moved) {
    const int count = std::min<int>(project.RoomCount, int(std::size(project.Rooms)));
    std::vector<Corner> corners;
    std::vector<Extent> extents;
    corners.reserve(std::size_t(count));
    extents.reserve(std::size_t(count));
    for (int r = 0; r < count; ++r) {
        corners.push_back(WorldCorner(project.Rooms[r], r, moved));
        extents.push_back(InnerExtent(project.Rooms[r], corners.back()));
    }
    std::vector<RoomOverlap> overlaps;
    for (int a = 0; a < count; ++a) {
        const Extent& ea = extents[std::size_t(a)];
        if (ea.Empty())
            continue;
        for (int b = a + 1; b < count; ++b) {
            const Extent& eb = extents[std::size_t(b)];
            if (eb.Empty() || !Share(ea, eb))
                continue;
            // A flip partner stands in its base's place by design.
            if (project.Rooms[b].FlipBase == a + 1)
                continue;
            // The first inner sector of room a (by column, then row) that
            // lies in the shared area.
            const int64_t ax = corners[std::size_t(a)].X, az = corners[std::size_t(a)].Z;
            const int64_t x0 = std::max(ea.X0, eb.X0), z0 = std::max(ea.Z0, eb.Z0);
            RoomOverlap o;
            o.Room = a;
            o.Other = b;
            o.SectorX = int((x0 - ax) / SectorSize) + 1;
            o.SectorZ = int((z0 - az) / SectorSize) + 1;
            overlaps.push_back(o);
        }
    }
    return overlaps;
}

std::vector<bool> RoomsThatOverlap(const Project& project, const MovedRoom& moved) {
    std::vector<bool> flags(std::size_t(std::max<int>(project.RoomCount, 0)), false);
    for (const RoomOverlap& o : OverlappingRooms(project, moved)) {
        flags[std::size_t(o.Room)] = true;
        flags[std::size_t(o.Other)] = true;
    }
    return flags;
}
