#pragma once

// What lies under the mouse in the 3D view: the floor a ray from the camera
// meets first among the rooms' faces as they are drawn (only faces turned
// towards the camera count, as the view culls the others), and the placed
// object whose drawn box the ray meets first. No Qt: the view hands in its
// ray, the editor's edits take the answer.

#include "../editor/model/project.h"
#include "camera_markers.h"
#include "object_scene.h"
#include "room_scene.h"

#include <cstdint>
#include <optional>
#include <vector>

// The face a ray meets first, at origin + T * direction.
struct FaceHit {
    float T = 0;
    float X = 0, Y = 0, Z = 0;
    float Normal[3] = {0, 0, 0}; // the front's normal, not unit length
};

// The nearest face of `triangles` (three vertices each) whose front the ray
// sees; none when it meets no such face.
std::optional<FaceHit> FirstFaceUnderRay(const std::vector<SceneVertex>& triangles,
                                         const float origin[3], const float direction[3]);

// A point on a room's floor.
struct FloorPick {
    int Slot = -1;                // the room, 0-based
    int SectorX = 0, SectorZ = 0; // its sector, 1-based
    int64_t X = 0, Z = 0;         // world units
    float Y = 0;                  // where the ray met the face
};

// The floor the ray meets first among the faces of `rooms` (the scene of the
// shown rooms). None when the first face it meets is a wall or a ceiling, or
// when the point lies in none of the project's rooms. Where rooms share the
// point (one above another), the room whose floor lies at the face wins,
// `preferredSlot` first.
std::optional<FloorPick> FloorUnderRay(const Project& project, const Scene& rooms,
                                       const float origin[3], const float direction[3],
                                       int preferredSlot);

// The index in `objects` of the object whose box (as drawn, see
// PlacedObjectBounds) the ray enters first; -1 for none. `enter`, when
// given, gets how far along the ray it enters it.
int ObjectUnderRay(const std::vector<PlacedObject>& objects, const BaseObjects& base,
                   const float origin[3], const float direction[3], float* enter = nullptr);

// The index in `cameras` of the camera whose box (CameraMarkerBounds) the ray
// enters first, walls or not; -1 for none. `enter` as for ObjectUnderRay.
int CameraMarkerUnderRay(const std::vector<CameraMarker>& cameras, const float origin[3],
                         const float direction[3], float* enter = nullptr);

// The index in `objects` of the item (a static is none: it neither answers
// nor hides) whose box the ray enters first, unless a face of `rooms` the ray
// sees lies nearer: an item the view hides behind a wall or floor is not
// taken. -1 for none.
int ItemUnderRay(const std::vector<PlacedObject>& objects, const BaseObjects& base,
                 const Scene& rooms, const float origin[3], const float direction[3]);

// What a trigger's field waits for a click to name.
enum class PickTarget { Item, Camera };

// The items document's index of the item, or of the camera, the click names:
// taken as ItemUnderRay takes an item, the nearest along the ray unless a
// face of `rooms` the ray sees lies nearer. What is not wanted neither
// answers nor hides: waiting for an item the ray passes through cameras, and
// waiting for a camera through items. -1 for none.
int PickUnderRay(PickTarget target, const std::vector<PlacedObject>& objects,
                 const std::vector<CameraMarker>& cameras, const BaseObjects& base,
                 const Scene& rooms, const float origin[3], const float direction[3]);

// Where the ray meets the level plane at height y; none when it runs
// parallel to it or away from it.
std::optional<FloorPick> PointOnPlane(float y, const float origin[3], const float direction[3]);
