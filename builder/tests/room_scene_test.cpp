#include "builder/room_scene.h"

#include "builder/room_geometry.h"
#include "editor/model/room_operations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// A room of sx x sz sectors with a solid border, floors at ground, every face
// texture 1 and light 16, at map position (20, 500).
std::unique_ptr<Room> MakeRoom(int sx, int sz) {
    auto room = std::make_unique<Room>();
    std::memset(static_cast<void*>(room.get()), 0, sizeof(Room));
    room->MapX = 20;
    room->MapZ = 500;
    room->Grid.SectorsX = static_cast<uint16_t>(sx);
    room->Grid.SectorsZ = static_cast<uint16_t>(sz);
    for (int x = 0; x < sx; ++x)
        for (int z = 0; z < sz; ++z) {
            const bool border = x == 0 || z == 0 || x == sx - 1 || z == sz - 1;
            room->Grid.Sectors[x * sz + z] =
                LevelSector{0, 0xFFFF, 255, int8_t(border ? -12 : 0), 255, -12};
            RoomSector& s = room->RoomSectors[x * sz + z];
            s.FloorShape = s.CeilingShape = 1;
            for (int i = 0; i < 5; ++i) {
                s.FloorTextures[i] = s.CeilingTextures[i] = 1;
                s.FloorLights[i] = s.CeilingLights[i] = 16;
            }
        }
    return room;
}

// Two pages; texture 1 is a quad on page 1 over texels 64..127 both ways.
BaseTextures TwoPages() {
    BaseTextures textures;
    textures.Pages.resize(2, ArgbPicture{256, 256, std::vector<uint32_t>(65536, 0xFFFF0000u)});
    textures.Textures.resize(2);
    ObjectTextureRecord& quad = textures.Textures[1];
    quad.Page = 1;
    quad.Corners = {{{64, 64}, {128, 64}, {128, 128}, {64, 128}}};
    return textures;
}

TEST(RoomScene, DrawsExactlyTheGeneratorsFacesPlacedInTheWorld) {
    auto room = MakeRoom(4, 5);
    room->RoomSectors[1 * 5 + 1].FloorLights[LightSurface] = 0; // brighter corner
    const RoomMesh mesh = MeshOfRoom(*room, 1, TwoPages(), false, SceneLight::Game);
    ASSERT_EQ(mesh.Error, "");

    auto level = std::make_unique<LevelRoom>();
    level->Grid = room->Grid;
    GenerateRoomMesh(*level, *room, false, 1);
    ASSERT_GT(level->RectangleCount, 0);
    EXPECT_EQ(mesh.Triangles.size(), 6u * level->RectangleCount + 3u * level->TriangleCount);

    // The first rectangle's corners, in the world and on page 1 of the atlas.
    const RoomRectangle& first = level->Rectangles[0];
    const float corners[4][2] = {{64, 64}, {128, 64}, {128, 128}, {64, 128}};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) {
        const VertexTr1& v = level->VerticesTr1[first.Vertices[order[i]]];
        const SceneVertex& s = mesh.Triangles[i];
        EXPECT_EQ(s.X, RoomWorldX(*room) + v.X);
        EXPECT_EQ(s.Y, v.Y);
        EXPECT_EQ(s.Z, RoomWorldZ(*room) + v.Z);
        EXPECT_FLOAT_EQ(s.Shade, ShadeOfLight(v.Light));
        EXPECT_FLOAT_EQ(s.U, corners[order[i]][0] / 256);
        EXPECT_FLOAT_EQ(s.V, (256 + corners[order[i]][1]) / 512);
        EXPECT_EQ(s.Textured, 1);
    }
    EXPECT_FLOAT_EQ(ShadeOfLight(16 * 256), 1.0f);
    EXPECT_FLOAT_EQ(ShadeOfLight(0), 2.0f);
    EXPECT_FLOAT_EQ(ShadeOfLight(32 * 256), 0.0f);
}

// Where a face of the 6 x 5 room below lies and so which way it looks: the
// floor (at ground, y 0 or just above) up, the ceiling (y -3072) down, a wall at the west end of the
// room east, and so on. -1 for a face that is none of these.
enum Facing { Up, Down, East, West, North, South };
int FacingOf(const SceneVertex* t, float centreX, float centreZ) {
    auto same = [t](float SceneVertex::*axis) {
        return t[0].*axis == t[1].*axis && t[1].*axis == t[2].*axis;
    };
    if (same(&SceneVertex::Y))
        return t[0].Y > -256 ? Up : t[0].Y == -3072 ? Down : -1;
    if (same(&SceneVertex::X))
        return t[0].X < centreX ? East : West;
    if (same(&SceneVertex::Z))
        return t[0].Z < centreZ ? North : South;
    return -1;
}

TEST(RoomScene, EditorLightShadesEachOrientationApartGameLightOnlyByVertexLight) {
    auto room = MakeRoom(6, 5);
    const float centreX = RoomWorldX(*room) + 3 * 1024.0f, centreZ = RoomWorldZ(*room) + 2.5f * 1024;
    for (const bool textured : {true, false}) {
        const BaseTextures textures = textured ? TwoPages() : BaseTextures{};
        const RoomMesh editor = MeshOfRoom(*room, 1, textures, false, SceneLight::Editor);
        const RoomMesh game = MeshOfRoom(*room, 1, textures, false, SceneLight::Game);
        ASSERT_EQ(editor.Triangles.size(), game.Triangles.size());
        float shade[6] = {-1, -1, -1, -1, -1, -1};
        for (std::size_t t = 0; t < editor.Triangles.size(); t += 3) {
            // Light 16 everywhere: the game light is the texture as painted.
            EXPECT_FLOAT_EQ(game.Triangles[t].Shade, 1.0f);
            const int facing = FacingOf(&editor.Triangles[t], centreX, centreZ);
            const SceneVertex* v = &editor.Triangles[t];
            ASSERT_GE(facing, 0) << "triangle " << t / 3 << ": (" << v[0].X << " " << v[0].Y << " "
                                 << v[0].Z << ") (" << v[1].X << " " << v[1].Y << " " << v[1].Z
                                 << ") (" << v[2].X << " " << v[2].Y << " " << v[2].Z << ")";
            if (shade[facing] < 0)
                shade[facing] = editor.Triangles[t].Shade;
            // Every face of one orientation alike.
            EXPECT_FLOAT_EQ(editor.Triangles[t].Shade, shade[facing]) << "triangle " << t / 3;
        }
        for (int a = 0; a < 6; ++a) {
            ASSERT_GT(shade[a], 0) << "no face looks " << a;
            for (int b = a + 1; b < 6; ++b)
                EXPECT_GT(std::abs(shade[a] - shade[b]), 0.02f) << a << " and " << b;
        }
        EXPECT_FLOAT_EQ(shade[Up], 1.0f * FacingLight(0, -1, 0));
        EXPECT_GT(shade[Up], shade[Down]); // the light comes from above
    }
    // The room's light still counts: a darker room is darker in editor light.
    for (int i = 0; i < 30; ++i)
        for (int k = 0; k < 5; ++k)
            room->RoomSectors[i].FloorLights[k] = room->RoomSectors[i].CeilingLights[k] = 24;
    const RoomMesh dark = MeshOfRoom(*room, 1, TwoPages(), false, SceneLight::Editor);
    for (std::size_t t = 0; t < dark.Triangles.size(); t += 3) {
        if (FacingOf(&dark.Triangles[t], centreX, centreZ) == Up) {
            EXPECT_LT(dark.Triangles[t].Shade, FacingLight(0, -1, 0));
        }
    }
}

TEST(RoomScene, FacesWithoutABaseTextureAreColouredAndStillDrawn) {
    auto room = MakeRoom(3, 3);
    const RoomMesh mesh = MeshOfRoom(*room, 1, BaseTextures{}, false);
    ASSERT_FALSE(mesh.Triangles.empty());
    for (const SceneVertex& v : mesh.Triangles)
        EXPECT_EQ(v.Textured, 0);
}

TEST(RoomScene, PortalsAreOutlinedAndTheStartRoomIsMarked) {
    auto room = MakeRoom(4, 4);
    room->PortalCount = 1;
    room->Portals[0] = PortalView{1, 2, 2, 1, 1, 2}; // north wall, room 2
    const RoomMesh plain = MeshOfRoom(*room, 1, BaseTextures{}, false);
    ASSERT_EQ(plain.Error, "");
    EXPECT_EQ(plain.Lines.size(), 8u); // four edges, two points each

    const RoomMesh start = MeshOfRoom(*room, 1, BaseTextures{}, true);
    EXPECT_GT(start.Lines.size(), plain.Lines.size());
    const StartPosition s = StartOfRoom(*room);
    EXPECT_EQ(s.X, RoomWorldX(*room) + 1536);
    EXPECT_EQ(s.Z, RoomWorldZ(*room) + 1536);
    EXPECT_EQ(s.Y, 0); // the floor of sector (1, 1): ground
}

TEST(RoomScene, ARoomBeyondTheLimitsSaysWhyAndDrawsNoFaces) {
    auto room = MakeRoom(4, 4);
    room->RoomSectors[5].FloorShape = 40; // no such shape
    const RoomMesh mesh = MeshOfRoom(*room, 3, BaseTextures{}, false);
    EXPECT_TRUE(mesh.Triangles.empty());
    EXPECT_NE(mesh.Error.find("Room 3"), std::string::npos) << mesh.Error;
}

} // namespace
