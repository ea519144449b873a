#pragma once

// The 3D view's camera, in the level's world units (x east, y down, z north).
// Yaw 0 looks north and 90 east; pitch 0 looks level, -90 straight down.
// Matrices are column-major 4 x 4, as OpenGL takes them.

#include <array>

using Matrix4 = std::array<float, 16>;

struct ViewCamera {
    float X = 0, Y = 0, Z = 0;
    float Yaw = 0, Pitch = 0; // degrees
};

// The camera circling a point: what the mouse turns, drags and zooms.
struct OrbitCamera {
    float TargetX = 0, TargetY = 0, TargetZ = 0;
    float Distance = 8000;
    float Yaw = 30, Pitch = -40;
};

// Unit vectors of the camera: where it looks, its right and its up.
void CameraAxes(float yaw, float pitch, float forward[3], float right[3], float up[3]);

// The camera of an orbit: on the far side of the target from where it looks.
ViewCamera CameraOfOrbit(const OrbitCamera& orbit);

// An orbit that shows the whole box from the south-west, above.
OrbitCamera OrbitAround(const float min[3], const float max[3]);

// World to clip space for a picture of the aspect ratio width / height.
Matrix4 ViewProjection(const ViewCamera& camera, float aspect);

// The direction of the ray from the camera through pixel (px, py) of a
// picture width x height pixels (y down), as ViewProjection draws it.
void RayThroughPixel(const ViewCamera& camera, float px, float py, float width, float height,
                     float direction[3]);

// Parses "x,y,z,yaw,pitch"; false when it is not five numbers.
bool ParseCamera(const char* text, ViewCamera& camera);
