#include "room_doorway.h"

#include "items_rooms.h"
#include "project.h"
#include "room_views.h"

#include "../../level/sector_helpers.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr uint8_t NoRoom = 255;
constexpr int MaxShift = 2; // touching rooms: two sectors from overlapping rings

// A room's sector (1, 1) in world sectors, and its size.
struct Placed {
    int64_t X = 0, Z = 0;
    int NX = 0, NZ = 0;
};

Placed PlacedOf(const Room& room) {
    return {RoomWorldX(room) / 1024, RoomWorldZ(room) / 1024, RoomColumnsX(room), RoomRowsZ(room)};
}

std::string RoomName(int room) {
    return "pomieszczenia " + std::to_string(room + 1);
}

SectorArea Normalised(const SectorArea& a) {
    return {std::min(a.X0, a.X1), std::min(a.Z0, a.Z1), std::max(a.X0, a.X1), std::max(a.Z0, a.Z1)};
}

bool Solid(const LevelSector& s) {
    return s.Floor == s.Ceiling;
}

// The wall a run of sectors lies along (1..4, the portal sides), 0 for an
// area inside the wall ring; -1 with the refusal for anything else.
int SideOf(const Placed& p, const SectorArea& a, std::string& refusal) {
    if (a.X0 < 1 || a.Z0 < 1 || a.X1 > p.NX || a.Z1 > p.NZ) {
        refusal = "Zaznaczenie wychodzi poza pomieszczenie";
        return -1;
    }
    const bool innerX = a.X0 >= 2 && a.X1 <= p.NX - 1;
    const bool innerZ = a.Z0 >= 2 && a.Z1 <= p.NZ - 1;
    if (innerX && innerZ)
        return 0;
    if (a.X0 == a.X1 && innerZ)
        return a.X0 == 1 ? 3 : a.X0 == p.NX ? 4 : -1;
    if (a.Z0 == a.Z1 && innerX)
        return a.Z0 == 1 ? 2 : a.Z0 == p.NZ ? 1 : -1;
    const bool corner = a.X0 == a.X1 && a.Z0 == a.Z1;
    refusal = corner ? "Narożnik ściany nie może być przejściem"
                     : "Zaznacz sektory wzdłuż jednej ściany albo wewnątrz pomieszczenia";
    return -1;
}

// The step from a wall sector toward the room's inside.
void Inward(int side, int& dx, int& dz) {
    dx = side == 3 ? 1 : side == 4 ? -1 : 0;
    dz = side == 2 ? 1 : side == 1 ? -1 : 0;
}

int OppositeSide(int side) {
    return side + (side % 2 == 1 ? 1 : -1);
}

// True when a sector of any room links to `room`, or a portal view looks into
// it, or the room itself links anywhere: moving it would tear that.
bool Joined(const Project& project, int room) {
    const int count = std::min<int>(project.RoomCount, MaxProjectRooms);
    for (int r = 0; r < count; ++r) {
        const Room& other = project.Rooms[r];
        const int portals = std::clamp(other.PortalCount, 0, MaxPortalViews);
        for (int p = 0; p < portals; ++p)
            if (r == room || other.Portals[p].TargetRoom == room + 1)
                return true;
        const int sectors = RoomColumnsX(other) * RoomRowsZ(other);
        for (int s = 0; s < sectors; ++s) {
            const LevelSector& sector = other.Grid.Sectors[s];
            const bool links = sector.RoomAbove != NoRoom || sector.RoomBelow != NoRoom;
            if (links && (r == room || sector.RoomAbove == room || sector.RoomBelow == room))
                return true;
        }
    }
    return false;
}

// One position of a wall doorway: the wall sector and its inner neighbour in
// each room (sector indexes).
struct WallPosition {
    int A = -1, AIn = -1, B = -1, BIn = -1;
};

struct WallFit {
    std::vector<WallPosition> Positions;
    std::string Problem; // the room is there, but no doorway fits
};

// The doorway's positions in room `o` once moved by `shift` sectors along the
// inward step; empty Positions with a Problem when the opening is shut.
WallFit FitWall(const Project& project, int room, int o, const SectorArea& a, int side, int shift) {
    const Room& ra = project.Rooms[room];
    const Room& rb = project.Rooms[o];
    const Placed pa = PlacedOf(ra);
    Placed pb = PlacedOf(rb);
    int dx = 0, dz = 0;
    Inward(side, dx, dz);
    pb.X += int64_t{dx} * shift;
    pb.Z += int64_t{dz} * shift;
    WallFit fit;
    for (int x = a.X0; x <= a.X1; ++x) {
        for (int z = a.Z0; z <= a.Z1; ++z) {
            WallPosition p;
            p.A = RoomSectorIndex(ra, x, z);
            p.AIn = RoomSectorIndex(ra, x + dx, z + dz);
            const int bx = int(pa.X + x - 1 - pb.X) + 1, bz = int(pa.Z + z - 1 - pb.Z) + 1;
            p.BIn = RoomSectorIndex(rb, bx, bz);
            p.B = RoomSectorIndex(rb, bx + dx, bz + dz);
            if (p.A < 0 || p.AIn < 0 || p.BIn < 0 || p.B < 0)
                return {{}, "Pomieszczenia nie stykają się"};
            const LevelSector& aIn = ra.Grid.Sectors[p.AIn];
            const LevelSector& bIn = rb.Grid.Sectors[p.BIn];
            if (Solid(aIn)) {
                fit.Problem = "Przed zaznaczoną ścianą stoi ściana (sektor " +
                              std::to_string(x + dx) + ", " + std::to_string(z + dz) + ")";
                return {{}, fit.Problem};
            }
            if (Solid(bIn)) {
                fit.Problem = "Za ścianą, w pomieszczeniu " + std::to_string(o + 1) +
                              ", jest ściana (sektor " + std::to_string(bx) + ", " +
                              std::to_string(bz) + ")";
                return {{}, fit.Problem};
            }
            // y grows downward: the opening lies below both ceilings and
            // above both floors.
            const int top = std::max(aIn.Ceiling, bIn.Ceiling);
            const int bottom = std::min(aIn.Floor, bIn.Floor);
            if (top >= bottom)
                return {{}, "Pomieszczenia nie stykają się"};
            fit.Positions.push_back(p);
        }
    }
    return fit;
}

// How many sectors room `o` lies beyond the place a doorway needs (0 when its
// wall ring lies on this room's last inner row), or -1 when it does not face
// the run at all.
int Distance(const Placed& pa, const Placed& pb, const SectorArea& a, int side) {
    int dx = 0, dz = 0;
    Inward(side, dx, dz);
    const bool alongZ = side >= 3; // the run runs north-south
    // The other room must cover the whole run with its inner sectors.
    const int64_t v0 = alongZ ? pa.Z + a.Z0 - 1 : pa.X + a.X0 - 1;
    const int64_t v1 = alongZ ? pa.Z + a.Z1 - 1 : pa.X + a.X1 - 1;
    const int64_t bv0 = alongZ ? pb.Z : pb.X;
    const int nv = alongZ ? pb.NZ : pb.NX;
    if (v0 < bv0 + 1 || v1 > bv0 + nv - 2)
        return -1;
    const int d = alongZ ? dx : dz;
    const int64_t wall = alongZ ? pa.X + a.X0 - 1 : pa.Z + a.Z0 - 1;
    const int64_t b0 = alongZ ? pb.X : pb.Z;
    const int nu = alongZ ? pb.NX : pb.NZ;
    if (nu < 3)
        return -1;
    // The other room's ring that faces this wall, and where it must lie.
    const int64_t facing = d < 0 ? b0 : b0 + nu - 1;
    const int64_t k = (facing - (wall + d)) * -d;
    return k >= 0 && k <= MaxShift ? int(k) : -1;
}

bool AlreadyLinked(const Room& ra, const SectorArea& a, int o, int side) {
    for (int x = a.X0; x <= a.X1; ++x)
        for (int z = a.Z0; z <= a.Z1; ++z) {
            const int s = RoomSectorIndex(ra, x, z);
            const LevelSector& sector = ra.Grid.Sectors[s];
            if (side <= 4 ? ra.RoomSectors[s].LinkKind == 2 && sector.RoomAbove == o
                          : sector.RoomAbove == o || sector.RoomBelow == o)
                return true;
        }
    return false;
}

DoorwayPlan PlanWall(const Project& project, int room, const SectorArea& a, int side) {
    const Placed pa = PlacedOf(project.Rooms[room]);
    DoorwayPlan plan;
    plan.Room = room;
    plan.Side = side;
    std::string problem;
    int best = MaxShift + 1;
    for (int o = 0; o < project.RoomCount && o < MaxProjectRooms; ++o) {
        if (o == room)
            continue;
        const int k = Distance(pa, PlacedOf(project.Rooms[o]), a, side);
        if (k < 0 || k >= best)
            continue;
        const WallFit fit = FitWall(project, room, o, a, side, k);
        if (fit.Positions.empty()) {
            problem = fit.Problem;
            continue;
        }
        if (k > 0 && Joined(project, o)) {
            problem = "Pomieszczenie " + std::to_string(o + 1) +
                      " stoi obok, ale jest już połączone z innymi: przesuń je na mapie tak, "
                      "by ściany obu pomieszczeń zachodziły na siebie o dwa sektory";
            continue;
        }
        best = k;
        plan.Other = o;
    }
    if (plan.Other < 0) {
        plan.Refusal = problem.empty() ? "Pomieszczenia nie stykają się" : problem;
        return plan;
    }
    int dx = 0, dz = 0;
    Inward(side, dx, dz);
    plan.ShiftX = dx * best;
    plan.ShiftZ = dz * best;
    return plan;
}

// The floor (below) or ceiling (above) of the area meets room `o` everywhere,
// over open sectors of both.
std::string FitVertical(const Project& project, int room, int o, const SectorArea& a, bool below,
                        bool& meets) {
    const Room& ra = project.Rooms[room];
    const Room& rb = project.Rooms[o];
    const Placed pa = PlacedOf(ra), pb = PlacedOf(rb);
    meets = false;
    const int bx0 = int(pa.X + a.X0 - 1 - pb.X) + 1, bz0 = int(pa.Z + a.Z0 - 1 - pb.Z) + 1;
    const int bx1 = bx0 + a.X1 - a.X0, bz1 = bz0 + a.Z1 - a.Z0;
    if (bx0 < 2 || bz0 < 2 || bx1 > pb.NX - 1 || bz1 > pb.NZ - 1)
        return "";
    for (int x = a.X0; x <= a.X1; ++x)
        for (int z = a.Z0; z <= a.Z1; ++z) {
            const int sa = RoomSectorIndex(ra, x, z);
            const int sb = RoomSectorIndex(rb, bx0 + x - a.X0, bz0 + z - a.Z0);
            const LevelSector& here = ra.Grid.Sectors[sa];
            const LevelSector& there = rb.Grid.Sectors[sb];
            if ((below ? there.Ceiling : there.Floor) != (below ? here.Floor : here.Ceiling))
                return "";
        }
    meets = true;
    for (int x = a.X0; x <= a.X1; ++x)
        for (int z = a.Z0; z <= a.Z1; ++z) {
            const int sa = RoomSectorIndex(ra, x, z);
            const int sb = RoomSectorIndex(rb, bx0 + x - a.X0, bz0 + z - a.Z0);
            if (Solid(ra.Grid.Sectors[sa]) || Solid(rb.Grid.Sectors[sb]))
                return "Zaznaczenie obejmuje ścianę: przejście w podłodze lub suficie "
                       "musi prowadzić z otwartych sektorów do otwartych";
            const RoomSector& hs = ra.RoomSectors[sa];
            const RoomSector& ts = rb.RoomSectors[sb];
            if ((below ? hs.FloorSlope : hs.CeilingSlope) != 0 ||
                (below ? ts.CeilingSlope : ts.FloorSlope) != 0)
                return "Przejście w podłodze lub suficie musi być płaskie";
        }
    return "";
}

DoorwayPlan PlanVertical(const Project& project, int room, const SectorArea& a) {
    DoorwayPlan plan;
    plan.Room = room;
    std::string problem;
    // The floor first: a hole down is the more common of the two.
    for (const bool below : {true, false})
        for (int o = 0; o < project.RoomCount && o < MaxProjectRooms && plan.Other < 0; ++o) {
            if (o == room)
                continue;
            bool meets = false;
            const std::string why = FitVertical(project, room, o, a, below, meets);
            if (!meets)
                continue;
            if (!why.empty()) {
                problem = why;
                continue;
            }
            plan.Other = o;
            plan.Side = below ? 6 : 5;
        }
    if (plan.Other < 0)
        plan.Refusal = problem.empty() ? "Pomieszczenia nie stykają się" : problem;
    return plan;
}

// ---- making it

// A portal view for each stretch of equal floor of a wall run: the sectors
// listed from north to south (sides 3, 4) or west to east (1, 2).
struct Stretch {
    int AnchorX, AnchorZ, Width;
    int8_t Floor, Top; // the anchor's floor and the opening's highest top
};

void AddWallPortals(Room& room, int side, int target, const std::vector<Stretch>& stretches) {
    for (const Stretch& s : stretches) {
        // The view rises from the anchor's floor over the whole opening, in
        // whole sectors (four clicks each).
        const int clicks = std::max(1, s.Floor - s.Top);
        PortalView& view = room.Portals[room.PortalCount++];
        view = PortalView{static_cast<uint8_t>(side),
                          static_cast<uint16_t>(target + 1),
                          s.Width,
                          (clicks + 3) / 4,
                          s.AnchorZ,
                          s.AnchorX};
    }
}

// Opens wall sector `wall` over sector `beyond` of the other room, linked to
// it beside.
void OpenWall(Room& room, int wall, const Room& other, int beyond, int target) {
    LevelSector& sector = room.Grid.Sectors[wall];
    RoomSector& shapes = room.RoomSectors[wall];
    const LevelSector& there = other.Grid.Sectors[beyond];
    const RoomSector& thereShapes = other.RoomSectors[beyond];
    // The sector stands in the other room: its heights and slopes are those
    // of the other room there, so the steps drawn at the doorway meet.
    sector.Floor = there.Floor;
    sector.Ceiling = there.Ceiling;
    sector.FloorDataIndex = there.FloorDataIndex;
    sector.BoxIndex = 0xFFFF;
    sector.RoomBelow = NoRoom;
    sector.RoomAbove = static_cast<uint8_t>(target);
    shapes.FloorShape = thereShapes.FloorShape;
    shapes.CeilingShape = thereShapes.CeilingShape;
    shapes.FloorSlope = thereShapes.FloorSlope;
    shapes.CeilingSlope = thereShapes.CeilingSlope;
    shapes.LinkKind = 2;
}

// The stretches of one room's side of the doorway, in the order of the run.
std::vector<Stretch> Stretches(const Room& room, const std::vector<int>& walls,
                               const std::vector<int8_t>& tops, int side) {
    std::vector<Stretch> out;
    const int nz = room.Grid.SectorsZ;
    for (std::size_t i = 0; i < walls.size(); ++i) {
        const int x = walls[i] / nz + 1, z = walls[i] % nz + 1;
        const int8_t floor = room.Grid.Sectors[walls[i]].Floor;
        if (out.empty() || out.back().Floor != floor) {
            out.push_back({x, z, 0, floor, tops[i]});
        }
        Stretch& s = out.back();
        ++s.Width;
        s.Top = std::min(s.Top, tops[i]);
        // The anchor is the northmost (sides 3, 4) or westmost (1, 2) sector.
        if (side >= 3 && z > s.AnchorZ)
            s.AnchorZ = z;
        if (side <= 2 && x < s.AnchorX)
            s.AnchorX = x;
    }
    return out;
}

void MoveRoomBy(Room& room, ItemsDocument* items, int index, int dx, int dz) {
    if (dx == 0 && dz == 0)
        return;
    const Placed p = PlacedOf(room);
    // The map position of the moved corner sector, exactly on a sector.
    room.MapX = static_cast<int32_t>((p.X + dx) * 10);
    room.MapZ = static_cast<int32_t>(970 - (10 * room.Grid.SectorsZ + 2) - (p.Z + dz) * 10);
    if (items)
        MoveRoomContents(*items, index, int64_t{dx} * 1024, int64_t{dz} * 1024);
}

void MakeWallDoorway(Project& project, ItemsDocument* items, const SectorArea& a,
                     const DoorwayPlan& plan) {
    Room& ra = project.Rooms[plan.Room];
    Room& rb = project.Rooms[plan.Other];
    MoveRoomBy(rb, items, plan.Other, plan.ShiftX, plan.ShiftZ);
    const WallFit fit = FitWall(project, plan.Room, plan.Other, a, plan.Side, 0);
    // Runs from north to south, or west to east, as the portal views extend.
    std::vector<WallPosition> run = fit.Positions;
    if (plan.Side >= 3)
        std::reverse(run.begin(), run.end());
    std::vector<int> wallsA, wallsB;
    std::vector<int8_t> tops;
    const std::vector<LevelSector> aIn = [&] {
        std::vector<LevelSector> v;
        for (const WallPosition& p : run)
            v.push_back(ra.Grid.Sectors[p.AIn]);
        return v;
    }();
    for (std::size_t i = 0; i < run.size(); ++i) {
        const WallPosition& p = run[i];
        tops.push_back(std::max(aIn[i].Ceiling, rb.Grid.Sectors[p.BIn].Ceiling));
        OpenWall(ra, p.A, rb, p.BIn, plan.Other);
        OpenWall(rb, p.B, ra, p.AIn, plan.Room);
        wallsA.push_back(p.A);
        wallsB.push_back(p.B);
    }
    AddWallPortals(ra, plan.Side, plan.Other, Stretches(ra, wallsA, tops, plan.Side));
    AddWallPortals(rb, OppositeSide(plan.Side), plan.Room,
                   Stretches(rb, wallsB, tops, OppositeSide(plan.Side)));
}

void MakeVerticalDoorway(Project& project, const SectorArea& a, const DoorwayPlan& plan) {
    Room& ra = project.Rooms[plan.Room];
    Room& rb = project.Rooms[plan.Other];
    const Placed pa = PlacedOf(ra), pb = PlacedOf(rb);
    const bool below = plan.Side == 6;
    const int bx0 = int(pa.X + a.X0 - 1 - pb.X) + 1, bz0 = int(pa.Z + a.Z0 - 1 - pb.Z) + 1;
    for (int x = a.X0; x <= a.X1; ++x)
        for (int z = a.Z0; z <= a.Z1; ++z) {
            const int sa = RoomSectorIndex(ra, x, z);
            const int sb = RoomSectorIndex(rb, bx0 + x - a.X0, bz0 + z - a.Z0);
            // The surface between the rooms is open: no face on either side.
            (below ? ra.Grid.Sectors[sa].RoomBelow : ra.Grid.Sectors[sa].RoomAbove) =
                static_cast<uint8_t>(plan.Other);
            (below ? rb.Grid.Sectors[sb].RoomAbove : rb.Grid.Sectors[sb].RoomBelow) =
                static_cast<uint8_t>(plan.Room);
            ra.RoomSectors[sa].LinkKind = 1;
            rb.RoomSectors[sb].LinkKind = 1;
            (below ? ra.RoomSectors[sa].FloorTextures
                   : ra.RoomSectors[sa].CeilingTextures)[TexSurface] = -1;
            (below ? rb.RoomSectors[sb].CeilingTextures
                   : rb.RoomSectors[sb].FloorTextures)[TexSurface] = -1;
        }
    // Anchored at the north-west sector, W sectors east and H south.
    const int width = a.X1 - a.X0 + 1, height = a.Z1 - a.Z0 + 1;
    ra.Portals[ra.PortalCount++] = PortalView{static_cast<uint8_t>(plan.Side),
                                              static_cast<uint16_t>(plan.Other + 1),
                                              width,
                                              height,
                                              a.Z1,
                                              a.X0};
    rb.Portals[rb.PortalCount++] = PortalView{static_cast<uint8_t>(OppositeSide(plan.Side)),
                                              static_cast<uint16_t>(plan.Room + 1),
                                              width,
                                              height,
                                              bz0 + height - 1,
                                              bx0};
}

// The number of portal views the doorway adds to room A and to room B.
void PortalsNeeded(const Project& project, const SectorArea& a, const DoorwayPlan& plan, int& forA,
                   int& forB) {
    if (plan.Side >= 5) {
        forA = forB = 1;
        return;
    }
    // Stretches of equal floor: each room's wall takes the other's floor.
    const WallFit fit = FitWall(project, plan.Room, plan.Other, a, plan.Side,
                                std::max(std::abs(plan.ShiftX), std::abs(plan.ShiftZ)));
    forA = forB = 0;
    int8_t lastA = 0, lastB = 0;
    for (std::size_t i = 0; i < fit.Positions.size(); ++i) {
        const int8_t fa = project.Rooms[plan.Other].Grid.Sectors[fit.Positions[i].BIn].Floor;
        const int8_t fb = project.Rooms[plan.Room].Grid.Sectors[fit.Positions[i].AIn].Floor;
        forA += i == 0 || fa != lastA;
        forB += i == 0 || fb != lastB;
        lastA = fa;
        lastB = fb;
    }
}

} // namespace

DoorwayPlan PlanDoorway(const Project& project, int room, const SectorArea& area) {
    DoorwayPlan plan;
    if (room < 0 || room >= project.RoomCount || room >= MaxProjectRooms) {
        plan.Refusal = "Brak pomieszczenia";
        return plan;
    }
    const SectorArea a = Normalised(area);
    const int side = SideOf(PlacedOf(project.Rooms[room]), a, plan.Refusal);
    if (side < 0)
        return plan;
    plan = side == 0 ? PlanVertical(project, room, a) : PlanWall(project, room, a, side);
    if (!plan.Refusal.empty())
        return plan;
    if (AlreadyLinked(project.Rooms[room], a, plan.Other, plan.Side)) {
        plan.Refusal = "Zaznaczone sektory już prowadzą do " + RoomName(plan.Other);
        return plan;
    }
    int forA = 0, forB = 0;
    PortalsNeeded(project, a, plan, forA, forB);
    for (const auto& [r, n] : {std::pair{plan.Room, forA}, std::pair{plan.Other, forB}})
        if (std::clamp(project.Rooms[r].PortalCount, 0, MaxPortalViews) + n > MaxPortalViews) {
            plan.Refusal = "Pomieszczenie " + std::to_string(r + 1) + " ma już " +
                           std::to_string(project.Rooms[r].PortalCount) +
                           " widoków portali, najwięcej jest " + std::to_string(MaxPortalViews);
            return plan;
        }
    return plan;
}

void MakeDoorway(Project& project, ItemsDocument* items, const SectorArea& area,
                 const DoorwayPlan& plan) {
    if (!plan.Refusal.empty() || plan.Other < 0)
        return;
    const SectorArea a = Normalised(area);
    if (plan.Side >= 5)
        MakeVerticalDoorway(project, a, plan);
    else
        MakeWallDoorway(project, items, a, plan);
}

std::string JoinNeighbouringRoom(Project& project, ItemsDocument* items, int room,
                                 const SectorArea& area) {
    const DoorwayPlan plan = PlanDoorway(project, room, area);
    MakeDoorway(project, items, area, plan);
    return plan.Refusal;
}
