#include "level_fixture.h"
#include "editor/model/object_catalogue.h"
#include "object_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

// A TR1 base level with a wolf and door 1 as moveables, the pistols as a
// sprite sequence, an explosion sprite (an effect, no item) and one static.
BaseObjects WolfDoorAndPistols() {
    FixtureLevel level = MakeFixtureLevel(LevelVersionTr1);
    ClearFixtureObjects(level);
    const uint16_t mesh = AddFixtureMesh(level, OneTriangleMesh());
    const uint32_t frame = AddFixtureFrame(level, {0, 0, 0}, {{}});
    AddFixtureMoveable(level, 57, 1, mesh, 0, frame, 0);
    AddFixtureMoveable(level, 7, 1, mesh, 0, frame, 0);
    const int16_t sprite = AddFixtureSpriteTexture(level, 0, 0, 0, 16, 16, {-64, -128, 64, 0});
    AddFixtureSpriteSequence(level, 84, 1, sprite);
    AddFixtureSpriteSequence(level, 151, 1, sprite);
    AddFixtureStaticMesh(level, 3, mesh);
    std::string error;
    BaseObjects objects =
        LoadBaseObjects(WriteFixtureFile(LevelFileBytes(level), "catalogue.phd"), error);
    EXPECT_EQ(error, "");
    return objects;
}

TEST(ObjectCatalogue, ListsTheBaseLevelsTypesByGroup) {
    const std::vector<CatalogueEntry> catalogue = CatalogueOfBaseLevel(WolfDoorAndPistols());
    struct Expected {
        ObjectKind Kind;
        int32_t Id;
        ObjectGroup Group;
        const char* Name;
        const char* Short;
    };
    const Expected expected[] = {
        {ObjectKind::Moveable, 7, ObjectGroup::Enemies, "Wilk", "Wilk"},
        {ObjectKind::Sprite, 84, ObjectGroup::Pickups, "Pistolety", "Pistol."},
        {ObjectKind::Moveable, 57, ObjectGroup::Doors, "Drzwi 1", "Drzwi 1"},
        {ObjectKind::Static, 3, ObjectGroup::Statics, "Obiekt statyczny 3", "S 3"},
    };
    ASSERT_EQ(catalogue.size(), std::size(expected));
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(catalogue[i].Kind, expected[i].Kind);
        EXPECT_EQ(catalogue[i].Id, expected[i].Id);
        EXPECT_EQ(catalogue[i].Group, expected[i].Group);
        EXPECT_EQ(catalogue[i].Name, expected[i].Name);
        EXPECT_EQ(catalogue[i].ShortName, expected[i].Short);
    }
    EXPECT_EQ(FindCatalogueEntry(catalogue, ObjectKind::Sprite, 151), nullptr);
    ASSERT_NE(FindCatalogueEntry(catalogue, ObjectKind::Moveable, 57), nullptr);
}

// The same id is a different thing in each game; ids no table names keep a
// generic name; inventory models are named after their pickup.
TEST(ObjectCatalogue, NamesPerGame) {
    struct Case {
        int32_t Version, Id;
        ObjectGroup Group;
        const char* Name;
        bool Known;
    };
    const Case cases[] = {
        {LevelVersionTr1, 7, ObjectGroup::Enemies, "Wilk", true},
        {LevelVersionTr1Gold, 7, ObjectGroup::Enemies, "Wilk", true},
        {LevelVersionTr2, 7, ObjectGroup::Other, "Lara: animacje z granatnikiem", true},
        {LevelVersionTr3, 160, ObjectGroup::Pickups, "Pistolety", true},
        {LevelVersionTr2, 108, ObjectGroup::Doors, "Drzwi 3", true},
        {LevelVersionTr1, 101, ObjectGroup::Other, "Magnum (ekwipunek)", true},
        {LevelVersionTr1, 187, ObjectGroup::Other, "Obiekt 187", false},
        {LevelVersionTr3, 9999, ObjectGroup::Other, "Obiekt 9999", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const ObjectTypeName name = NameOfObjectType(c.Version, c.Id);
        EXPECT_EQ(name.Group, c.Group);
        EXPECT_EQ(name.Name, c.Name);
        EXPECT_EQ(name.Known, c.Known);
    }
    EXPECT_TRUE(IsInvisibleType(LevelVersionTr1, 169)); // camera target
    EXPECT_FALSE(IsInvisibleType(LevelVersionTr2, 169)); // an inventory model there
    EXPECT_TRUE(IsInvisibleType(LevelVersionTr3, 74));   // AI marker
    EXPECT_TRUE(IsItemSprite(LevelVersionTr2, 135));
    EXPECT_FALSE(IsItemSprite(LevelVersionTr2, 252)); // flame
    EXPECT_FALSE(IsItemSprite(LevelVersionTr3, 160)); // TR3 pickups are models
    EXPECT_FALSE(IsItemSprite(LevelVersionTr1, 191)); // beyond the table: room sprites
}

// Markers on the top view have room for eight characters (not bytes).
TEST(ObjectCatalogue, ShortNamesFitAMarker) {
    for (int32_t version : {LevelVersionTr1, LevelVersionTr2, LevelVersionTr3})
        for (int32_t id = 0; id < 400; ++id) {
            const std::string s = NameOfObjectType(version, id).ShortName;
            const auto characters =
                std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; });
            EXPECT_LE(characters, 8) << version << " " << id << " " << s;
        }
}

} // namespace
