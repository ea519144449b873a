/*
 * Turns view markers and a room's box into coloured lines appended to a scene. AppendViewMarkers
 * measures each marker's distance from the eye, settles its reach and passes that to the diamond
 * or star builder, and both of these emit their segments through AddLine. The marker functions
 * only append, so a second call for the same scene adds a second set of lines.
 */
#include "view_markers.h"

#include "../level/sector_helpers.h"
#include "object_scene.h"

#include <algorithm>
#include <cmath>

namespace {

// One segment is two consecutive entries in Lines, each with its own position and colour, so the
// two pushes must stay together and in pairs.
void AddLine(Scene& scene, const float a[3], const float b[3], const float (&rgb)[3]) {
    scene.Lines.push_back({a[0], a[1], a[2], rgb[0], rgb[1], rgb[2]});
    scene.Lines.push_back({b[0], b[1], b[2], rgb[0], rgb[1], rgb[2]});
}

void AddDiamond(Scene& scene, const ViewMarker& m, float r, const float (&rgb)[3]) {
    // World y points down, so the upper tip is at the smaller y, m.Y - r.
    const float top[3] = {m.X, m.Y - r, m.Z}, bottom[3] = {m.X, m.Y + r, m.Z};
    const float ring[4][3] = {
        {m.X + r, m.Y, m.Z}, {m.X, m.Y, m.Z + r}, {m.X - r, m.Y, m.Z}, {m.X, m.Y, m.Z - r}};
    // Each pass adds one side of the ring and one edge to either tip, 12 segments in all. The
    // modulo closes the ring: corner 3 joins corner 0.
    for (int i = 0; i < 4; ++i) {
        AddLine(scene, ring[i], ring[(i + 1) % 4], rgb);
        AddLine(scene, ring[i], top, rgb);
        AddLine(scene, ring[i], bottom, rgb);
    }
}

// The three axes through the point, and the two diagonals of the level plane.
void AddStar(Scene& scene, const ViewMarker& m, float r, const float (&rgb)[3]) {
    // About r divided by the square root of 2, so that the diagonals end as far from the centre as
    // the axes do: r = 256 gives d = 181, and (181, 181) is about 256 long.
    const float d = r * 0.7071f;
    const float ends[5][2][3] = {
        {{m.X - r, m.Y, m.Z}, {m.X + r, m.Y, m.Z}},
        {{m.X, m.Y - r, m.Z}, {m.X, m.Y + r, m.Z}},
        {{m.X, m.Y, m.Z - r}, {m.X, m.Y, m.Z + r}},
        {{m.X - d, m.Y, m.Z - d}, {m.X + d, m.Y, m.Z + d}},
        {{m.X - d, m.Y, m.Z + d}, {m.X + d, m.Y, m.Z - d}},
    };
    for (const auto& e : ends)
        AddLine(scene, e[0], e[1], rgb);
}

} // namespace

float ReachOnScreen(float distance, float perPixelPerDistance, float pixels) {
    // With distance 10000, 0.002 units per pixel per unit of distance and 12 pixels, the result is
    // 10000 * 0.002 * 12 / 2 = 120. A negative distance counts as zero.
    return std::max(distance, 0.0f) * perPixelPerDistance * pixels / 2;
}

void AppendViewMarkers(Scene& scene, const std::vector<ViewMarker>& markers, const float eye[3],
                       float perPixelPerDistance, float minPixels) {
    for (const ViewMarker& m : markers) {
        const float dx = m.X - eye[0], dy = m.Y - eye[1], dz = m.Z - eye[2];
        const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        // The marker's own Reach is the lower bound: with Reach 256, a computed 120 leaves 256,
        // while a computed 480 far away replaces it.
        const float r = std::max(m.Reach, ReachOnScreen(distance, perPixelPerDistance, minPixels));
        const float(&rgb)[3] = m.Rgb;
        if (m.Shape == MarkerShape::Star)
            AddStar(scene, m, r, rgb);
        else
            AddDiamond(scene, m, r, rgb);
    }
}

void AppendRoomOutline(Scene& scene, const Room& room, const float (&rgb)[3]) {
    const float x = float(RoomWorldX(room)), z = float(RoomWorldZ(room));
    // The ceiling gives the minimum corner because y points down.
    const float min[3] = {x, float(ToGameHeight(room.DefaultCeiling)) * 256, z};
    // A sector is 1024 world units wide, so a grid of 10 sectors spans 10240 from the room's
    // origin.
    const float max[3] = {x + float(room.Grid.SectorsX) * 1024,
                          float(ToGameHeight(room.DefaultFloor)) * 256,
                          z + float(room.Grid.SectorsZ) * 1024};
    AppendOutlineBox(scene, min, max, rgb);
}
