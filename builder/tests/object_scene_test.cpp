#include "builder/object_scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A base with a one-triangle moveable (type 7) on texture 1 (page 1 of two,
// corners at texels 64..128), a sprite pickup (type 84) and a static (3).
struct Base {
    BaseObjects objects;
    BaseTextures textures;
    Base() {
        ModelTriangle t;
        const float corners[3][3] = {{0, 0, 0}, {100, 0, 0}, {0, -200, 0}};
        std::copy(&corners[0][0], &corners[0][0] + 9, &t.Corners[0][0]);
        t.Texture = 1;
        t.Normal[2] = 1; // facing +z
        ObjectModel model;
        model.Triangles = {t};
        model.Max[0] = 100, model.Min[1] = -200;
        objects.Moveables[7] = model;
        objects.Statics[3] = model;
        objects.Moveables[169] = model; // TR1's camera target: a placeholder
        objects.Statics[4] = model;
        objects.Statics[4].Drawn = false;
        objects.Sprites[84] = SpriteImage{0, 16, 32, 64, 32, -40, -96, 40, 8};
        textures.Pages.resize(2, ArgbPicture{256, 256, std::vector<uint32_t>(65536, 0xFFFFFFFFu)});
        textures.Textures.resize(2);
        textures.Textures[1].Page = 1;
        textures.Textures[1].Corners = {{{64, 64}, {128, 64}, {128, 128}, {64, 128}}};
    }
};

TEST(ObjectScene, AModelStandsTurnedAtItsPositionTexturedFromTheBase) {
    const Base base;
    Scene scene;
    // A quarter turn: the model's +x points to -z.
    AppendPlacedObjects(scene, {{ObjectKind::Moveable, 7, 1024, -256, 2048, 16384}}, base.objects,
                        base.textures);
    ASSERT_EQ(scene.Triangles.size(), 3u);
    EXPECT_TRUE(scene.Lines.empty());
    const float expected[3][3] = {{1024, -256, 2048}, {1024, -256, 1948}, {1024, -456, 2048}};
    const float uv[3][2] = {{0.25f, 0.625f}, {0.5f, 0.625f}, {0.5f, 0.75f}};
    for (int c = 0; c < 3; ++c) {
        const SceneVertex& v = scene.Triangles[c];
        EXPECT_NEAR(v.X, expected[c][0], 0.01f);
        EXPECT_NEAR(v.Y, expected[c][1], 0.01f);
        EXPECT_NEAR(v.Z, expected[c][2], 0.01f);
        EXPECT_FLOAT_EQ(v.U, uv[c][0]);
        EXPECT_FLOAT_EQ(v.V, uv[c][1]);
        EXPECT_EQ(v.Textured, 1);
    }
    // Its +z normal turned to +x (east), away from the light, which shines
    // from above, the west and the south: the darkest shade.
    EXPECT_FLOAT_EQ(scene.Triangles[0].Shade, 0.6f);
}

TEST(ObjectScene, SpritesStaticsSelectionAndMissingTypes) {
    const Base base;
    struct Case {
        const char* Name;
        PlacedObject Object;
        std::size_t Vertices, LinePoints;
    };
    const Case cases[] = {
        // Two crossed quads, each side of each: 8 triangles.
        {"sprite", {ObjectKind::Sprite, 84, 0, 0, 0}, 24, 0},
        {"static", {ObjectKind::Static, 3, 0, 0, 0}, 3, 0},
        // The game has no model for type 8 in this base: a box alone.
        {"missing type", {ObjectKind::Moveable, 8, 0, 0, 0}, 0, 24},
        // The game never draws a camera target: a box, not its placeholder mesh.
        {"invisible type", {ObjectKind::Moveable, 169, 0, 0, 0}, 0, 24},
        {"static the game does not draw", {ObjectKind::Static, 4, 0, 0, 0}, 0, 24},
        {"static id is not a moveable id", {ObjectKind::Static, 7, 0, 0, 0}, 0, 24},
        {"selected", {ObjectKind::Moveable, 7, 0, 0, 0, 0, -1, true}, 3, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Scene scene;
        AppendPlacedObjects(scene, {c.Object}, base.objects, base.textures);
        EXPECT_EQ(scene.Triangles.size(), c.Vertices);
        EXPECT_EQ(scene.Lines.size(), c.LinePoints);
    }

    // The sprite's bottom reaches 8 below the anchor: raised to stand on it.
    Scene sprite;
    AppendPlacedObjects(sprite, {{ObjectKind::Sprite, 84, 0, 1000, 0}}, base.objects,
                        base.textures);
    float min[3], max[3];
    ASSERT_TRUE(SceneBounds(sprite, min, max));
    EXPECT_FLOAT_EQ(max[1], 1000);
    EXPECT_FLOAT_EQ(min[1], 1000 - 104);
    EXPECT_FLOAT_EQ(min[0], -40);
    EXPECT_FLOAT_EQ(sprite.Triangles[0].U, 16.0f / 256);
    EXPECT_FLOAT_EQ(sprite.Triangles[2].V, (32.0f + 32) / 512);

    // The selected one is brighter, with an intensity darker.
    Scene shades;
    AppendPlacedObjects(shades,
                        {{ObjectKind::Moveable, 7, 0, 0, 0, 0, -1, false},
                         {ObjectKind::Moveable, 7, 0, 0, 0, 0, -1, true},
                         {ObjectKind::Moveable, 7, 0, 0, 0, 0, 6144, false}},
                        base.objects, base.textures);
    ASSERT_EQ(shades.Triangles.size(), 9u);
    EXPECT_GT(shades.Triangles[3].Shade, shades.Triangles[0].Shade);
    EXPECT_LT(shades.Triangles[6].Shade, shades.Triangles[0].Shade);
}

} // namespace
