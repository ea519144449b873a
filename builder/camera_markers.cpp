#include "camera_markers.h"

#include "../editor/model/items_rooms.h"
#include "object_scene.h"
#include "view_markers.h"


namespace {

// Half the diamond's reach along each axis: half a sector across, as tall as
// the box of an item without a model, to be seen and clicked at room scale.
constexpr float CameraReach = 256.0f;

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
        AppendDiamond(scene, m.X, m.Y, m.Z, CameraReach,
                      m.Selected ? SelectedCameraColour : CameraMarkerColour);
        if (m.Selected) {
            float min[3], max[3];
            CameraMarkerBounds(m, min, max);
            AppendOutlineBox(scene, min, max, SelectedObjectColour);
        }
    }
}
