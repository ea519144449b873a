#pragma once

// The items document's cameras in the 3D view. A camera has a place and a
// room but no shape and, in the file, no direction (the game turns it
// towards Lara or the item a trigger names), so each is drawn as an outline
// diamond of its own colour around its point, clear of the boxes of items
// without a model. The selected camera is drawn brighter inside the outline
// box of a selected object, as a selected item is.

#include "../editor/model/items_document.h"
#include "../editor/model/project.h"
#include "room_scene.h"

#include <vector>

struct CameraMarker {
    float X = 0, Y = 0, Z = 0; // world units, y pointing down
    int Room = 0;              // 1-based, as PlacedObject::Room
    int Index = -1;            // among the items document's cameras
    bool Selected = false;
};

constexpr float CameraMarkerColour[3] = {1.0f, 0.65f, 0.1f};
constexpr float SelectedCameraColour[3] = {1.0f, 0.95f, 0.6f};

// Every camera of the document, in the room the views show it in (a current's
// target in the room its point lies in: see CameraSlots); `selectedCamera`
// (an index, -1 for none) is marked selected.
std::vector<CameraMarker> CameraMarkersOfDocument(const ItemsDocument& document,
                                                  const Project& project, int selectedCamera = -1);

// The box around a camera's diamond (min, max): what a click must meet.
void CameraMarkerBounds(const CameraMarker& marker, float min[3], float max[3]);

// Appends the markers' lines to the scene.
void AppendCameraMarkers(Scene& scene, const std::vector<CameraMarker>& markers);
