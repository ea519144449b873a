/*
 * Turns yaw and pitch angles into camera axes, and from those builds the orbit's eye position, the
 * world-to-clip matrix and the picking ray. CameraAxes is the shared base, so drawing and picking
 * agree on direction and handedness. The matrix and the ray must also use the same field of view.
 * Nothing is kept between calls.
 */
#include "view_camera.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float FieldOfView = 60.0f; // vertical, degrees
constexpr float Near = 32.0f;
constexpr float Far = 400000.0f;

float Radians(float degrees) {
    return degrees * Pi / 180.0f;
}

} // namespace

void CameraAxes(float yaw, float pitch, float forward[3], float right[3], float up[3]) {
    const float cy = std::cos(Radians(yaw)), sy = std::sin(Radians(yaw));
    const float cp = std::cos(Radians(pitch)), sp = std::sin(Radians(pitch));
    // y points down, so looking up is toward -y.
    forward[0] = sy * cp;
    forward[1] = -sp;
    forward[2] = cy * cp;
    // Right has no y part, so the camera never rolls, and it keeps unit length even when looking
    // straight down.
    right[0] = cy;
    right[1] = 0;
    right[2] = -sy;
    // up = right x forward: world up (-y) when level, north when looking down.
    up[0] = right[1] * forward[2] - right[2] * forward[1];
    up[1] = right[2] * forward[0] - right[0] * forward[2];
    up[2] = right[0] * forward[1] - right[1] * forward[0];
}

ViewCamera CameraOfOrbit(const OrbitCamera& orbit) {
    float f[3], r[3], u[3];
    CameraAxes(orbit.Yaw, orbit.Pitch, f, r, u);
    // Forward has unit length, so stepping back along it leaves the eye exactly Distance from the
    // target.
    return ViewCamera{orbit.TargetX - f[0] * orbit.Distance, orbit.TargetY - f[1] * orbit.Distance,
                      orbit.TargetZ - f[2] * orbit.Distance, orbit.Yaw, orbit.Pitch};
}

OrbitCamera OrbitAround(const float min[3], const float max[3]) {
    OrbitCamera orbit;
    orbit.TargetX = (min[0] + max[0]) / 2;
    orbit.TargetY = (min[1] + max[1]) / 2;
    orbit.TargetZ = (min[2] + max[2]) / 2;
    const float dx = max[0] - min[0], dy = max[1] - min[1], dz = max[2] - min[2];
    // The radius is half the box's diagonal; the floor keeps a tiny or empty box from putting the
    // eye on its target. At 1024 the distance comes to about 1951. Yaw and Pitch keep their
    // defaults.
    const float radius = std::max(1024.0f, std::sqrt(dx * dx + dy * dy + dz * dz) / 2);
    orbit.Distance = radius / std::tan(Radians(FieldOfView / 2)) * 1.1f;
    return orbit;
}

Matrix4 ViewProjection(const ViewCamera& camera, float aspect) {
    float f[3], r[3], u[3];
    CameraAxes(camera.Yaw, camera.Pitch, f, r, u);
    const float eye[3] = {camera.X, camera.Y, camera.Z};
    auto dot = [](const float a[3], const float b[3]) {
        return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    };
    // View: rows right, up, -forward (the eye looks down its -z).
    const float view[3][4] = {{r[0], r[1], r[2], -dot(r, eye)},
                              {u[0], u[1], u[2], -dot(u, eye)},
                              {-f[0], -f[1], -f[2], dot(f, eye)}};
    const float t = 1.0f / std::tan(Radians(FieldOfView / 2));
    // Keeps a zero-width picture from dividing by zero.
    const float a = std::max(aspect, 1e-3f);
    const float p00 = t / a, p11 = t;
    const float p22 = (Far + Near) / (Near - Far), p23 = 2 * Far * Near / (Near - Far);
    Matrix4 m{};
    for (int c = 0; c < 4; ++c) {
        m[c * 4 + 0] = p00 * view[0][c];
        m[c * 4 + 1] = p11 * view[1][c];
        // Only the last column takes p23, as the view's unwritten fourth row is 0, 0, 0, 1. After
        // the divide by w, Near lands on -1 and Far on +1.
        m[c * 4 + 2] = p22 * view[2][c] + (c == 3 ? p23 : 0);
        m[c * 4 + 3] = -view[2][c];
    }
    return m;
}

void RayThroughPixel(const ViewCamera& camera, float px, float py, float width, float height,
                     float direction[3]) {
    float f[3], r[3], u[3];
    CameraAxes(camera.Yaw, camera.Pitch, f, r, u);
    const float half = std::tan(Radians(FieldOfView / 2));
    // At 800 x 600, px 400 gives 0 and px 800 about 0.77. The resulting direction is not
    // normalised: its part along forward is 1.
    const float sx = (2 * px / std::max(width, 1.0f) - 1) * half * width / std::max(height, 1.0f);
    const float sy = (1 - 2 * py / std::max(height, 1.0f)) * half;
    for (int k = 0; k < 3; ++k)
        direction[k] = f[k] + r[k] * sx + u[k] * sy;
}

bool ParseCamera(const char* text, ViewCamera& camera) {
    float v[5];
    char tail = 0;
    // A sixth conversion means trailing text, so "1,2,3,4,5x" is refused, and camera stays
    // untouched.
    if (std::sscanf(text, "%f,%f,%f,%f,%f%c", &v[0], &v[1], &v[2], &v[3], &v[4], &tail) != 5)
        return false;
    camera = ViewCamera{v[0], v[1], v[2], v[3], v[4]};
    return true;
}
