#include "room_scene.h"

#include "build_driver.h"
#include "room_geometry.h"

#include "../editor/model/room_operations.h"
#include "../level/io_error.h"
#include "../level/room_flags.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <memory>

namespace {

constexpr float PortalColour[3] = {1.0f, 0.85f, 0.1f};
constexpr float StartColour[3] = {0.1f, 1.0f, 0.2f};

// A face without a texture to show gets a grey-blue of its texture number, so
// neighbouring numbers still look different.
void NumberColour(int texture, float rgb[3]) {
    const unsigned h = static_cast<unsigned>(texture) * 2654435761u;
    rgb[0] = 0.35f + 0.3f * ((h >> 8) & 0xFF) / 255.0f;
    rgb[1] = 0.35f + 0.3f * ((h >> 16) & 0xFF) / 255.0f;
    rgb[2] = 0.45f + 0.3f * ((h >> 24) & 0xFF) / 255.0f;
}

struct FaceTexture {
    const ObjectTextureRecord* Record = nullptr;
    float Rgb[3] = {1, 1, 1};
};

FaceTexture TextureOfFace(const BaseTextures& textures, uint16_t texture) {
    FaceTexture face;
    // The high bit is the game's double-sided flag, not part of the number.
    const std::size_t index = texture & 0x7FFF;
    if (index < textures.Textures.size() && textures.Textures[index].Page < textures.Pages.size())
        face.Record = &textures.Textures[index];
    else
        NumberColour(texture & 0x7FFF, face.Rgb);
    return face;
}

SceneVertex MakeVertex(const LevelRoom& level, uint16_t index, const FaceTexture& face,
                       int corner, std::size_t pageCount) {
    SceneVertex out{};
    const std::size_t count =
        std::min<std::size_t>(level.VertexCount, std::size(level.VerticesTr1));
    const VertexTr1 v = index < count ? level.VerticesTr1[index] : VertexTr1{};
    out.X = static_cast<float>(level.X + v.X);
    out.Y = static_cast<float>(v.Y);
    out.Z = static_cast<float>(level.Z + v.Z);
    out.Shade = ShadeOfLight(v.Light);
    out.R = face.Rgb[0];
    out.G = face.Rgb[1];
    out.B = face.Rgb[2];
    if (face.Record) {
        const TextureCorner& c = face.Record->Corners[corner];
        out.U = c.U / TexturePageSide;
        out.V = (face.Record->Page * TexturePageSide + c.V) /
                static_cast<float>(pageCount * TexturePageSide);
        out.Textured = 1;
    }
    return out;
}

void AddLine(std::vector<SceneLinePoint>& lines, float x0, float y0, float z0, float x1, float y1,
             float z1, const float (&rgb)[3]) {
    lines.push_back({x0, y0, z0, rgb[0], rgb[1], rgb[2]});
    lines.push_back({x1, y1, z1, rgb[0], rgb[1], rgb[2]});
}

// The normal of a face's front: the game's faces run clockwise seen from the
// front, in axes where y points down, so the front is (c2 - c0) x (c1 - c0).
void FrontNormal(const SceneVertex* corners, float n[3]) {
    const float ax = corners[1].X - corners[0].X, ay = corners[1].Y - corners[0].Y,
                az = corners[1].Z - corners[0].Z;
    const float bx = corners[2].X - corners[0].X, by = corners[2].Y - corners[0].Y,
                bz = corners[2].Z - corners[0].Z;
    n[0] = by * az - bz * ay;
    n[1] = bz * ax - bx * az;
    n[2] = bx * ay - by * ax;
}

// Editor light: every corner of the face (count corners from `corners`)
// darkened by the way the face looks.
void ShadeByFacingLight(SceneVertex* corners, int count) {
    float n[3];
    FrontNormal(corners, n);
    const float factor = FacingLight(n[0], n[1], n[2]);
    for (int i = 0; i < count; ++i)
        corners[i].Shade *= factor;
}

// Game light: untextured faces all of one colour would melt into one another,
// so their colour is drawn darker by the way they face.
void ShadeByFacing(SceneVertex* corners) {
    float n[3];
    FrontNormal(corners, n);
    const float nx = std::abs(n[0]), ny = std::abs(n[1]), nz = std::abs(n[2]);
    const float factor = ny >= nx && ny >= nz ? 1.0f : (nx >= nz ? 0.72f : 0.86f);
    for (int i = 0; i < 3; ++i) {
        corners[i].R *= factor;
        corners[i].G *= factor;
        corners[i].B *= factor;
    }
}

void AddFaces(RoomMesh& mesh, const LevelRoom& level, const BaseTextures& textures,
              SceneLight light) {
    const std::size_t pages = textures.Pages.size();
    const std::size_t rectangles =
        std::min<std::size_t>(level.RectangleCount, std::size(level.Rectangles));
    for (std::size_t r = 0; r < rectangles; ++r) {
        const RoomRectangle& rect = level.Rectangles[r];
        const FaceTexture face = TextureOfFace(textures, rect.Texture);
        for (int corner : {0, 1, 2, 0, 2, 3})
            mesh.Triangles.push_back(MakeVertex(level, rect.Vertices[corner], face, corner, pages));
        if (light == SceneLight::Editor) {
            // Both halves take the first one's facing: a quad is one face.
            ShadeByFacingLight(&mesh.Triangles[mesh.Triangles.size() - 6], 6);
        } else if (!face.Record) {
            ShadeByFacing(&mesh.Triangles[mesh.Triangles.size() - 6]);
            ShadeByFacing(&mesh.Triangles[mesh.Triangles.size() - 3]);
        }
    }
    const std::size_t triangles =
        std::min<std::size_t>(level.TriangleCount, std::size(level.Triangles));
    for (std::size_t t = 0; t < triangles; ++t) {
        const RoomTriangle& tri = level.Triangles[t];
        const FaceTexture face = TextureOfFace(textures, tri.Texture);
        for (int corner = 0; corner < 3; ++corner)
            mesh.Triangles.push_back(MakeVertex(level, tri.Vertices[corner], face, corner, pages));
        if (light == SceneLight::Editor)
            ShadeByFacingLight(&mesh.Triangles[mesh.Triangles.size() - 3], 3);
        else if (!face.Record)
            ShadeByFacing(&mesh.Triangles[mesh.Triangles.size() - 3]);
    }
}

void AddPortals(RoomMesh& mesh, const LevelRoom& level) {
    const std::size_t portals = std::min<std::size_t>(level.PortalCount, std::size(level.Portals));
    for (std::size_t p = 0; p < portals; ++p) {
        const RoomPortal& portal = level.Portals[p];
        for (int c = 0; c < 4; ++c) {
            const int16_t* a = portal.Corners[c];
            const int16_t* b = portal.Corners[(c + 1) % 4];
            AddLine(mesh.Lines, float(level.X + a[0]), a[1], float(level.Z + a[2]),
                    float(level.X + b[0]), b[1], float(level.Z + b[2]), PortalColour);
        }
    }
}

void AddStartMarker(RoomMesh& mesh, const Room& room) {
    const StartPosition s = StartOfRoom(room);
    // A cross on the floor and a post as tall as the player.
    AddLine(mesh.Lines, s.X - 384, s.Y, s.Z, s.X + 384, s.Y, s.Z, StartColour);
    AddLine(mesh.Lines, s.X, s.Y, s.Z - 384, s.X, s.Y, s.Z + 384, StartColour);
    AddLine(mesh.Lines, s.X, s.Y, s.Z, s.X, s.Y - 768, s.Z, StartColour);
    // The arrow head points north, the way the view's compass reads.
    AddLine(mesh.Lines, s.X, s.Y, s.Z + 384, s.X - 128, s.Y, s.Z + 256, StartColour);
    AddLine(mesh.Lines, s.X, s.Y, s.Z + 384, s.X + 128, s.Y, s.Z + 256, StartColour);
}

} // namespace

float ShadeOfLight(int16_t light) {
    return std::clamp((8192.0f - static_cast<float>(light)) / 4096.0f, 0.0f, 2.0f);
}

float FacingLight(float nx, float ny, float nz) {
    // Towards the light: above (y points down), a little south and west, so
    // no two of the six axis directions get the same value.
    constexpr float lx = -0.3f, ly = -1.0f, lz = -0.55f;
    const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (length <= 0.0f)
        return 1.0f;
    const float lightLength = std::sqrt(lx * lx + ly * ly + lz * lz);
    const float cosine = (nx * lx + ny * ly + nz * lz) / (length * lightLength);
    // Half of a Lambert term's range for the faces turned away, so ceilings
    // and walls in the shade keep their texture readable.
    return 0.4f + 0.6f * (0.5f + 0.5f * cosine);
}

StartPosition StartOfRoom(const Room& room) {
    // The build puts the player 1536 units in from the room's corner, in the
    // first sector inside the walls; the marker stands on that sector's floor.
    const SectorGrid& grid = room.Grid;
    const int x = std::min<int>(1, std::max(0, grid.SectorsX - 1));
    const int z = std::min<int>(1, std::max(0, grid.SectorsZ - 1));
    const std::size_t sector = static_cast<std::size_t>(x) * grid.SectorsZ + z;
    const float floor =
        sector < std::size(grid.Sectors) ? grid.Sectors[sector].Floor * 256.0f : 0.0f;
    return {static_cast<float>(RoomWorldX(room) + 1536), floor,
            static_cast<float>(RoomWorldZ(room) + 1536)};
}

RoomMesh MeshOfRoom(const Room& room, int roomNumber, const BaseTextures& textures, bool startRoom,
                    SceneLight light) {
    RoomMesh mesh;
    // A LevelRoom of its own: the view must not touch a level being built.
    auto level = std::make_unique<LevelRoom>();
    level->X = RoomWorldX(room);
    level->Z = RoomWorldZ(room);
    level->Grid = room.Grid;
    try {
        if (room.Grid.SectorsX > MaxRoomSide || room.Grid.SectorsZ > MaxRoomSide)
            throw IoError("Room " + std::to_string(roomNumber) + ": more than 32 x 32 sectors");
        GenerateRoomMesh(*level, room, CeilingIsDoubleSided(room.Water, room.Swamp), roomNumber);
        AddFaces(mesh, *level, textures, light);
        ConvertPortalViews(*level, room, roomNumber);
        AddPortals(mesh, *level);
    } catch (const std::exception& e) {
        mesh.Error = e.what();
    }
    if (startRoom)
        AddStartMarker(mesh, room);
    return mesh;
}

void AppendRoomMesh(Scene& scene, const RoomMesh& mesh) {
    scene.Triangles.insert(scene.Triangles.end(), mesh.Triangles.begin(), mesh.Triangles.end());
    scene.Lines.insert(scene.Lines.end(), mesh.Lines.begin(), mesh.Lines.end());
}

Scene SceneOfProject(const Project& project, int roomNumber, const BaseTextures& textures,
                     std::string* errors, SceneLight light) {
    Scene scene;
    const int count = std::min<int>(project.RoomCount, MaxProjectRooms);
    for (int r = 1; r <= count; ++r) {
        if (roomNumber != 0 && r != roomNumber)
            continue;
        // The whole project as the level starts: flip partners are not in place yet.
        if (roomNumber == 0 && project.Rooms[r - 1].FlipBase != 0)
            continue;
        const RoomMesh mesh = MeshOfRoom(project.Rooms[r - 1], r, textures, r == project.CurrentRoom, light);
        AppendRoomMesh(scene, mesh);
        if (errors && !mesh.Error.empty())
            *errors += mesh.Error + "\n";
    }
    return scene;
}

bool SceneBounds(const Scene& scene, float min[3], float max[3]) {
    bool any = false;
    auto take = [&](float x, float y, float z) {
        const float p[3] = {x, y, z};
        for (int k = 0; k < 3; ++k) {
            min[k] = any ? std::min(min[k], p[k]) : p[k];
            max[k] = any ? std::max(max[k], p[k]) : p[k];
        }
        any = true;
    };
    for (const SceneVertex& v : scene.Triangles)
        take(v.X, v.Y, v.Z);
    for (const SceneLinePoint& p : scene.Lines)
        take(p.X, p.Y, p.Z);
    return any;
}
