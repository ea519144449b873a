#include "level_fixture.h"
#include "level_io.h"
#include "object_fixture.h"
#include "object_models.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace {

using Point = std::array<float, 3>;

std::unique_ptr<LevelImage> Load(const FixtureLevel& level) {
    auto image = NewLevelImage();
    const char* name = level.Version == LevelVersionTr1 ? "objects.phd" : "objects.tr2";
    EXPECT_EQ(LoadLevel(*image, WriteFixtureFile(LevelFileBytes(level), name)), 0);
    return image;
}

FixtureLevel EmptyObjects(int32_t version) {
    FixtureLevel level = MakeFixtureLevel(version);
    ClearFixtureObjects(level);
    return level;
}

void ExpectCorner(const ModelTriangle& t, int corner, Point expected) {
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(t.Corners[corner][k], expected[k], 0.01f) << "corner " << corner << " axis " << k;
}

struct PoseCase {
    const char* Name;
    int32_t Version;
    FixtureRotation Rotation;
    Point Corner1, Corner2; // where (100,0,0) and (0,0,100) land
};

// The one-face mesh of OneTriangleMesh at a frame offset of (10, 20, 30) and
// one rotation, a quarter turn (256) about one axis in each layout.
TEST(PoseMoveable, FaceLandsWhereTheFirstFramePutsIt) {
    const PoseCase cases[] = {
        {"TR1 unturned", LevelVersionTr1, {}, {110, 20, 30}, {10, 20, 130}},
        {"TR1 Y (both words)", LevelVersionTr1, {0, 256, 0}, {10, 20, -70}, {110, 20, 30}},
        {"TR1 X (high word)", LevelVersionTr1, {256, 0, 0}, {110, 20, 30}, {10, -80, 30}},
        {"TR2 Y one word", LevelVersionTr2, {0, 256, 0, true}, {10, 20, -70}, {110, 20, 30}},
        {"TR2 X two words", LevelVersionTr2, {256, 0, 0}, {110, 20, 30}, {10, -80, 30}},
        {"TR2 Y two words", LevelVersionTr2, {0, 256, 0}, {10, 20, -70}, {110, 20, 30}},
        {"TR3 Z one word", LevelVersionTr3, {0, 0, 256, true}, {10, 120, 30}, {10, 20, 130}},
    };
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FixtureLevel level = EmptyObjects(c.Version);
        const uint16_t mesh = AddFixtureMesh(level, OneTriangleMesh());
        const uint32_t frame = AddFixtureFrame(level, {10, 20, 30}, {c.Rotation});
        AddFixtureMoveable(level, 7, 1, mesh, 0, frame, 0);
        const ObjectModel model = PoseMoveable(*Load(level), 0);
        EXPECT_EQ(model.Problem, "");
        ASSERT_EQ(model.Triangles.size(), 1u);
        ExpectCorner(model.Triangles[0], 0, {10, 20, 30});
        ExpectCorner(model.Triangles[0], 1, c.Corner1);
        ExpectCorner(model.Triangles[0], 2, c.Corner2);
        EXPECT_EQ(model.Triangles[0].Texture, 0);
    }
}

// Three meshes: mesh 1 pushes the root and sits 100 above it, mesh 2 pops
// back to the root and sits 200 along its x, which the root's quarter turn
// about y carries to -z. Mesh 1 is itself turned, which mesh 2 must not see.
TEST(PoseMoveable, MeshTreePushesAndPopsParents) {
    FixtureLevel level = EmptyObjects(LevelVersionTr2);
    const uint16_t first = AddFixtureMesh(level, OneTriangleMesh());
    AddFixtureMesh(level, OneTriangleMesh());
    AddFixtureMesh(level, OneTriangleMesh());
    const uint32_t tree = AddFixtureMeshNode(level, 2, 0, -100, 0);
    AddFixtureMeshNode(level, 1, 200, 0, 0);
    const uint32_t frame = AddFixtureFrame(
        level, {0, -50, 0}, {{0, 256, 0, true}, {256, 0, 0, true}, {}});
    AddFixtureMoveable(level, 15, 3, first, tree, frame, 0);
    const ObjectModel model = PoseMoveable(*Load(level), 0);
    EXPECT_EQ(model.Problem, "");
    ASSERT_EQ(model.Triangles.size(), 3u);
    ExpectCorner(model.Triangles[1], 0, {0, -150, 0});
    ExpectCorner(model.Triangles[2], 0, {0, -50, -200});
    // Mesh 2 keeps the root's turn: its (100,0,0) corner points along -z.
    ExpectCorner(model.Triangles[2], 1, {0, -50, -300});
    // Mesh 1's own quarter turn about x lifts its (0,0,100) corner by 100.
    ExpectCorner(model.Triangles[1], 2, {0, -250, 0});
    EXPECT_FLOAT_EQ(model.Min[1], -250);
    EXPECT_FLOAT_EQ(model.Max[1], -50);
}

TEST(PoseMoveable, WithoutAnimationStandsUnposedAtTheOrigin) {
    FixtureLevel level = EmptyObjects(LevelVersionTr1);
    const uint16_t mesh = AddFixtureMesh(level, OneTriangleMesh());
    AddFixtureMoveable(level, 2, 1, mesh, 0, 0, 0xFFFF);
    const ObjectModel model = PoseMoveable(*Load(level), 0);
    ASSERT_EQ(model.Triangles.size(), 1u);
    ExpectCorner(model.Triangles[0], 1, {100, 0, 0});
}

struct DamageCase {
    const char* Name;
    std::function<void(FixtureLevel&)> Damage;
    std::size_t Triangles; // what is still drawn
};

// One sound moveable of two meshes, then one thing broken at a time: nothing
// is read outside the tables, the model says what is wrong and keeps only
// what could be read safely.
TEST(PoseMoveable, DamagedDataIsRefusedSafely) {
    const DamageCase cases[] = {
        {"first mesh beyond the pointers",
         [](FixtureLevel& l) { l.Moveables[6] = 9; }, 0},
        {"mesh count beyond the pointers", [](FixtureLevel& l) {
             l.Moveables[4] = 0xFF;
             l.Moveables[5] = 0xFF;
         }, 0},
        {"pointer beyond the mesh data",
         [](FixtureLevel& l) { l.MeshPointers[0] = 1000000; }, 0},
        {"pointer not on a word", [](FixtureLevel& l) { l.MeshPointers[0] = 3; }, 0},
        {"vertex count beyond the data",
         [](FixtureLevel& l) { l.MeshData[5] = 30000; }, 0},
        {"face count beyond the data",
         [](FixtureLevel& l) { l.MeshData[5 + 1 + 9 + 1 + 9 + 1] = 30000; }, 0},
        {"mesh tree beyond its data", [](FixtureLevel& l) { l.Moveables[8] = 200; }, 1},
        {"second pointer beyond the data",
         [](FixtureLevel& l) { l.MeshPointers[1] = 0xFFFFFFF0u; }, 1},
        {"frame beyond the frame data", [](FixtureLevel& l) { l.Moveables[13] = 0x7F; }, 2},
        {"face naming a vertex the mesh lacks",
         [](FixtureLevel& l) { l.MeshData[5 + 1 + 9 + 1 + 9 + 1 + 1 + 2] = 7; }, 1},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FixtureLevel level = EmptyObjects(LevelVersionTr1);
        const uint16_t first = AddFixtureMesh(level, OneTriangleMesh());
        AddFixtureMesh(level, OneTriangleMesh());
        const uint32_t tree = AddFixtureMeshNode(level, 0, 0, -100, 0);
        const uint32_t frame = AddFixtureFrame(level, {0, 0, 0}, {{}, {}});
        AddFixtureMoveable(level, 7, 2, first, tree, frame, 0);
        c.Damage(level);
        const auto image = Load(level);
        const ObjectModel model = PoseMoveable(*image, 0);
        EXPECT_NE(model.Problem, "");
        EXPECT_EQ(model.Triangles.size(), c.Triangles);
        EXPECT_NE(ReadBaseObjects(*image).Problems.find("Moveable 7: "), std::string::npos);
    }
}

// A static mesh of vertex shades with a coloured triangle: the colour comes
// from the palette of the version (TR1 6-bit entries by the low byte, TR2
// 32-bit entries by the high byte), the shades from the mesh.
TEST(ModelOfStaticMesh, ColouredFacesAndShades) {
    for (int32_t version : {LevelVersionTr1, LevelVersionTr2}) {
        SCOPED_TRACE(version);
        FixtureLevel level = EmptyObjects(version);
        FixtureMesh mesh = OneTriangleMesh();
        mesh.Shades = {0, 4096, 8191};
        mesh.Faces = {{{0, 1, 2}, uint16_t(version == LevelVersionTr1 ? 0x0005 : 0x0500), true}};
        level.Palette8[15] = 1, level.Palette8[16] = 2, level.Palette8[17] = 63;
        level.Palette16[20] = 10, level.Palette16[21] = 20, level.Palette16[22] = 30;
        const uint16_t pointer = AddFixtureMesh(level, mesh);
        AddFixtureStaticMesh(level, 12, pointer);
        AddFixtureStaticMesh(level, 13, pointer, 1); // collides, never drawn
        const BaseObjects objects = ReadBaseObjects(*Load(level));
        EXPECT_TRUE(objects.Statics.at(12).Drawn);
        EXPECT_FALSE(objects.Statics.at(13).Drawn);
        ASSERT_EQ(objects.Statics.count(12), 1u);
        const ObjectModel& model = objects.Statics.at(12);
        ASSERT_EQ(model.Triangles.size(), 1u);
        const ModelTriangle& t = model.Triangles[0];
        EXPECT_EQ(t.Texture, -1);
        EXPECT_EQ(t.Colour, version == LevelVersionTr1 ? 0x0408FFu : 0x0A141Eu);
        EXPECT_TRUE(t.VertexShaded);
        EXPECT_FLOAT_EQ(t.Shades[0], 2.0f);
        EXPECT_FLOAT_EQ(t.Shades[1], 1.0f);
        EXPECT_NEAR(t.Shades[2], 0.0f, 0.001f);
        // Anticlockwise seen from above, so clockwise from below: the face
        // looks down, its normal along +y (y pointing down).
        EXPECT_FLOAT_EQ(t.Normal[1], 1.0f);
    }
}

TEST(FirstSpriteOfSequence, ReadsTheFirstSpriteAndRefusesOnesTheLevelLacks) {
    FixtureLevel level = EmptyObjects(LevelVersionTr1);
    const int16_t first = AddFixtureSpriteTexture(level, 0, 8, 16, 32, 24, {-50, -100, 50, 0});
    AddFixtureSpriteSequence(level, 84, 1, first);
    AddFixtureSpriteSequence(level, 85, 1, 9);         // beyond the sprite textures
    AddFixtureSpriteTexture(level, 4, 0, 0, 8, 8, {}); // on a page the level lacks
    AddFixtureSpriteSequence(level, 86, 1, 1);
    const BaseObjects objects = ReadBaseObjects(*Load(level));
    ASSERT_EQ(objects.Sprites.size(), 1u);
    const SpriteImage& s = objects.Sprites.at(84);
    EXPECT_EQ(s.Page, 0);
    EXPECT_EQ(s.X, 8);
    EXPECT_EQ(s.Y, 16);
    EXPECT_EQ(s.Width, 32);
    EXPECT_EQ(s.Height, 24);
    EXPECT_EQ(s.Left, -50);
    EXPECT_EQ(s.Top, -100);
    EXPECT_EQ(s.Right, 50);
    EXPECT_EQ(s.Bottom, 0);
    EXPECT_NE(objects.Problems.find("Sprite sequence 85: "), std::string::npos);
    EXPECT_NE(objects.Problems.find("Sprite sequence 86: "), std::string::npos);
}

// TR3 Lara's own mesh pointers are placeholders: she is drawn with the
// meshes of her skin object and her own tree and frame.
TEST(ReadBaseObjects, Tr3LaraWearsHerSkin) {
    FixtureLevel level = EmptyObjects(LevelVersionTr3);
    const uint16_t placeholder = AddFixtureMesh(level, OneTriangleMesh());
    FixtureMesh skin = OneTriangleMesh();
    skin.Vertices[1] = {0, 0, -300};
    const uint16_t skinMesh = AddFixtureMesh(level, skin);
    const uint32_t frame = AddFixtureFrame(level, {5, 0, 0}, {{}});
    AddFixtureMoveable(level, 0, 1, placeholder, 0, frame, 0);
    AddFixtureMoveable(level, Tr3LaraSkin, 1, skinMesh, 0, frame, 0);
    const BaseObjects objects = ReadBaseObjects(*Load(level));
    ASSERT_EQ(objects.Moveables.at(0).Triangles.size(), 1u);
    ExpectCorner(objects.Moveables.at(0).Triangles[0], 1, {5, 0, -300});
}

} // namespace
