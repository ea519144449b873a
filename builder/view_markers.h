#pragma once

// Markers the 3D view draws over the rooms at a size kept on screen: items
// (their models can be a few pixels at room scale), the rooms' lights (which
// have no shape of their own) and cameras, each a line figure around its
// point that never shrinks below a number of pixels however far the view
// is; and the outline of the current room among all rooms shown.

#include "../editor/model/project.h"
#include "room_scene.h"

#include <vector>

enum class MarkerShape {
    Diamond, // two pyramids base to base: items and cameras
    Star,    // three axes and the diagonals of the level plane: lights
};

struct ViewMarker {
    float X = 0, Y = 0, Z = 0; // world units, y pointing down
    MarkerShape Shape = MarkerShape::Diamond;
    float Rgb[3] = {1, 1, 1};
    float Reach = 256; // half the figure's size in world units, at least
};

constexpr float ItemMarkerColour[3] = {0.95f, 0.25f, 0.2f};
constexpr float LightMarkerColour[3] = {1.0f, 0.9f, 0.2f};
constexpr float SelectedMarkerColour[3] = {1.0f, 1.0f, 0.75f};
constexpr float CurrentRoomOutlineColour[3] = {0.2f, 0.9f, 1.0f};

// Half the size in world units that shows `pixels` on screen at a point
// `distance` from the eye, for a view whose world units per pixel grow by
// `perPixelPerDistance` with every unit of distance.
float ReachOnScreen(float distance, float perPixelPerDistance, float pixels);

// Appends each marker's lines, its reach grown where the view is so far that
// it would show fewer than `minPixels` (eye: the camera's point).
void AppendViewMarkers(Scene& scene, const std::vector<ViewMarker>& markers, const float eye[3],
                       float perPixelPerDistance, float minPixels);

// The outline of the room's box: its floor area from the default ceiling to
// the default floor (as the build places it), the wall ring included.
void AppendRoomOutline(Scene& scene, const Room& room, const float (&rgb)[3]);
