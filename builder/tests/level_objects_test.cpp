#include "builder/level_objects.h"

#include "items_fixture.h"
#include "room_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A base with a model for type 15 and a sprite for type 135.
BaseObjects Base(int32_t version) {
    BaseObjects base;
    base.LevelVersion = version;
    ModelTriangle t;
    base.Moveables[15].Triangles = {t};
    base.Sprites[135] = SpriteImage{};
    return base;
}

// A TR2 items file by hand: a type-15 item in room 2 and a type-135 item in
// room 1 (at those world positions), then room 1 holding static 3 and room 2
// nothing; a third item stands outside every room.
std::vector<uint8_t> TwoItemsAndAStatic(int32_t x1, int32_t z1, int32_t x2, int32_t z2) {
    FixtureBytes b = ItemsFileStart();
    b.I32(3);
    b.I16(15).I16(1).I32(x2).I32(-256).I32(z2).I16(0x4000).I16(4096).I16(4096).U16(0);
    b.I16(135).I16(0).I32(x1).I32(0).I32(z1).I16(0).I16(-1).I16(-1).U16(0);
    b.I16(15).I16(0).I32(x1 - 100000).I32(0).I32(z1).I16(0).I16(-1).I16(-1).U16(0);
    b.U16(0);        // no added floor data
    b.I32(0);        // no cameras
    b.U16(2);        // two rooms
    b.U16(0).U16(1); // room 1: no lights, one static
    b.I32(512).I32(-128).I32(700).U16(0x8000).U16(5000).U16(5000).U16(3);
    b.U16(0).U16(0); // room 2: nothing
    return b.Bytes;
}

TEST(LevelObjects, ItemsAndStaticsOfAnItemsFileStandInTheirRooms) {
    auto project = std::make_unique<Project>();
    project->RoomCount = 2;
    for (int r = 0; r < 2; ++r) {
        MakeWalledRoom(project->Rooms[r], 4, 4);
        project->Rooms[r].MapX = 10 + 20 * r;
    }
    const float x1 = float(RoomWorldX(project->Rooms[0]) + 1536), z1 = float(RoomWorldZ(project->Rooms[0]) + 2560);
    const float x2 = float(RoomWorldX(project->Rooms[1]) + 1024), z2 = float(RoomWorldZ(project->Rooms[1]) + 2048);
    const BaseObjects base = Base(LevelVersionTr2);
    std::vector<PlacedObject> objects;
    std::string error;
    std::vector<std::string> skipped;
    ASSERT_TRUE(PlacedObjectsOfItemsFile(
        *project, WriteSideFile(TwoItemsAndAStatic(int32_t(x1), int32_t(z1), int32_t(x2), int32_t(z2)), "two.itm"),
        base, objects, error, &skipped))
        << error;
    EXPECT_EQ(skipped.size(), 1u);
    ASSERT_EQ(objects.size(), 3u);
    struct Expected {
        ObjectKind Kind;
        int32_t Type;
        float X, Y, Z;
        int32_t Angle, Intensity;
        int Room;
    };
    const Expected expected[] = {
        {ObjectKind::Moveable, 15, x2, -256, z2, 0x4000, 4096, 2},
        {ObjectKind::Sprite, 135, x1, 0, z1, 0, -1, 1},
        {ObjectKind::Static, 3, 512, -128, 700, 0x8000, 5000, 1},
    };
    for (std::size_t i = 0; i < objects.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(objects[i].Kind, expected[i].Kind);
        EXPECT_EQ(objects[i].Type, expected[i].Type);
        EXPECT_EQ(objects[i].X, expected[i].X);
        EXPECT_EQ(objects[i].Y, expected[i].Y);
        EXPECT_EQ(objects[i].Z, expected[i].Z);
        EXPECT_EQ(objects[i].Angle, expected[i].Angle);
        EXPECT_EQ(objects[i].Intensity, expected[i].Intensity);
        EXPECT_EQ(objects[i].Room, expected[i].Room);
    }

    EXPECT_FALSE(PlacedObjectsOfItemsFile(*project, WriteSideFile({1, 2, 3}, "bad.itm"), base,
                                          objects, error));
    EXPECT_NE(error.find("bad.itm"), std::string::npos);
    EXPECT_TRUE(objects.empty());
}

} // namespace

// The editor's items document drawn as the 3D view gets it: a model's type
// as a moveable, a sprite's as a sprite, statics in their rooms (1-based),
// and only the panel's pick lit.
TEST(LevelObjects, TheItemsDocumentsObjectsAsTheViewDrawsThem) {
    ItemsDocument document;
    document.Items.push_back({15, 1, 1000, -256, 2000, 16384, 4096, 4096, 0});
    document.Items.push_back({135, 0, 3000, 0, 4000, 0, -1, -1, 0});
    document.Rooms.resize(2);
    document.Rooms[1].Statics.push_back({512, -128, 700, 0x8000, 5000, 5000, 3});
    const BaseObjects base = Base(LevelVersionTr2);

    const std::vector<PlacedObject> none = PlacedObjectsOfDocument(document, base);
    ASSERT_EQ(none.size(), 3u);
    EXPECT_EQ(none[0].Kind, ObjectKind::Moveable);
    EXPECT_EQ(none[0].Room, 2);
    EXPECT_EQ(none[0].Angle, 16384);
    EXPECT_EQ(none[0].Intensity, 4096);
    EXPECT_EQ(none[1].Kind, ObjectKind::Sprite);
    EXPECT_EQ(none[1].Intensity, -1);
    EXPECT_FLOAT_EQ(none[1].X, 3000.f);
    EXPECT_FLOAT_EQ(none[1].Z, 4000.f);
    EXPECT_EQ(none[2].Kind, ObjectKind::Static);
    EXPECT_EQ(none[2].Type, 3);
    EXPECT_EQ(none[2].Room, 2);
    EXPECT_EQ(none[2].Angle, 0x8000);
    EXPECT_FLOAT_EQ(none[2].Y, -128.f);
    for (const PlacedObject& o : none)
        EXPECT_FALSE(o.Selected);

    const std::vector<PlacedObject> item = PlacedObjectsOfDocument(document, base, 1);
    EXPECT_TRUE(item[1].Selected);
    EXPECT_FALSE(item[0].Selected || item[2].Selected);
    const std::vector<PlacedObject> stat = PlacedObjectsOfDocument(document, base, -1, 1, 0);
    EXPECT_TRUE(stat[2].Selected);
    EXPECT_FALSE(stat[0].Selected || stat[1].Selected);
}
