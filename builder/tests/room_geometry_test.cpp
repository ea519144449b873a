#include "builder/room_geometry.h"

#include "level/io_error.h"
#include "level/sector_helpers.h"
#include "room_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Texture numbers tell every face's sector and slot apart: floor faces use
// index * 16 + slot, ceiling faces index * 16 + 8 + slot.
int FloorTex(int index, int slot) {
    return index * 16 + slot;
}
int CeilingTex(int index, int slot) {
    return index * 16 + 8 + slot;
}

// A heap Room of SectorsX x SectorsZ sectors, every sector open with the given
// editor heights (or walled round), shape 1 and the lights 10 (floor) and 20
// (ceiling).
std::unique_ptr<Room> MakeRoom(int sectorsX, int sectorsZ, int floor, int ceiling,
                               bool walled = false) {
    auto room = std::make_unique<Room>();
    FillGrid(room->Grid, sectorsX, sectorsZ, uint8_t(floor), uint8_t(ceiling), walled);
    for (int i = 0; i < sectorsX * sectorsZ; ++i) {
        RoomSector& s = room->RoomSectors[i];
        s.FloorShape = 1;
        s.CeilingShape = 1;
        for (int slot = 0; slot < 5; ++slot) {
            s.FloorTextures[slot] = FloorTex(i, slot);
            s.CeilingTextures[slot] = CeilingTex(i, slot);
            s.FloorLights[slot] = 10;
            s.CeilingLights[slot] = 20;
        }
    }
    return room;
}

int Index(const Room& room, int x, int z) {
    return (x - 1) * room.Grid.SectorsZ + (z - 1);
}

void SetFloor(Room& room, int x, int z, int height, int shape = 1) {
    room.Grid.Sectors[Index(room, x, z)].Floor = ToGameHeight(uint8_t(height));
    room.RoomSectors[Index(room, x, z)].FloorShape = uint8_t(shape);
}

void SetCeiling(Room& room, int x, int z, int height, int shape = 1) {
    room.Grid.Sectors[Index(room, x, z)].Ceiling = ToGameHeight(uint8_t(height));
    room.RoomSectors[Index(room, x, z)].CeilingShape = uint8_t(shape);
}

std::unique_ptr<FaceList> Faces(const Room& room, bool doubleSided = false) {
    auto faces = NewFaceList();
    GenerateRoomFaces(*faces, room.Grid, room.RoomSectors, ShapeTable, doubleSided);
    return faces;
}

std::string Describe(const RoomFace& f) {
    std::string s = "tex " + std::to_string(f.Texture) + " light " + std::to_string(f.Light);
    for (const FacePoint& p : f.P)
        s += " (" + std::to_string(p.X) + "," + std::to_string(p.Y) + "," + std::to_string(p.Z) +
             ")";
    return s;
}

std::vector<std::string> Describe(const FaceList& faces) {
    std::vector<std::string> out;
    for (int i = 0; i < faces.Count; ++i)
        out.push_back(Describe(faces.Faces[i]));
    return out;
}

struct P {
    int X, Y, Z;
};

std::string Face(int texture, int light, P p1, P p2, P p3, P p4) {
    RoomFace f{};
    const P ps[4] = {p1, p2, p3, p4};
    for (int i = 0; i < 4; ++i)
        f.P[i] = FacePoint{int16_t(ps[i].X), int16_t(ps[i].Y), int16_t(ps[i].Z)};
    f.Texture = int16_t(texture);
    f.Light = uint8_t(light);
    return Describe(f);
}

// The flat floor and downward ceiling of the sector at world corner (x, z).
std::string FloorAt(int texture, int x, int z, int y) {
    return Face(texture, 10, {x, y, z + 1024}, {x + 1024, y, z + 1024}, {x + 1024, y, z},
                {x, y, z});
}
std::string CeilingAt(int texture, int x, int z, int y) {
    return Face(texture, 20, {x, y, z}, {x + 1024, y, z}, {x + 1024, y, z + 1024},
                {x, y, z + 1024});
}

TEST(RoomGeometry, EqualFlatNeighboursHaveNoWalls) {
    auto room = MakeRoom(3, 3, 43, 103);
    auto faces = Faces(*room);
    ASSERT_EQ(faces->Count, 18); // nine floors, nine ceilings
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(faces->Faces[i].Texture, FloorTex(i, TexSurface));
        EXPECT_EQ(faces->Faces[9 + i].Texture, CeilingTex(i, TexSurface));
    }
}

// Two sectors, z = 1 and z = 2, whose floors differ. Editor height 43 has ten
// whole blocks (bottoms 32767 .. 23551) and its partial block from 22527 up to
// its surface at 21503 = 256 * (127 - 43) - 1.
TEST(RoomGeometry, FloorStepOfOneBlockIsOnePartialWall) {
    auto room = MakeRoom(1, 2, 43, 103);
    SetFloor(*room, 1, 2, 39);
    const std::vector<std::string> expected = {
        Face(FloorTex(0, TexBack), 10, {1024, 21503, 1024}, {0, 21503, 1024}, {0, 22527, 1024},
             {1024, 22527, 1024}),
        FloorAt(FloorTex(0, TexSurface), 0, 0, 21503),
        FloorAt(FloorTex(1, TexSurface), 0, 1024, 22527),
        CeilingAt(CeilingTex(0, TexSurface), 0, 0, 6144),
        CeilingAt(CeilingTex(1, TexSurface), 0, 1024, 6144),
    };
    EXPECT_EQ(Describe(*Faces(*room)), expected);
}

TEST(RoomGeometry, FloorStepOfTwoBlocksIsWholeBlockThenPartialWall) {
    auto room = MakeRoom(1, 2, 43, 103);
    SetFloor(*room, 1, 2, 35);
    const std::vector<std::string> expected = {
        Face(FloorTex(0, TexBack), 10, {1024, 22527, 1024}, {0, 22527, 1024}, {0, 23551, 1024},
             {1024, 23551, 1024}),
        Face(FloorTex(0, TexBack), 10, {1024, 21503, 1024}, {0, 21503, 1024}, {0, 22527, 1024},
             {1024, 22527, 1024}),
        FloorAt(FloorTex(0, TexSurface), 0, 0, 21503),
        FloorAt(FloorTex(1, TexSurface), 0, 1024, 23551),
        CeilingAt(CeilingTex(0, TexSurface), 0, 0, 6144),
        CeilingAt(CeilingTex(1, TexSurface), 0, 1024, 6144),
    };
    EXPECT_EQ(Describe(*Faces(*room)), expected);
}

// Ceilings hang from -32768; editor height 83 puts the surface at
// 256 * (127 - 83) = 11264, 79 at 12288 and 75 at 13312. The lower ceiling
// (sector z = 2) walls itself off toward the higher one on its -z side.
TEST(RoomGeometry, CeilingStepsMakeWallsOnTheLowerCeiling) {
    auto room = MakeRoom(1, 2, 43, 83);
    SetCeiling(*room, 1, 2, 79);
    std::vector<std::string> expected = {
        FloorAt(FloorTex(0, TexSurface), 0, 0, 21503),
        FloorAt(FloorTex(1, TexSurface), 0, 1024, 21503),
        CeilingAt(CeilingTex(0, TexSurface), 0, 0, 11264),
        Face(CeilingTex(1, TexFront), 20, {0, 11264, 1024}, {1024, 11264, 1024},
             {1024, 12288, 1024}, {0, 12288, 1024}),
        CeilingAt(CeilingTex(1, TexSurface), 0, 1024, 12288),
    };
    EXPECT_EQ(Describe(*Faces(*room)), expected);

    SetCeiling(*room, 1, 2, 75);
    expected = {
        FloorAt(FloorTex(0, TexSurface), 0, 0, 21503),
        FloorAt(FloorTex(1, TexSurface), 0, 1024, 21503),
        CeilingAt(CeilingTex(0, TexSurface), 0, 0, 11264),
        Face(CeilingTex(1, TexFront), 20, {0, 11264, 1024}, {1024, 11264, 1024},
             {1024, 12288, 1024}, {0, 12288, 1024}),
        Face(CeilingTex(1, TexFront), 20, {0, 12288, 1024}, {1024, 12288, 1024},
             {1024, 13312, 1024}, {0, 13312, 1024}),
        CeilingAt(CeilingTex(1, TexSurface), 0, 1024, 13312),
    };
    EXPECT_EQ(Describe(*Faces(*room)), expected);
}

// A centre sector one step above (floor) or below (ceiling) its eight
// neighbours: one partial wall on each side, in the order -z, +z, -x, +x,
// each with its side's texture and light.
TEST(RoomGeometry, EachSideGetsItsWallCornersTextureAndLight) {
    auto room = MakeRoom(3, 3, 39, 83);
    SetFloor(*room, 2, 2, 43);
    SetCeiling(*room, 2, 2, 79);
    const int c = Index(*room, 2, 2);
    RoomSector& centre = room->RoomSectors[c];
    for (int k = 0; k < 5; ++k) {
        centre.FloorLights[k] = uint8_t(1 + k);   // front, back, left, right, top
        centre.CeilingLights[k] = uint8_t(6 + k); // front, back, left, right, bottom
    }
    std::vector<std::string> walls;
    auto faces = Faces(*room);
    for (int i = 0; i < faces->Count; ++i) {
        const RoomFace& f = faces->Faces[i];
        if (f.Texture / 16 == c && f.Texture % 8 != TexSurface)
            walls.push_back(Describe(f));
    }
    const int t = 21503, g = 22527; // floor: surface and partial block base
    const int u = 11264, v = 12288; // ceiling: partial block base and surface
    const std::vector<std::string> expected = {
        Face(FloorTex(c, TexFront), 1, {1024, t, 1024}, {2048, t, 1024}, {2048, g, 1024},
             {1024, g, 1024}),
        Face(FloorTex(c, TexBack), 2, {2048, t, 2048}, {1024, t, 2048}, {1024, g, 2048},
             {2048, g, 2048}),
        Face(FloorTex(c, TexLeft), 3, {1024, t, 2048}, {1024, t, 1024}, {1024, g, 1024},
             {1024, g, 2048}),
        Face(FloorTex(c, TexRight), 4, {2048, t, 1024}, {2048, t, 2048}, {2048, g, 2048},
             {2048, g, 1024}),
        Face(CeilingTex(c, TexFront), 6, {1024, u, 1024}, {2048, u, 1024}, {2048, v, 1024},
             {1024, v, 1024}),
        Face(CeilingTex(c, TexBack), 7, {2048, u, 2048}, {1024, u, 2048}, {1024, v, 2048},
             {2048, v, 2048}),
        Face(CeilingTex(c, TexLeft), 8, {1024, u, 2048}, {1024, u, 1024}, {1024, v, 1024},
             {1024, v, 2048}),
        Face(CeilingTex(c, TexRight), 9, {2048, u, 1024}, {2048, u, 2048}, {2048, v, 2048},
             {2048, v, 1024}),
    };
    EXPECT_EQ(walls, expected);
}

TEST(RoomGeometry, BorderSectorHasNoSurfacesButWallsTowardTheRoom) {
    // z = 1 and z = 3 are solid (floor at ceiling height 103), z = 2 is open at 43.
    auto room = MakeRoom(1, 3, 43, 103);
    SetFloor(*room, 1, 1, 103);
    SetFloor(*room, 1, 3, 103);
    auto faces = Faces(*room);
    int fromBorder[2] = {0, 0};
    for (int i = 0; i < faces->Count; ++i) {
        const int tex = faces->Faces[i].Texture;
        if (tex / 16 == 1)
            continue;
        const int border = tex / 16 == 0 ? 0 : 1;
        // Only the sides facing the open sector, only the floor column.
        EXPECT_EQ(tex, border == 0 ? FloorTex(0, TexBack) : FloorTex(2, TexFront)) << i;
        ++fromBorder[border];
    }
    // 103 has 25 whole blocks; those at levels above 43 (n = 11..24) are
    // exposed, plus the partial block.
    EXPECT_EQ(fromBorder[0], 15);
    EXPECT_EQ(fromBorder[1], 15);
    EXPECT_EQ(faces->Count, 32); // and the open sector's floor and ceiling
}

// Shape 5: 512 along its -z edge, 0 along its +z edge. Shape 4 is flat at 256.
// Editor heights 45 (shape 5) and 44 (shape 4) both have eleven whole blocks.
TEST(RoomGeometry, SlopedPartialWallFacesOnlyTheLowerNeighbourEdge) {
    auto room = MakeRoom(1, 2, 44, 103);
    SetFloor(*room, 1, 1, 44, 4);
    SetFloor(*room, 1, 2, 45, 5);
    const int g = 32767 - 11 * 1024;
    std::vector<std::string> walls;
    auto faces = Faces(*room);
    for (int i = 0; i < faces->Count; ++i)
        if (faces->Faces[i].Texture == FloorTex(1, TexFront))
            walls.push_back(Describe(faces->Faces[i]));
    // The slope's high edge (512) stands over the neighbour's 256.
    EXPECT_EQ(walls,
              std::vector<std::string>{Face(FloorTex(1, TexFront), 10, {0, g - 512, 1024},
                                            {1024, g - 512, 1024}, {1024, g, 1024}, {0, g, 1024})});

    // With the flat sector on the slope's +z side the low edge (0) meets it:
    // the slope emits no wall there.
    SetFloor(*room, 1, 1, 45, 5);
    SetFloor(*room, 1, 2, 44, 4);
    faces = Faces(*room);
    for (int i = 0; i < faces->Count; ++i)
        EXPECT_NE(faces->Faces[i].Texture, FloorTex(0, TexBack));
}

TEST(RoomGeometry, PartialWallsWithAZeroCornerBecomeTriangles) {
    // Centre sector of a 3 x 3 room: shape 11 (A 0, B 512, C 512, D 0) at
    // editor height 45, two whole blocks above its flat neighbours (39).
    auto room = MakeRoom(3, 3, 39, 103);
    SetFloor(*room, 2, 2, 45, 11);
    const int centre = Index(*room, 2, 2);
    auto faces = Faces(*room);

    int leftWalls = 0;
    for (int i = 0; i < faces->Count; ++i)
        if (faces->Faces[i].Texture == FloorTex(centre, TexLeft))
            ++leftWalls;
    EXPECT_EQ(leftWalls, 1); // the whole block; the partial wall is 0 at both ends

    auto mesh = std::make_unique<LevelRoom>();
    FacesToMesh(*faces, *mesh);
    ASSERT_EQ(mesh->TriangleCount, 2);
    const int g = 32767 - 11 * 1024;
    auto corners = [&](const RoomTriangle& t) {
        std::vector<std::string> out;
        for (uint16_t v : t.Vertices) {
            const VertexTr1& p = mesh->VerticesTr1[v];
            out.push_back(std::to_string(p.X) + "," + std::to_string(p.Y) + "," +
                          std::to_string(p.Z));
        }
        return out;
    };
    // -z wall: P4 = P1, kept as P1, P2, P3.
    EXPECT_EQ(mesh->Triangles[0].Texture, FloorTex(centre, TexFront));
    EXPECT_EQ(corners(mesh->Triangles[0]),
              (std::vector<std::string>{"1024," + std::to_string(g) + ",1024",
                                        "2048," + std::to_string(g - 512) + ",1024",
                                        "2048," + std::to_string(g) + ",1024"}));
    // +z wall: P3 = P2, kept as P1, P2, P4.
    EXPECT_EQ(mesh->Triangles[1].Texture, FloorTex(centre, TexBack));
    EXPECT_EQ(corners(mesh->Triangles[1]),
              (std::vector<std::string>{"2048," + std::to_string(g - 512) + ",2048",
                                        "1024," + std::to_string(g) + ",2048",
                                        "2048," + std::to_string(g) + ",2048"}));
    EXPECT_EQ(mesh->RectangleCount, faces->Count - 2);
}

// The same shape hanging as a ceiling three blocks below its neighbours' (103):
// the ceiling's partial walls put the flat edge on top, so a zero corner
// coincides with the other top corner.
TEST(RoomGeometry, CeilingPartialWallsWithAZeroCornerBecomeTriangles) {
    auto room = MakeRoom(3, 3, 39, 103);
    SetCeiling(*room, 2, 2, 90, 11); // (90 + 1) div 4 = 22: 42 whole blocks
    const int centre = Index(*room, 2, 2);
    auto faces = Faces(*room);
    auto mesh = std::make_unique<LevelRoom>();
    FacesToMesh(*faces, *mesh);

    const int g = -32768 + 41 * 1024; // the partial block's top
    auto corners = [&](const RoomTriangle& t) {
        std::string out;
        for (uint16_t v : t.Vertices) {
            const VertexTr1& p = mesh->VerticesTr1[v];
            out += "(" + std::to_string(p.X) + "," + std::to_string(p.Y) + "," +
                   std::to_string(p.Z) + ")";
        }
        return out;
    };
    ASSERT_EQ(mesh->TriangleCount, 2);
    // -z wall: (X, G, Z), (X + 1024, G, Z), (X + 1024, G + 512, Z), P4 = P1.
    EXPECT_EQ(mesh->Triangles[0].Texture, CeilingTex(centre, TexFront));
    EXPECT_EQ(corners(mesh->Triangles[0]), "(1024," + std::to_string(g) + ",1024)(2048," +
                                               std::to_string(g) + ",1024)(2048," +
                                               std::to_string(g + 512) + ",1024)");
    // +z wall: (X + 1024, G, Z + 1024), (X, G, Z + 1024), P3 = P2, then
    // (X + 1024, G + 512, Z + 1024).
    EXPECT_EQ(mesh->Triangles[1].Texture, CeilingTex(centre, TexBack));
    EXPECT_EQ(corners(mesh->Triangles[1]), "(2048," + std::to_string(g) + ",2048)(1024," +
                                               std::to_string(g) + ",2048)(2048," +
                                               std::to_string(g + 512) + ",2048)");
    // The -x wall is 0 at both ends and never made; the +x wall is whole.
    int left = 0, right = 0;
    for (int i = 0; i < faces->Count; ++i) {
        left += faces->Faces[i].Texture == CeilingTex(centre, TexLeft);
        right += faces->Faces[i].Texture == CeilingTex(centre, TexRight);
    }
    EXPECT_EQ(left, 3);  // the whole blocks 39..41 only
    EXPECT_EQ(right, 4); // and the partial block
}

TEST(RoomGeometry, DoubleSidedCeilingAddsAnUpwardFaceBeforeEachCeilingOnly) {
    auto room = MakeRoom(2, 2, 43, 103);
    SetFloor(*room, 2, 2, 35);   // walls in the floor pass
    SetCeiling(*room, 1, 1, 95); // walls in the ceiling pass
    auto single = Describe(*Faces(*room, false));
    auto both = Describe(*Faces(*room, true));

    std::vector<std::string> expected;
    for (const std::string& face : single) {
        for (int i = 0; i < 4; ++i)
            if (face.rfind("tex " + std::to_string(CeilingTex(i, TexSurface)) + " ", 0) == 0) {
                const int x = (i / 2) * 1024, z = (i % 2) * 1024;
                const int y = i == 0 ? 256 * (127 - 95) : 256 * (127 - 103);
                expected.push_back(Face(CeilingTex(i, TexSurface), 20, {x, y, z + 1024},
                                        {x + 1024, y, z + 1024}, {x + 1024, y, z}, {x, y, z}));
            }
        expected.push_back(face);
    }
    EXPECT_EQ(both, expected);
    EXPECT_EQ(both.size(), single.size() + 4);
}

TEST(RoomGeometry, SharedVertexLightIsAveragedInFaceOrder) {
    // Four flat floors of a 2 x 2 room, welded in the order (1,1), (1,2),
    // (2,1), (2,2), with the lights 32, 0, 7 and 1; no ceilings.
    auto room = MakeRoom(2, 2, 43, 103);
    const uint8_t lights[4] = {32, 0, 7, 1};
    for (int i = 0; i < 4; ++i) {
        room->RoomSectors[i].FloorLights[LightSurface] = lights[i];
        room->RoomSectors[i].CeilingTextures[TexSurface] = -1;
    }
    auto faces = Faces(*room);
    ASSERT_EQ(faces->Count, 4);

    auto mesh = std::make_unique<LevelRoom>();
    mesh->VerticesTr1.resize(MaxVertices);
    for (VertexTr1& v : mesh->VerticesTr1)
        v.Light = 0x00AB; // left over from the base level
    FacesToMesh(*faces, *mesh);
    ASSERT_EQ(mesh->VertexCount, 9);
    // Light of the corner at (x, z) / 1024: each later face pulls it halfway.
    const int expected[3][3] = {
        {32, 16, 0},                     // x = 0: (32), (32 + 0) / 2, (0)
        {19, ((16 + 7) / 2 + 1) / 2, 0}, // x = 1024: the centre is shared by all four
        {7, (7 + 1) / 2, 1},             // x = 2048
    };
    for (int i = 0; i < 9; ++i) {
        const VertexTr1& v = mesh->VerticesTr1[i];
        const int light = expected[v.X / 1024][v.Z / 1024];
        EXPECT_EQ(uint16_t(v.Light), uint16_t(light << 8 | 0xAB)) << v.X << "," << v.Z;
    }
    // Vertices are appended in face order and, within a face, P1..P4 (a floor
    // runs D, C, B, A); a corner met again reuses its first vertex.
    const int order[9][2] = {{0, 1024},    {1024, 1024}, {1024, 0}, {0, 0},      {0, 2048},
                             {1024, 2048}, {2048, 1024}, {2048, 0}, {2048, 2048}};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(mesh->VerticesTr1[i].X, order[i][0]) << "vertex " << i;
        EXPECT_EQ(mesh->VerticesTr1[i].Y, 21503) << "vertex " << i;
        EXPECT_EQ(mesh->VerticesTr1[i].Z, order[i][1]) << "vertex " << i;
    }
    ASSERT_EQ(mesh->RectangleCount, 4);
    EXPECT_EQ(mesh->TriangleCount, 0);
    const uint16_t indexes[4][4] = {{0, 1, 2, 3}, {4, 5, 1, 0}, {1, 6, 7, 2}, {5, 8, 6, 1}};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(mesh->Rectangles[r].Texture, FloorTex(r, TexSurface));
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(mesh->Rectangles[r].Vertices[k], indexes[r][k]) << "rectangle " << r;
    }
}

// A centre sector two whole blocks and a partial block above its four flat
// neighbours (floor), or below them (ceiling): each block in turn gets its
// walls on all four sides, -z, +z, -x, +x, before the next block; the floor
// column goes upward from its lowest exposed block, the ceiling column
// downward from its highest, and the partial block comes last.
TEST(RoomGeometry, WholeBlocksAreWalledBlockByBlockThenThePartialBlock) {
    auto room = MakeRoom(3, 3, 31, 95);
    SetFloor(*room, 2, 2, 43);   // neighbours at 31: blocks 8 and 9 exposed
    SetCeiling(*room, 2, 2, 83); // neighbours at 95: blocks 41 and 42 exposed
    const int c = Index(*room, 2, 2);
    std::vector<std::string> walls;
    auto faces = Faces(*room);
    for (int i = 0; i < faces->Count; ++i) {
        const RoomFace& f = faces->Faces[i];
        if (f.Texture / 16 == c && f.Texture % 8 != TexSurface)
            walls.push_back(std::to_string(f.Texture) + ": " + std::to_string(f.P[0].Y) + ".." +
                            std::to_string(f.P[2].Y));
    }
    std::vector<std::string> expected;
    // Floor blocks 8 (23551..24575) and 9 (22527..23551), partial 21503..22527;
    // ceiling blocks 41 (8192..9216) and 42 (9216..10240), partial 10240..11264.
    const int spans[6][2] = {{23551, 24575}, {22527, 23551}, {21503, 22527},
                             {8192, 9216},   {9216, 10240},  {10240, 11264}};
    for (int b = 0; b < 6; ++b)
        for (int slot : {TexFront, TexBack, TexLeft, TexRight})
            expected.push_back(std::to_string(b < 3 ? FloorTex(c, slot) : CeilingTex(c, slot)) +
                               ": " + std::to_string(spans[b][0]) + ".." +
                               std::to_string(spans[b][1]));
    EXPECT_EQ(walls, expected);
}

// The top whole block level with a neighbour stays hidden behind a flat
// neighbour (tested above) but shows next to a sloped edge, which leaves a
// gap under its low end. Shape 15 rises along x, so its z edges are sloped.
TEST(RoomGeometry, SlopedNeighbourAtTheSameLevelExposesTheTopWholeBlock) {
    auto room = MakeRoom(1, 2, 43, 79);
    SetFloor(*room, 1, 2, 39, 15);
    SetCeiling(*room, 1, 2, 83, 15);
    std::vector<std::string> walls;
    auto faces = Faces(*room);
    for (int i = 0; i < faces->Count; ++i)
        if (faces->Faces[i].Texture == FloorTex(0, TexBack) ||
            faces->Faces[i].Texture == CeilingTex(0, TexBack))
            walls.push_back(Describe(faces->Faces[i]));
    const std::vector<std::string> expected = {
        // Floor: block 9 (22527..23551), then the partial block.
        Face(FloorTex(0, TexBack), 10, {1024, 22527, 1024}, {0, 22527, 1024}, {0, 23551, 1024},
             {1024, 23551, 1024}),
        Face(FloorTex(0, TexBack), 10, {1024, 21503, 1024}, {0, 21503, 1024}, {0, 22527, 1024},
             {1024, 22527, 1024}),
        // Ceiling: block 43 (10240..11264), then the partial block.
        Face(CeilingTex(0, TexBack), 20, {1024, 10240, 1024}, {0, 10240, 1024}, {0, 11264, 1024},
             {1024, 11264, 1024}),
        Face(CeilingTex(0, TexBack), 20, {1024, 11264, 1024}, {0, 11264, 1024}, {0, 12288, 1024},
             {1024, 12288, 1024}),
    };
    EXPECT_EQ(walls, expected);
}

TEST(RoomGeometry, NegativeTexturesEmitNothing) {
    auto room = MakeRoom(1, 2, 43, 103);
    SetFloor(*room, 1, 2, 35);
    for (int slot = 0; slot < 5; ++slot) {
        room->RoomSectors[0].FloorTextures[slot] = -1;
        room->RoomSectors[0].CeilingTextures[slot] = -7;
    }
    auto faces = Faces(*room);
    ASSERT_EQ(faces->Count, 2);
    EXPECT_EQ(faces->Faces[0].Texture, FloorTex(1, TexSurface));
    EXPECT_EQ(faces->Faces[1].Texture, CeilingTex(1, TexSurface));
}

struct LimitCase {
    const char* Name;
    void (*Shape)(Room&);
    std::string Message;
};

TEST(RoomGeometry, RoomsPassingALimitStopWithTheRoomAndTheLimit) {
    const LimitCase cases[] = {
        {"checkerboard floors weld into too many vertices",
         [](Room& r) {
             for (int x = 2; x <= 31; ++x)
                 for (int z = 2; z <= 31; ++z)
                     SetFloor(r, x, z, (x + z) % 2 ? 43 : 39);
         },
         "Room 7: more than 2000 vertices"},
        {"a full floor at the bottom of the range passes -32768",
         [](Room& r) { SetFloor(r, 3, 4, 252); }, "Room 7: sector (x 3, z 4): y = -32769 outside"},
        {"an opening in the last column of a 32-wide room reaches x = 32768",
         [](Room& r) { SetFloor(r, 32, 2, 40); }, "Room 7: sector (x 32, z 1): x = 32768 outside"},
        {"the highest ceiling's partial block starts above -32768",
         [](Room& r) {
             SetCeiling(r, 2, 2, 255);
             SetCeiling(r, 2, 3, 255, 2);
         },
         "Room 7: sector (x 2, z 2): y = -33792 outside"},
        {"a shape outside the table", [](Room& r) { r.RoomSectors[Index(r, 5, 6)].FloorShape = 0; },
         "Room 7: sector (x 5, z 6): floor shape 0 outside 1..16"},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto room = MakeRoom(32, 32, 43, 51, true);
        c.Shape(*room);
        auto level = std::make_unique<LevelRoom>();
        level->Grid = room->Grid;
        try {
            GenerateRoomMesh(*level, *room, false, 7);
            ADD_FAILURE() << "no error";
        } catch (const IoError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.Message, 0), 0u) << e.what();
        }
    }
}

TEST(RoomGeometry, TheFaceListRefusesToOverflow) {
    auto faces = NewFaceList();
    const WorldPoint a{0, 0, 0}, b{1024, 0, 0}, c{1024, 1024, 0};
    for (std::size_t i = 0; i < MaxRoomFaces; ++i)
        PushFace(*faces, a, b, c, a, 1, 0);
    EXPECT_THROW(PushFace(*faces, a, b, c, a, 1, 0), IoError);
    EXPECT_EQ(faces->Count, MaxRoomFaces);
}

// Welding through the index must give exactly what the search from the first
// vertex gives: same vertices in the same order, same lights, same indexes.
TEST(RoomGeometry, HashedWeldingEqualsLinearSearch) {
    std::mt19937 random(20261217);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    int compared = 0;
    for (int round = 0; round < 40; ++round) {
        // Small rooms with wild heights, then large rooms whose heights vary
        // little, so they stay inside the level's limits (31 columns: an open
        // 32nd column would end at x = 32768).
        const bool large = round >= 30;
        const int sx = pick(1, large ? 31 : 12), sz = pick(1, large ? 32 : 12);
        auto room = MakeRoom(sx, sz, 43, 103);
        for (int x = 1; x <= sx; ++x)
            for (int z = 1; z <= sz; ++z) {
                const int floor = large ? pick(40, 46) : pick(20, 60);
                SetFloor(*room, x, z, floor, pick(1, 16));
                SetCeiling(*room, x, z, large ? pick(floor + 4, 52) : pick(floor, 110),
                           pick(1, 16));
                RoomSector& s = room->RoomSectors[Index(*room, x, z)];
                for (int slot = 0; slot < 5; ++slot) {
                    s.FloorTextures[slot] = pick(-1, 40);
                    s.CeilingTextures[slot] = pick(-1, 40);
                    s.FloorLights[slot] = uint8_t(pick(0, 32));
                    s.CeilingLights[slot] = uint8_t(pick(0, 32));
                }
            }
        auto hashed = std::make_unique<LevelRoom>();
        hashed->Grid = room->Grid;
        hashed->VerticesTr1.resize(MaxVertices);
        for (VertexTr1& v : hashed->VerticesTr1)
            v.Light = int16_t(pick(0, 0xFFFF));
        // Some rounds weld onto vertices already present, duplicates included.
        if (round % 4 == 1) {
            hashed->VertexCount = 6;
            for (int i = 0; i < 6; ++i)
                hashed->VerticesTr1[i] = VertexTr1{int16_t(1024 * (i % 3)), 21503, 0, 0};
        }
        auto linear = std::make_unique<LevelRoom>(*hashed);

        auto faces = Faces(*room, round % 2 == 0);
        std::string hashedError, linearError;
        try {
            FacesToMesh(*faces, *hashed, WeldSearch::Hashed);
        } catch (const IoError& e) {
            hashedError = e.what();
        }
        try {
            FacesToMesh(*faces, *linear, WeldSearch::Linear);
        } catch (const IoError& e) {
            linearError = e.what();
        }
        ASSERT_EQ(hashedError, linearError) << "round " << round;
        if (!hashedError.empty())
            continue;
        ++compared;
        ASSERT_EQ(hashed->VertexCount, linear->VertexCount);
        ASSERT_EQ(hashed->RectangleCount, linear->RectangleCount);
        ASSERT_EQ(hashed->TriangleCount, linear->TriangleCount);
        EXPECT_TRUE(hashed->VerticesTr1 == linear->VerticesTr1);
        EXPECT_TRUE(hashed->Rectangles == linear->Rectangles);
        EXPECT_TRUE(hashed->Triangles == linear->Triangles);
    }
    EXPECT_GE(compared, 30);
    RecordProperty("compared", compared);
}

} // namespace
