/*
 * Answers what a ray from the view points at: a face, a floor sector, an item or a camera.
 * FirstFaceUnderRay searches the rooms' triangles and RayEntersBox tests the bounds of objects and
 * camera markers. Both measure distance as a multiple of `direction`, which need not be unit
 * length, so UnlessHidden can compare a face with a box as long as both searches got the same ray.
 * FloorUnderRay goes on from the face to the room and sector under it. Nothing is kept between
 * calls.
 */
#include "scene_pick.h"

#include "item_placement.h"

#include "../editor/model/items_rooms.h"

#include <cmath>
#include <limits>

namespace {

template <typename T> double Dot(const T a[3], const T b[3]) {
    return double(a[0]) * b[0] + double(a[1]) * b[1] + double(a[2]) * b[2];
}

// `out` must be a different array from `a` and `b`: it is written while they are still being read.
template <typename T> void Cross(const T a[3], const T b[3], T out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

// Where the ray meets the triangle, as a ray parameter; negative for a miss.
// In doubles: world coordinates run to tens of thousands, and their products
// in floats would miss by whole units.
double RayTriangle(const SceneVertex* c, const float origin[3], const float direction[3]) {
    const double d[3] = {direction[0], direction[1], direction[2]};
    const double e1[3] = {double(c[1].X) - c[0].X, double(c[1].Y) - c[0].Y,
                          double(c[1].Z) - c[0].Z};
    const double e2[3] = {double(c[2].X) - c[0].X, double(c[2].Y) - c[0].Y,
                          double(c[2].Z) - c[0].Z};
    double p[3];
    // Solves origin + t * d = c0 + u * e1 + v * e2 by Cramer's rule, with `det` as the common
    // divisor.
    Cross(d, e2, p);
    const double det = Dot(e1, p);
    // The ray runs along the triangle's plane, or the triangle has no area; dividing by `det`
    // would give no usable number.
    if (std::fabs(det) < 1e-12)
        return -1;
    const double s[3] = {double(origin[0]) - c[0].X, double(origin[1]) - c[0].Y,
                         double(origin[2]) - c[0].Z};
    const double u = Dot(s, p) / det;
    if (u < 0 || u > 1)
        return -1;
    double q[3];
    Cross(s, e1, q);
    const double v = Dot(d, q) / det;
    // u and v are the weights of corners 1 and 2, so the point is inside while both are at least 0
    // and their sum is at most 1.
    if (v < 0 || u + v > 1)
        return -1;
    // This is negative too for a triangle behind the origin, so callers need one test for both.
    return Dot(e2, q) / det;
}

// The front of a room face: its corners run clockwise seen from the front in
// axes where y points down, so the front is (c2 - c0) x (c1 - c0).
void FrontNormal(const SceneVertex* c, float n[3]) {
    const float a[3] = {c[1].X - c[0].X, c[1].Y - c[0].Y, c[1].Z - c[0].Z};
    const float b[3] = {c[2].X - c[0].X, c[2].Y - c[0].Y, c[2].Z - c[0].Z};
    Cross(b, a, n);
}

// A floor faces up (y points down), steep slopes included; walls do not.
bool IsFloor(const float n[3]) {
    // True when the normal is within 60 degrees of straight up (cosine 0.5). Normal (1, -1, 0)
    // passes, as 1 >= 0.71; (3, -1, 0) does not, as 1 < 1.58. Scaling by the length spares
    // normalising, and a triangle without area is no floor.
    const float length = std::sqrt(Dot(n, n));
    return length > 0 && -n[1] >= 0.5f * length;
}

// The far edges are left out, so a point on the line between two adjoining rooms belongs to just
// one of them.
bool Holds(const Room& room, int64_t x, int64_t z) {
    const RoomArea a = AreaOfRoom(room);
    return x >= a.X0 && x < a.X1 && z >= a.Z0 && z < a.Z1;
}

// The room holding the point whose floor there lies nearest the face: rooms
// above one another share their plan.
int RoomOfFloorPoint(const Project& project, int64_t x, int64_t z, float y, int preferred) {
    int best = -1;
    float nearest = std::numeric_limits<float>::infinity();
    const int count = std::min<int>(project.RoomCount, MaxProjectRooms);
    const auto consider = [&](int slot) {
        if (slot < 0 || slot >= count || !Holds(project.Rooms[slot], x, z))
            return;
        const float gap = std::fabs(float(RoomFloorY(project.Rooms[slot], x, z)) - y);
        if (gap < nearest) {
            nearest = gap;
            best = slot;
        }
    };
    // Going first wins `preferred` ties only, since a later room must be strictly nearer; a room
    // whose floor is closer to the face still beats it. A slot out of range, such as -1, is passed
    // over.
    consider(preferred);
    for (int slot = 0; slot < count; ++slot)
        consider(slot);
    return best;
}

// Narrows the stretch near..far of the ray to what lies between the box's two planes on each axis.
// As `near` starts at 0, a box behind the origin is missed and one around the origin is entered at
// 0. `enter` is set only on a hit.
bool RayEntersBox(const float min[3], const float max[3], const float origin[3],
                  const float direction[3], float& enter) {
    float near = 0, far = std::numeric_limits<float>::infinity();
    for (int k = 0; k < 3; ++k) {
        // The ray does not move along this axis, so it stays between the planes or outside them
        // for good; dividing is avoided.
        if (std::fabs(direction[k]) < 1e-12f) {
            if (origin[k] < min[k] || origin[k] > max[k])
                return false;
            continue;
        }
        float t0 = (min[k] - origin[k]) / direction[k], t1 = (max[k] - origin[k]) / direction[k];
        // A negative direction meets the far plane first: with min 2, max 5, origin 10 and
        // direction -1, t0 is 8 and t1 is 5.
        if (t0 > t1)
            std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far)
            return false;
    }
    enter = near;
    return true;
}

} // namespace

std::optional<FaceHit> FirstFaceUnderRay(const std::vector<SceneVertex>& triangles,
                                         const float origin[3], const float direction[3]) {
    std::optional<FaceHit> best;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const SceneVertex* c = &triangles[i];
        float n[3];
        FrontNormal(c, n);
        // Zero means edge-on, or a triangle without area, and is skipped as well.
        if (Dot(n, direction) >= 0)
            continue; // seen from behind: the view culls it
        const double t = RayTriangle(c, origin, direction);
        if (t <= 0 || (best && t >= best->T))
            continue;
        FaceHit hit;
        hit.T = float(t);
        hit.X = float(origin[0] + t * direction[0]);
        hit.Y = float(origin[1] + t * direction[1]);
        hit.Z = float(origin[2] + t * direction[2]);
        for (int k = 0; k < 3; ++k)
            hit.Normal[k] = n[k];
        best = hit;
    }
    return best;
}

std::optional<FloorPick> FloorUnderRay(const Project& project, const Scene& rooms,
                                       const float origin[3], const float direction[3],
                                       int preferredSlot) {
    const std::optional<FaceHit> hit = FirstFaceUnderRay(rooms.Triangles, origin, direction);
    // The first face decides: a floor behind a wall is not looked for.
    if (!hit || !IsFloor(hit->Normal))
        return std::nullopt;
    FloorPick pick;
    // Rounds down rather than toward zero, so -0.5 falls in unit -1 and not in unit 0.
    pick.X = static_cast<int64_t>(std::floor(hit->X));
    pick.Z = static_cast<int64_t>(std::floor(hit->Z));
    pick.Y = hit->Y;
    pick.Slot = RoomOfFloorPoint(project, pick.X, pick.Z, hit->Y, preferredSlot);
    if (pick.Slot < 0)
        return std::nullopt;
    const RoomArea area = AreaOfRoom(project.Rooms[pick.Slot]);
    // Holds has made sure the difference is not negative, so the division rounds down. With X0
    // 2048 and X 5000, 2952 / 1024 is 2, which is sector 3.
    pick.SectorX = int((pick.X - area.X0) / 1024) + 1;
    pick.SectorZ = int((pick.Z - area.Z0) / 1024) + 1;
    return pick;
}

namespace {

// The nearest box the ray enters among `objects` (items only when asked),
// with where it enters it.
int NearestBox(const std::vector<PlacedObject>& objects, const BaseObjects& base,
               const float origin[3], const float direction[3], bool itemsOnly, float& nearest) {
    int best = -1;
    nearest = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // PickUnderRay hands Index on to its caller, where a negative number means no pick.
        if (itemsOnly && (objects[i].Kind == ObjectKind::Static || objects[i].Index < 0))
            continue;
        float min[3], max[3], enter = 0;
        PlacedObjectBounds(objects[i], base, min, max);
        if (RayEntersBox(min, max, origin, direction, enter) && enter < nearest) {
            nearest = enter;
            best = int(i);
        }
    }
    return best;
}

} // namespace

int ObjectUnderRay(const std::vector<PlacedObject>& objects, const BaseObjects& base,
                   const float origin[3], const float direction[3], float* enter) {
    float nearest = 0;
    const int hit = NearestBox(objects, base, origin, direction, false, nearest);
    // After a miss this is infinity, so it still compares as farther than any hit.
    if (enter)
        *enter = nearest;
    return hit;
}

int CameraMarkerUnderRay(const std::vector<CameraMarker>& cameras, const float origin[3],
                         const float direction[3], float* enter) {
    int best = -1;
    float nearest = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        float min[3], max[3], at = 0;
        CameraMarkerBounds(cameras[i], min, max);
        if (RayEntersBox(min, max, origin, direction, at) && at < nearest) {
            nearest = at;
            best = int(i);
        }
    }
    if (enter)
        *enter = nearest;
    return best;
}

namespace {

// `hit` unless a face the ray sees lies before `enter`: the view hides it.
int UnlessHidden(int hit, float enter, const Scene& rooms, const float origin[3],
                 const float direction[3]) {
    if (hit < 0)
        return -1;
    const std::optional<FaceHit> face = FirstFaceUnderRay(rooms.Triangles, origin, direction);
    // Testing the nearest box is enough: a face that hides it lies before the boxes behind it too.
    // With the box entered at 0.5, a face at 0.8 leaves the hit and one at 0.4 turns it into -1.
    return face && face->T < enter ? -1 : hit;
}

} // namespace

int ItemUnderRay(const std::vector<PlacedObject>& objects, const BaseObjects& base,
                 const Scene& rooms, const float origin[3], const float direction[3]) {
    float enter = 0;
    const int hit = NearestBox(objects, base, origin, direction, true, enter);
    return UnlessHidden(hit, enter, rooms, origin, direction);
}

int PickUnderRay(PickTarget target, const std::vector<PlacedObject>& objects,
                 const std::vector<CameraMarker>& cameras, const BaseObjects& base,
                 const Scene& rooms, const float origin[3], const float direction[3]) {
    if (target == PickTarget::Item) {
        const int hit = ItemUnderRay(objects, base, rooms, origin, direction);
        // `hit` is a position in `objects`, while the caller gets the Index stored there.
        return hit < 0 ? -1 : objects[std::size_t(hit)].Index;
    }
    float enter = 0;
    const int nearest = CameraMarkerUnderRay(cameras, origin, direction, &enter);
    const int hit = UnlessHidden(nearest, enter, rooms, origin, direction);
    return hit < 0 ? -1 : cameras[std::size_t(hit)].Index;
}

std::optional<FloorPick> PointOnPlane(float y, const float origin[3], const float direction[3]) {
    if (std::fabs(direction[1]) < 1e-9f)
        return std::nullopt;
    const float t = (y - origin[1]) / direction[1];
    // The plane lies behind the origin or passes through it.
    if (t <= 0)
        return std::nullopt;
    // No room is looked up, so Slot stays -1 and the sector numbers stay 0.
    FloorPick pick;
    pick.X = static_cast<int64_t>(std::floor(origin[0] + t * direction[0]));
    pick.Z = static_cast<int64_t>(std::floor(origin[2] + t * direction[2]));
    pick.Y = y;
    return pick;
}
