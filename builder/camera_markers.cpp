#include "camera_markers.h"

#include "../editor/model/items_rooms.h"
#include "object_scene.h"


namespace {

// Half the diamond's reach along each axis: half a sector across, as tall as
// the box of an item without a model, to be seen and clicked at room scale.
constexpr float CameraReach = 256.0f;

void AddLine(Scene& scene, const float a[3], const float b[3], const float (&rgb)[3]) {
    scene.Lines.push_back({a[0], a[1], a[2], rgb[0], rgb[1], rgb[2]});
    scene.Lines.push_back({b[0], b[1], b[2], rgb[0], rgb[1], rgb[2]});
}

// Two pyramids base to base: the four points around the middle joined in a
// ring, each joined to the point above and the point below.
void AddDiamond(Scene& scene, const CameraMarker& m, const float (&rgb)[3]) {
    const float r = CameraReach;
    const float top[3] = {m.X, m.Y - r, m.Z}, bottom[3] = {m.X, m.Y + r, m.Z};
    const float ring[4][3] = {
        {m.X + r, m.Y, m.Z}, {m.X, m.Y, m.Z + r}, {m.X - r, m.Y, m.Z}, {m.X, m.Y, m.Z - r}};
    for (int i = 0; i < 4; ++i) {
        AddLine(scene, ring[i], ring[(i + 1) % 4], rgb);
        AddLine(scene, ring[i], top, rgb);
        AddLine(scene, ring[i], bottom, rgb);
    }
}

} // namespace

std::vector<CameraMarker> CameraMarkersOfDocument(const ItemsDocument& document,
                                                  const Project& project, int selectedCamera) {
    const std::vector<int> slots = CameraSlots(document, project);
    std::vector<CameraMarker> markers;
    markers.reserve(document.Cameras.size());
    for (std::size_t i = 0; i < document.Cameras.size(); ++i) {
        const LevelCamera& camera = document.Cameras[i];
        CameraMarker m;
        m.X = float(camera.X), m.Y = float(camera.Y), m.Z = float(camera.Z);
        m.Room = slots[i] + 1;
        m.Index = int(i);
        m.Selected = int(i) == selectedCamera;
        markers.push_back(m);
    }
    return markers;
}

void CameraMarkerBounds(const CameraMarker& m, float min[3], float max[3]) {
    const float at[3] = {m.X, m.Y, m.Z};
    for (int k = 0; k < 3; ++k) {
        min[k] = at[k] - CameraReach;
        max[k] = at[k] + CameraReach;
    }
}

void AppendCameraMarkers(Scene& scene, const std::vector<CameraMarker>& markers) {
    for (const CameraMarker& m : markers) {
        AddDiamond(scene, m, m.Selected ? SelectedCameraColour : CameraMarkerColour);
        if (m.Selected) {
            float min[3], max[3];
            CameraMarkerBounds(m, min, max);
            AppendOutlineBox(scene, min, max, SelectedObjectColour);
        }
    }
}
