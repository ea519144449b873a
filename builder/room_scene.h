#pragma once

// What the editor's 3D view draws: the faces that the build generates for a
// room (the room geometry generator's own output, welded and lit exactly as it
// goes into the level), placed in the world, textured from the base level,
// shaded by their vertex lights, plus the portals as outlines and the player's
// start position as a marker. Plain triangles and line segments in world units
// (x east, y down, z north), ready to hand to any renderer.

#include "../editor/model/project.h"
#include "../level/object_textures.h"

#include <cstdint>
#include <string>
#include <vector>

struct SceneVertex {
    float X, Y, Z;
    // Atlas position: the base level's pages stacked top to bottom in one
    // 256-texel-wide picture, as fractions of its width and height.
    float U, V;
    float Shade;   // 1 shows the texel as it is, 0 black, up to 2 brighter
    float R, G, B; // the colour of an untextured face; 1, 1, 1 when textured
    float Textured; // 1 or 0
};

struct SceneLinePoint {
    float X, Y, Z;
    float R, G, B;
};

// One room's part of the scene.
struct RoomMesh {
    std::vector<SceneVertex> Triangles;   // three vertices each
    std::vector<SceneLinePoint> Lines;    // two points each
    std::string Error; // why the room could not be generated; empty if it was
};

struct Scene {
    std::vector<SceneVertex> Triangles;
    std::vector<SceneLinePoint> Lines;
};

// How faces are shaded. Editor light: each face also by the way it faces, as
// a light from above, the south and the west would show it, so walls, floors,
// ceilings and slopes stand apart even where their textures and vertex lights
// are alike. Game light: the vertex lights alone, as the game draws them.
enum class SceneLight { Editor, Game };

// Light as the game reads it: 0 brightest, 8192 black, 4096 the texture as
// painted (the editor's light 16).
float ShadeOfLight(int16_t light);

// The room as the build would generate it: its faces (textured through
// `textures`, which may hold no pages: faces are then coloured by texture
// number), its portals, and the start marker when `startRoom` is set.
// `roomNumber` is 1-based. A room that does not fit the level's limits
// gives no faces and says why in Error.
RoomMesh MeshOfRoom(const Room& room, int roomNumber, const BaseTextures& textures, bool startRoom,
                    SceneLight light = SceneLight::Editor);

// Appends a room's faces and lines to the scene.
void AppendRoomMesh(Scene& scene, const RoomMesh& mesh);

// The project's rooms: room `roomNumber` (1-based) alone, or all of them for
// 0, as the level starts (flip partners left out). The start marker stands
// in the current room. The errors of rooms that
// could not be generated are appended to `errors`, one a line.
Scene SceneOfProject(const Project& project, int roomNumber, const BaseTextures& textures,
                     std::string* errors = nullptr, SceneLight light = SceneLight::Editor);

// The editor light's factor for a face whose front has the normal (nx, ny,
// nz) in world axes (need not be unit length): 1 for a floor seen from
// above, down to 0.4 for a ceiling seen from below; every wall direction
// gets a value of its own.
float FacingLight(float nx, float ny, float nz);

// Where the build puts the player in its start room, in world units.
struct StartPosition {
    float X, Y, Z;
};
StartPosition StartOfRoom(const Room& room);

// The scene's extent; false when it has nothing in it.
bool SceneBounds(const Scene& scene, float min[3], float max[3]);
