/*
 * Finds the doorways between a project's rooms and tells which of them still fit together for a
 * given set of room corners. RoomDoorways gathers ends from sector links and portal views,
 * LinedUpFlags tests each end against the corners, and the public queries filter, compare or walk
 * the result. Corners are passed apart from the project, so a caller can ask about a move before
 * making it; each such list needs one entry per room in use, in room order. Nothing here changes
 * the project. Room indices are 0-based, except in RoomsJoinedTo and RoomsTornFrom, which return
 * 1-based numbers for the messages built at the end.
 */
#include "room_doorways.h"

#include "room_views.h"

#include <algorithm>
#include <array>

namespace {

constexpr uint8_t NoRoom = 255;

// Caps the stored count so that loops over it cannot run past the room array.
int RoomsInUse(const Project& project) {
    return std::min<int>(project.RoomCount, MaxProjectRooms);
}

// A sector of a room, 1-based column and row.
struct Cell {
    int X, Z;
};

// Sectors are stored column by column, so the quotient is the column and the remainder the row:
// with 5 rows, index 7 gives column 2, row 3. The lower bound of 1 prevents a division by zero
// when the room has no rows.
Cell CellOf(const Room& room, int index) {
    const int rows = std::max<int>(1, room.Grid.SectorsZ);
    return {index / rows + 1, index % rows + 1};
}

// Whether world sector (x, z) lies inside the room's walls (its border ring
// is wall) with the room's corner at `corner`.
bool InsideWalls(const Room& room, const MapSector& corner, int64_t x, int64_t z) {
    // A corner is the world sector of local (1, 1), hence the + 1. With the corner at X 10 and 6
    // columns, columns 2 to 5 pass, which are world sectors 11 to 14.
    const int64_t column = x - corner.X + 1, row = z - corner.Z + 1;
    return column >= 2 && column <= RoomColumnsX(room) - 1 && row >= 2 &&
           row <= RoomRowsZ(room) - 1;
}

// The sectors of its own room past a portal view: the wall sectors along a
// side view, the area of a floor or ceiling view. Sizes from a damaged file
// are held to a room's side.
std::vector<Cell> CellsPastView(const PortalView& view) {
    const int width = std::clamp<int>(view.Width, 0, MaxRoomSide);
    const int height = std::clamp<int>(view.Height, 0, MaxRoomSide);
    std::vector<Cell> cells;
    // North and south views run from the anchor towards larger X, west and east ones towards
    // smaller Z. Floor and ceiling views do both, so their anchor is the corner with the lowest X
    // and highest Z.
    switch (view.Side) {
    case 1: // north
    case 2: // south
        for (int i = 0; i < width; ++i)
            cells.push_back({view.AnchorX + i, view.AnchorZ});
        break;
    case 3: // west
    case 4: // east
        for (int i = 0; i < width; ++i)
            cells.push_back({view.AnchorX, view.AnchorZ - i});
        break;
    case 5: // ceiling
    case 6: // floor
        for (int i = 0; i < width; ++i)
            for (int j = 0; j < height; ++j)
                cells.push_back({view.AnchorX + i, view.AnchorZ - j});
        break;
    // An unknown side yields no cells, which DoorwayLeadsInside takes as leading nowhere.
    default:
        break;
    }
    return cells;
}

// Where a portal view stands in the world, as the build places it: the plane
// (for a side view) and the span, and which way it faces. Two views meet
// when they stand in one place facing each other.
struct ViewPlace {
    int Axis = -1;     // 0: a plane of constant x, 1: of constant z, 2: floor or ceiling
    int64_t Plane = 0; // world sectors; 0 for floors and ceilings (heights do not move)
    int64_t X = 0, Z = 0;
    int Width = 0, Height = 0;
    int Facing = 0;

    // The axis test keeps two views of unknown side from meeting, since both would hold the same
    // default values.
    bool Meets(const ViewPlace& o) const {
        return Axis >= 0 && Axis == o.Axis && Plane == o.Plane && X == o.X && Z == o.Z &&
               Width == o.Width && Height == o.Height && Facing == -o.Facing;
    }
};

// The plane is the edge of the anchor sector: the low edge for sides 1 and 4, the high edge (+ 1)
// for 2 and 3. A side 1 view anchored in world row 10 and a side 2 view anchored in row 9 thus
// share plane 10 and face each other.
ViewPlace PlaceOfView(const PortalView& view, const MapSector& corner) {
    const int64_t x = corner.X + view.AnchorX - 1, z = corner.Z + view.AnchorZ - 1;
    switch (view.Side) {
    case 1:
        return {1, z, x, 0, view.Width, 0, -1};
    case 2:
        return {1, z + 1, x, 0, view.Width, 0, 1};
    case 3:
        // The span is stored from its lowest Z because the view runs down from the anchor: anchor
        // row 10 with width 3 covers rows 8 to 10 and starts at 8. Sides 4, 5 and 6 do the same.
        return {0, x + 1, 0, z - view.Width + 1, view.Width, 0, 1};
    case 4:
        return {0, x, 0, z - view.Width + 1, view.Width, 0, -1};
    case 5:
        return {2, 0, x, z - view.Height + 1, view.Width, view.Height, 1};
    case 6:
        return {2, 0, x, z - view.Height + 1, view.Width, view.Height, -1};
    default:
        return {};
    }
}

// The cell one sector further into the room from a border sector; none for
// a sector inside the walls.
bool InwardCell(const Room& room, Cell cell, Cell& inward) {
    inward = cell;
    if (cell.X == 1)
        ++inward.X;
    else if (cell.X == RoomColumnsX(room))
        --inward.X;
    else if (cell.Z == 1)
        ++inward.Z;
    else if (cell.Z == RoomRowsZ(room))
        --inward.Z;
    else
        return false;
    return true;
}

// For each pair of rooms, the kinds of ends the first holds towards the
// second: bit k for DoorwayKind k.
using KindsHeld = std::vector<std::array<uint8_t, MaxProjectRooms>>;

// Both rooms of each end must be below `rooms`, which RoomDoorways ensures; they are used as
// indices unchecked.
KindsHeld KindsOf(const std::vector<DoorwayEnd>& ends, int rooms) {
    KindsHeld held(static_cast<std::size_t>(rooms));
    for (auto& row : held)
        row.fill(0);
    for (const DoorwayEnd& end : ends)
        held[std::size_t(end.Room)][std::size_t(end.Other)] |= uint8_t(1u << int(end.Kind));
    return held;
}

// A link down is answered by a link up in the other room and the reverse; side links and views are
// answered by their own kind.
DoorwayKind FacingKind(DoorwayKind kind) {
    switch (kind) {
    case DoorwayKind::Below:
        return DoorwayKind::Above;
    case DoorwayKind::Above:
        return DoorwayKind::Below;
    default:
        return kind;
    }
}

// The other room's sector at world sector (x, z), or null outside its grid.
const RoomSector* SectorAt(const Room& room, const MapSector& corner, int64_t x, int64_t z,
                           const LevelSector** grid) {
    // The range is checked in 64 bits before narrowing to int. `grid` is written only when a
    // sector is returned.
    const int64_t column = x - corner.X + 1, row = z - corner.Z + 1;
    if (column < 1 || column > MaxRoomSide || row < 1 || row > MaxRoomSide)
        return nullptr;
    const int index = RoomSectorIndex(room, int(column), int(row));
    if (index < 0)
        return nullptr;
    *grid = &room.Grid.Sectors[index];
    return &room.RoomSectors[index];
}

// Whether the other room's ends of the same kind meet this one.
bool MeetsTheOtherSide(const Project& project, const std::vector<MapSector>& corners,
                       const DoorwayEnd& end) {
    const Room& room = project.Rooms[end.Room];
    const Room& other = project.Rooms[end.Other];
    const MapSector& here = corners[std::size_t(end.Room)];
    const MapSector& there = corners[std::size_t(end.Other)];
    // Views are matched by place and size, not by sector. TargetRoom counts from 1, hence the + 1.
    if (end.Kind == DoorwayKind::View) {
        const ViewPlace place = PlaceOfView(room.Portals[end.Index], here);
        const int views = std::clamp<int>(other.PortalCount, 0, MaxPortalViews);
        for (int p = 0; p < views; ++p)
            if (other.Portals[p].TargetRoom == end.Room + 1 &&
                place.Meets(PlaceOfView(other.Portals[p], there)))
                return true;
        return false;
    }
    // A side link is answered from one sector further in. Say this room covers world columns 10 to
    // 17 and has a link in its last one, 17. The inward sector is 16, so a neighbour with its
    // corner at 16 must hold a link back in its own first column. Floor and ceiling links are
    // compared at the same world sector.
    Cell cell = CellOf(room, end.Index);
    if (end.Kind == DoorwayKind::Side && !InwardCell(room, cell, cell))
        return true; // a link inside the walls has no wall to face
    const LevelSector* grid = nullptr;
    const RoomSector* sector =
        SectorAt(other, there, here.X + cell.X - 1, here.Z + cell.Z - 1, &grid);
    if (sector == nullptr)
        return false;
    const uint8_t back = static_cast<uint8_t>(end.Room);
    // LinkKind 2 marks a wall link, which keeps its target in RoomAbove. The kind must be checked
    // too, or a wall link could pass for a ceiling link to the same room.
    switch (end.Kind) {
    case DoorwayKind::Side:
        return sector->LinkKind == 2 && grid->RoomAbove == back;
    case DoorwayKind::Above:
        return sector->LinkKind != 2 && grid->RoomBelow == back;
    case DoorwayKind::Below:
        return sector->LinkKind != 2 && grid->RoomAbove == back;
    default:
        return false;
    }
}

// One flag per end, in the order of `ends`. An end must lead inside the other room's walls; it
// must also be met by the other side, but only if that room holds an end of the facing kind
// towards this one. A doorway made from one side alone therefore counts as lined up.
std::vector<char> LinedUpFlags(const Project& project, const std::vector<DoorwayEnd>& ends,
                               const std::vector<MapSector>& corners) {
    const KindsHeld held = KindsOf(ends, RoomsInUse(project));
    std::vector<char> flags(ends.size(), 0);
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const DoorwayEnd& end = ends[i];
        if (!DoorwayLeadsInside(project, corners, end))
            continue;
        const bool otherSideMade =
            held[std::size_t(end.Other)][std::size_t(end.Room)] & (1u << int(FacingKind(end.Kind)));
        flags[i] = !otherSideMade || MeetsTheOtherSide(project, corners, end);
    }
    return flags;
}

void SectorEnds(const Project& project, int r, std::vector<DoorwayEnd>& ends) {
    const Room& room = project.Rooms[r];
    const int rooms = RoomsInUse(project);
    // Drops links to no room, to rooms beyond those in use and to the room itself, so every end
    // collected has two different, valid indices.
    const auto named = [&](uint8_t other) {
        return other != NoRoom && other < rooms && other != r;
    };
    const int sectors = std::min<int>(RoomColumnsX(room) * RoomRowsZ(room), int(MaxSectors));
    for (int i = 0; i < sectors; ++i) {
        const LevelSector& grid = room.Grid.Sectors[i];
        // A wall link yields one end and its RoomBelow is ignored; another sector can yield two,
        // one down and one up.
        if (room.RoomSectors[i].LinkKind == 2) {
            if (named(grid.RoomAbove))
                ends.push_back({r, grid.RoomAbove, DoorwayKind::Side, i});
            continue;
        }
        if (named(grid.RoomBelow))
            ends.push_back({r, grid.RoomBelow, DoorwayKind::Below, i});
        if (named(grid.RoomAbove))
            ends.push_back({r, grid.RoomAbove, DoorwayKind::Above, i});
    }
}

} // namespace

std::vector<MapSector> RoomCorners(const Project& project) {
    std::vector<MapSector> corners;
    for (int r = 0; r < RoomsInUse(project); ++r) {
        const Room& room = project.Rooms[r];
        corners.push_back(RoomSectorAt(room, room.MapX, room.MapZ));
    }
    return corners;
}

// A doorway made in both rooms appears at least once from each side, and one that has both links
// and views gives ends for both. End.Index is a sector index, or a portal index for views.
std::vector<DoorwayEnd> RoomDoorways(const Project& project) {
    std::vector<DoorwayEnd> ends;
    const int rooms = RoomsInUse(project);
    for (int r = 0; r < rooms; ++r) {
        SectorEnds(project, r, ends);
        const Room& room = project.Rooms[r];
        const int views = std::clamp<int>(room.PortalCount, 0, MaxPortalViews);
        for (int p = 0; p < views; ++p) {
            // TargetRoom is 1-based, so a 0 becomes -1 and is dropped.
            const int other = room.Portals[p].TargetRoom - 1;
            if (other >= 0 && other < rooms && other != r)
                ends.push_back({r, other, DoorwayKind::View, p});
        }
    }
    return ends;
}

bool DoorwayLeadsInside(const Project& project, const std::vector<MapSector>& corners,
                        const DoorwayEnd& end) {
    const Room& room = project.Rooms[end.Room];
    const Room& other = project.Rooms[end.Other];
    const MapSector& here = corners[std::size_t(end.Room)];
    const MapSector& there = corners[std::size_t(end.Other)];
    const std::vector<Cell> cells = end.Kind == DoorwayKind::View
                                        ? CellsPastView(room.Portals[end.Index])
                                        : std::vector<Cell>{CellOf(room, end.Index)};
    // all_of is true for an empty list, so a view without cells has to be refused here.
    if (cells.empty())
        return false;
    return std::all_of(cells.begin(), cells.end(), [&](const Cell& c) {
        return InsideWalls(other, there, here.X + c.X - 1, here.Z + c.Z - 1);
    });
}

std::vector<DoorwayEnd> DoorwaysThatLineUp(const Project& project,
                                           const std::vector<MapSector>& corners) {
    const std::vector<DoorwayEnd> ends = RoomDoorways(project);
    const std::vector<char> flags = LinedUpFlags(project, ends, corners);
    std::vector<DoorwayEnd> lined;
    for (std::size_t i = 0; i < ends.size(); ++i)
        if (flags[i])
            lined.push_back(ends[i]);
    return lined;
}

std::vector<DoorwayEnd> TornDoorways(const Project& project, const std::vector<MapSector>& before,
                                     const std::vector<MapSector>& after) {
    // The ends are gathered once, so both flag lists share their indices. An end that did not line
    // up before the move is not reported as torn by it.
    const std::vector<DoorwayEnd> ends = RoomDoorways(project);
    const std::vector<char> was = LinedUpFlags(project, ends, before);
    const std::vector<char> is = LinedUpFlags(project, ends, after);
    std::vector<DoorwayEnd> torn;
    for (std::size_t i = 0; i < ends.size(); ++i)
        if (was[i] && !is[i])
            torn.push_back(ends[i]);
    return torn;
}

std::vector<int> JoinedRooms(const Project& project, int room) {
    return JoinedRooms(project, RoomCorners(project), room);
}

// Walks outwards from `room` over lined-up ends, so rooms reached through other rooms are
// included. The result is 0-based with `room` itself first and the others ascending; a room out of
// range gives an empty list.
std::vector<int> JoinedRooms(const Project& project, const std::vector<MapSector>& corners,
                             int room) {
    const std::vector<DoorwayEnd> lined = DoorwaysThatLineUp(project, corners);
    std::vector<char> joined(std::size_t(RoomsInUse(project)), 0);
    if (room < 0 || room >= RoomsInUse(project))
        return {};
    std::vector<int> order{room};
    joined[std::size_t(room)] = 1;
    // `order` is both queue and result and grows during the loop, so it is read by index. The
    // flags let each room in once, which ends the walk even when rooms form a ring.
    for (std::size_t next = 0; next < order.size(); ++next)
        for (const DoorwayEnd& end : lined) {
            // Ends are followed in both directions, so a doorway held by just one of the rooms
            // still joins them.
            const int other = end.Room == order[next]    ? end.Other
                              : end.Other == order[next] ? end.Room
                                                         : -1;
            if (other >= 0 && !joined[std::size_t(other)]) {
                joined[std::size_t(other)] = 1;
                order.push_back(other);
            }
        }
    // Sorting starts after the first entry to keep the starting room in front: from room 4 with
    // doorways 4-7 and 7-2 the result is 4, 2, 7.
    std::sort(order.begin() + 1, order.end());
    return order;
}

std::vector<int> RoomsJoinedTo(const Project& project, int room) {
    std::vector<DoorwayEnd> ends = DoorwaysThatLineUp(project, RoomCorners(project));
    // Ends that do not touch `room` must go first, because RoomsTornFrom would report the Room of
    // an end with neither side moved. Only direct neighbours remain, unlike in JoinedRooms.
    std::erase_if(ends, [room](const DoorwayEnd& e) { return e.Room != room && e.Other != room; });
    return RoomsTornFrom(ends, {room});
}

std::vector<int> RoomsTornFrom(const std::vector<DoorwayEnd>& torn, const std::vector<int>& moved) {
    const auto isMoved = [&](int r) {
        return std::find(moved.begin(), moved.end(), r) != moved.end();
    };
    std::vector<int> rooms;
    for (const DoorwayEnd& end : torn) {
        // Takes the side that stayed. If both rooms moved, `far` is a moved room too and the end
        // is skipped.
        const int far = isMoved(end.Room) ? end.Other : end.Room;
        if (!isMoved(far) && std::find(rooms.begin(), rooms.end(), far + 1) == rooms.end())
            rooms.push_back(far + 1);
    }
    std::sort(rooms.begin(), rooms.end());
    return rooms;
}

// `change` begins the sentence, and the appended text brings its own leading space. Rooms 2, 5 and
// 9 are listed as "2, 5 i 9"; a single room selects the singular wording.
std::string TearStatement(const std::string& change, const std::vector<int>& rooms) {
    std::string list;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        if (i > 0)
            list += i + 1 == rooms.size() ? " i " : ", ";
        list += std::to_string(rooms[i]);
    }
    const std::string what = rooms.size() == 1 ? " rozłączy przejście do pomieszczenia "
                                               : " rozłączy przejścia do pomieszczeń ";
    return change + what + list;
}

std::string TearQuestion(const std::string& change, const std::vector<int>& rooms,
                         const std::string& ask) {
    return TearStatement(change, rooms) + " \u2014 " + ask;
}
