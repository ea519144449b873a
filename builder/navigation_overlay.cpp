/*
 * Turns a navigation plan into coloured, pickable floor rectangles for the 3D view. A project is
 * first placed in a temporary level image, from which a plan is made; the plan's boxes, links and
 * zones then become an overlay. Drawing and picking both take that overlay and share one lifted
 * floor height, so a ray hits a box where it is drawn. Overlap entries are indices into the
 * overlay's box list, so the two lists must keep the same order and length.
 */
#include "navigation_overlay.h"

#include "build_driver.h"
#include "floor_dat.h"
#include "floor_data.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

NavigationOverlay OverlayOfPlan(const NavPlan& plan) {
    NavigationOverlay overlay;
    const std::size_t n = plan.Boxes.size();
    overlay.Overlaps.resize(n);
    for (const auto& [a, b] : plan.Links) {
        // A link is stored once as a pair, so it is entered under both boxes; otherwise selecting
        // one of them would miss the other.
        overlay.Overlaps[a].push_back(b);
        overlay.Overlaps[b].push_back(a);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const NavBox& box = plan.Boxes[i];
        OverlayBox o{float(box.X0) * 1024, float(box.Z0) * 1024, float(box.X1) * 1024,
                     float(box.Z1) * 1024, float(box.TrueFloor), 0, 0, 0, 0};
        // Zone arrays lie end to end, one entry per box, so index i falls in the first array. A
        // plan without zones gives every box zone 0 and one colour.
        o.Zone = i < plan.Zones.size() ? plan.Zones[i] : 0; // ground zone 1 comes first
        ZoneColour(o.Zone, o.R, o.G, o.B);
        overlay.Boxes.push_back(o);
        std::sort(overlay.Overlaps[i].begin(), overlay.Overlaps[i].end());
    }
    return overlay;
}

namespace {

// The doors and pushable blocks among the items, in the image's item table
// of its version, as the build's merge of the items file leaves them there.
void PlaceNavigationItems(LevelImage& image, const std::vector<PlacedItem>& items) {
    const bool tr2 = UsesTr2Form(image.LevelVersion);
    for (const PlacedItem& item : items) {
        if (!ShapesNavigation(image.LevelVersion, item.Type))
            continue;
        const ItemTr2 placed{item.Type, item.Room, item.X, item.Y, item.Z, item.Angle,
                             item.Intensity1, item.Intensity2, item.Flags};
        if (tr2)
            image.ItemsTr2.push_back(placed);
        else
            image.ItemsTr1.push_back(ToItemTr1(placed));
    }
    // Only the table of the image's version is filled, so the count must come from that same
    // table.
    image.ItemCount = int32_t(tr2 ? image.ItemsTr2.size() : image.ItemsTr1.size());
}

} // namespace

NavigationOverlay OverlayOfProject(const Project& project, const std::string& floorDatPath,
                                   std::string* error) {
    return OverlayOfProject(project, floorDatPath, {}, LevelVersionTr1, error);
}

NavigationOverlay OverlayOfProject(const Project& project, const std::string& floorDatPath,
                                   const std::vector<PlacedItem>& items, int32_t levelVersion,
                                   std::string* error) {
    try {
        auto image = NewLevelImage();
        // Planning keeps boxes in sectors and world units whatever the
        // version: the version only names the door types and the zone arrays.
        image->LevelVersion = levelVersion;
        image->RoomCount = project.RoomCount;
        image->Rooms.resize(project.RoomCount);
        // Rooms are numbered from 1 here, while the project's vector starts at 0.
        for (int r = 1; r <= project.RoomCount; ++r)
            PlaceRoom(*image, project.Rooms[r - 1], r);
        ReadFloorDataFile(*image, floorDatPath);
        // The check sees the floor data as read from the file, before the later steps are handed
        // the image.
        RefuseAlteredFloorDat(image->FloorData.data(), std::size_t(image->FloorDataCount),
                              floorDatPath);
        AppendSidePortals(*image, project);
        PlaceNavigationItems(*image, items);
        return OverlayOfPlan(PlanNavigation(*image));
    } catch (const std::exception& e) {
        if (error)
            *error = e.what();
        // A failure in any step above ends here with an empty overlay. On success `error` is left
        // untouched, so callers should clear it beforehand.
        return {};
    }
}

void ZoneColour(uint16_t zone, float& r, float& g, float& b) {
    // Hues a golden angle apart, bright and half saturated.
    const float hue = std::fmod(float(zone) * 137.508f + 200.0f, 360.0f) / 60.0f;
    const float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
    const float rgb[6][3] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
    const float* c = rgb[int(hue) % 6];
    r = 0.35f + 0.65f * c[0];
    g = 0.35f + 0.65f * c[1];
    b = 0.35f + 0.65f * c[2];
}

namespace {

// Floors and outlines stand this far above the box's floor, so the room's
// own floor does not hide them.
constexpr float Lift = 24.0f;

void Outline(Scene& scene, const OverlayBox& box, float r, float g, float b) {
    // Y grows downwards, so subtracting raises the outline.
    const float y = box.Y - Lift;
    // The corners go round the rectangle, so each one and its successor bound an edge, and the
    // modulo closes the loop.
    const float corners[4][2] = {{box.X0, box.Z0}, {box.X1, box.Z0}, {box.X1, box.Z1}, {box.X0, box.Z1}};
    for (int k = 0; k < 4; ++k) {
        const float* p = corners[k];
        const float* q = corners[(k + 1) % 4];
        scene.Lines.push_back(SceneLinePoint{p[0], y, p[1], r, g, b});
        scene.Lines.push_back(SceneLinePoint{q[0], y, q[1], r, g, b});
    }
}

} // namespace

Scene OverlayScene(const NavigationOverlay& overlay, int selected) {
    Scene scene;
    for (const OverlayBox& box : overlay.Boxes) {
        const float y = box.Y - Lift;
        auto corner = [&](float x, float z) {
            return SceneVertex{x, y, z, 0, 0, 1, box.R, box.G, box.B, 0};
        };
        const SceneVertex a = corner(box.X0, box.Z0), b = corner(box.X1, box.Z0),
                          c = corner(box.X1, box.Z1), d = corner(box.X0, box.Z1);
        for (const SceneVertex& v : {a, b, c, a, c, d})
            scene.Triangles.push_back(v);
        Outline(scene, box, box.R * 0.6f, box.G * 0.6f, box.B * 0.6f);
    }
    // The range test covers both -1 and an index left from a larger overlay.
    if (selected >= 0 && std::size_t(selected) < overlay.Boxes.size()) {
        Outline(scene, overlay.Boxes[selected], 1, 1, 1);
        for (int32_t n : overlay.Overlaps[selected])
            Outline(scene, overlay.Boxes[n], 1, 1, 1);
    }
    return scene;
}

// Intersects the ray with each box's level floor plane and keeps the smallest distance that lands
// inside the rectangle. From height -1000 straight down with direction 1, a floor at 0 is met at t
// = 976.
int BoxUnderRay(const NavigationOverlay& overlay, const float origin[3], const float direction[3]) {
    int best = -1;
    float nearest = INFINITY;
    for (std::size_t i = 0; i < overlay.Boxes.size(); ++i) {
        const OverlayBox& box = overlay.Boxes[i];
        // A nearly level ray would divide by almost zero.
        if (std::fabs(direction[1]) < 1e-6f)
            continue;
        const float t = (box.Y - Lift - origin[1]) / direction[1];
        // Drops planes behind the origin and those no nearer than the best hit, so on a tie, as on
        // an edge shared at one height, the earlier box wins.
        if (t <= 0 || t >= nearest)
            continue;
        const float x = origin[0] + t * direction[0], z = origin[2] + t * direction[2];
        if (x >= box.X0 && x <= box.X1 && z >= box.Z0 && z <= box.Z1) {
            nearest = t;
            best = int(i);
        }
    }
    return best;
}
