// Flip pairs in the built level: the base names its partner, everything that
// leads into the pair leads into the base, and the partner's items stand in
// the base's room; navigation over both states of the map.

#include "builder/build_driver.h"
#include "builder/flip_build.h"
#include "builder/floor_dat.h"
#include "builder/navigation.h"
#include "builder/room_scene.h"

#include "editor/model/flip_rooms.h"
#include "editor/model/items_project.h"
#include "level/items_file.h"
#include "level/side_files_parse.h"
#include "editor/model/room_operations.h"
#include "level/file_io.h"
#include "level/level_io.h"
#include "level_fixture.h"
#include "valid_level_fixture.h"
#include "navigation_fixture.h"
#include "recording_services.h"
#include "two_rooms_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

using FlipBuild = TwoRoomsTest;

TEST_F(FlipBuild, TheBaseNamesItsPartnerAndWhatLeadsIntoThePairLeadsIntoTheBase) {
    // Room 3 is room 2's partner; room 1 has a portal view into room 3 and a
    // sector whose room below is room 3 (0-based 2).
    project->RoomCount = 3;
    project->Rooms[2] = project->Rooms[1];
    project->Rooms[2].FlipBase = 2;
    project->Rooms[0].PortalCount = 1;
    project->Rooms[0].Portals[0] = PortalView{4, 3, 1, 1, 3, 6};
    project->Rooms[1].PortalCount = 1;
    project->Rooms[1].Portals[0] = PortalView{3, 1, 1, 1, 2, 1};
    project->Rooms[2].PortalCount = 1;
    project->Rooms[2].Portals[0] = PortalView{3, 1, 1, 1, 2, 1};
    SectorOf(0, 3, 3).RoomBelow = 2;

    auto image = NewLevelImage();
    for (int r = 1; r <= 3; ++r)
        PlaceRoom(*image, project->Rooms[r - 1], r);
    LinkFlipRooms(*image, *project);

    EXPECT_EQ(image->Rooms[0].AlternateRoom, -1);
    EXPECT_EQ(image->Rooms[1].AlternateRoom, 2);
    EXPECT_EQ(image->Rooms[2].AlternateRoom, -1);
    EXPECT_EQ(image->Rooms[0].Portals[0].AdjoiningRoom, 1);
    EXPECT_EQ(image->Rooms[1].Portals[0].AdjoiningRoom, 0);
    EXPECT_EQ(image->Rooms[2].Portals[0].AdjoiningRoom, 0);
    // The pair's portals are the same doorway in both states.
    EXPECT_EQ(0, std::memcmp(&image->Rooms[1].Portals[0], &image->Rooms[2].Portals[0],
                             sizeof(RoomPortal)));
    EXPECT_EQ(image->Rooms[0].Grid.Sectors[2 * 6 + 2].RoomBelow, 1);
    EXPECT_EQ(image->Rooms[2].X, image->Rooms[1].X);
    EXPECT_EQ(image->Rooms[2].Z, image->Rooms[1].Z);
}

TEST_F(FlipBuild, WithoutPairsNothingChanges) {
    project->Rooms[0].PortalCount = 1;
    project->Rooms[0].Portals[0] = PortalView{4, 2, 1, 1, 3, 6};
    auto image = NewLevelImage();
    for (int r = 1; r <= 2; ++r)
        PlaceRoom(*image, project->Rooms[r - 1], r);
    const LevelRoom before = image->Rooms[0];
    LinkFlipRooms(*image, *project);
    EXPECT_TRUE(image->Rooms[0] == before);
    EXPECT_EQ(image->Rooms[1].AlternateRoom, -1);
}

TEST_F(FlipBuild, TheWholeProjectIsRenderedAsTheLevelStartsAndAPartnerAlone) {
    const BaseTextures textures;
    const Scene plain = SceneOfProject(*project, 0, textures);
    project->RoomCount = 3;
    project->Rooms[2] = project->Rooms[1];
    project->Rooms[2].FlipBase = 2;
    // Made different, so a partner drawn by mistake would show.
    project->Rooms[2].Grid.Sectors[5].Floor -= 4;
    const Scene withPair = SceneOfProject(*project, 0, textures);
    EXPECT_EQ(withPair.Triangles.size(), plain.Triangles.size());
    EXPECT_FALSE(SceneOfProject(*project, 3, textures).Triangles.empty());
}

// A whole build of two rooms and the second one's partner, the player
// placed in the partner.
TEST(FlipBuildLevel, ThePartnersItemsStandInTheBaseAndTheLevelLoadsBack) {
    for (int32_t version : {LevelVersionTr1, LevelVersionTr3}) {
        SCOPED_TRACE(version);
        RecordingEditor f;
        const std::string folder = FixtureFolder() + "/flip-build-" + std::to_string(version);
        std::filesystem::create_directories(folder);
        f.state.ProgramDir = folder + "/";
        const std::vector<uint16_t> words = FloorDatWords();
        WriteFileAtomically(folder + "/floor.dat", words.data(), words.size() * 2);
        const std::string basePath = folder + (version == LevelVersionTr1 ? "/base.phd" : "/base.tr2");
        WriteFileAtomically(basePath, LevelFileBytes(MakeValidFixtureLevel(version)));
        for (int i = 0; i < 10; ++i)
            f.ui.RoomValues.Textures[i] = 1;
        f.ui.RoomValues.Length = 6;
        f.ui.RoomValues.Width = 5;
        NewRoom(f.editor);
        NewRoom(f.editor);
        // A light in room 2, which its partner gets a copy of.
        const Room& hall = f.project->Rooms[1];
        ContentsOfRoom(f.state.Items, 1).Lights.push_back(
            RoomLight{int32_t(RoomWorldX(hall) + 2048), -512, int32_t(RoomWorldZ(hall) + 2048),
                      4096, 4096, 2048, 2048});
        MakeFlipPartner(f.editor); // room 3, of room 2
        ASSERT_EQ(f.project->RoomCount, 3);
        // The player stands in the partner.
        f.state.Items.Items = {StartItem(f.project->Rooms[2], 2)};
        f.ui.BuildTexts[2] = basePath;
        f.ui.BuildTexts[3] = folder + (version == LevelVersionTr1 ? "/out.phd" : "/out.tr2");
        std::filesystem::remove(f.ui.BuildTexts[3]);

        std::vector<BuildWarning> warnings;
        ASSERT_TRUE(MakeLevel(f.editor, &warnings)) << ::testing::PrintToString(f.ui.Messages);
        auto level = NewLevelImage();
        ASSERT_EQ(LoadLevel(*level, f.ui.BuildTexts[3]), 0);
        ASSERT_EQ(level->RoomCount, 3);
        EXPECT_EQ(level->Rooms[1].AlternateRoom, 2);
        EXPECT_EQ(level->Rooms[2].AlternateRoom, -1);
        EXPECT_EQ(level->Rooms[2].X, level->Rooms[1].X);
        ASSERT_EQ(level->ItemCount, 1);
        const int16_t room = version == LevelVersionTr1 ? level->ItemsTr1[level->ItemCount - 1].Room
                                                        : level->ItemsTr2[level->ItemCount - 1].Room;
        EXPECT_EQ(room, 1);
        EXPECT_EQ(level->Rooms[2].LightCount, 1);

        // karvelt's save and restore keep the partner's light where it is.
        const std::string itm = folder + "/flip.itm";
        SaveItems(*level, itm);
        auto rebuilt = NewLevelImage();
        ASSERT_EQ(LoadLevel(*rebuilt, f.ui.BuildTexts[3]), 0);
        const std::vector<uint8_t> saved = ReadWholeFile(itm);
        ASSERT_EQ(MergeItems(*rebuilt, saved.data(), saved.size(), itm, nullptr), 0);
        EXPECT_EQ(rebuilt->Rooms[2].LightCount, 1);
        EXPECT_TRUE(rebuilt->Rooms[2].LightsTr1 == level->Rooms[2].LightsTr1);
        EXPECT_TRUE(rebuilt->Rooms[2].LightsTr2 == level->Rooms[2].LightsTr2);
        EXPECT_EQ(rebuilt->Rooms[1].AlternateRoom, 2);
        // No trigger flips slot 0 yet: the build says so, and nothing about
        // the pair overlapping.
        bool slotWarned = false;
        for (const BuildWarning& w : warnings) {
            slotWarned |= w.Text.find("flip slot 0 is used by alternate rooms") != std::string::npos;
            EXPECT_EQ(w.Text.find("overlaps"), std::string::npos) << w.Text;
        }
        EXPECT_TRUE(slotWarned);
        ClearProject(f.editor);
    }
}

// Room 0 (x 0-3) and room 1 (x 2-5) share a doorway at z 1; room 2 is room
// 1's partner, its floor two clicks up, with the doorway back to room 0.
NavLevel FlippedDoorway(int32_t version) {
    NavLevel l(version);
    l.SideBySide(3, 1);
    l.Room(2, 4, 3, 2048, 0, -2);
    l.Portal(2, 0, 1, 0);
    for (LevelRoom& room : l.image->Rooms)
        room.AlternateRoom = -1;
    l.image->Rooms[1].AlternateRoom = 2;
    BuildNavigation(*l.image);
    return l;
}

TEST(FlipNavigation, OverlapsHoldBothStatesAndTheFlippedZonesSeeThePartner) {
    const NavLevel l = FlippedDoorway(LevelVersionTr1);
    // A box a sector column: room 0's boxes 0 (x 1) and 1 (x 2, before the
    // doorway), the base's 2 (x 3) and 3 (x 4), the partner's 4 and 5 at the
    // same places, two clicks up.
    ASSERT_EQ(l.image->BoxCount, 6);
    EXPECT_EQ(l.image->BoxesTr1[2].Xmin, l.image->BoxesTr1[4].Xmin);
    EXPECT_EQ(l.image->BoxesTr1[4].TrueFloor, -512);
    // Box 1 meets the base's box 2 in the normal map and the partner's box 4
    // in the flipped one.
    EXPECT_EQ(l.image->Overlaps, (std::vector<uint16_t>{0x8001,                 // box 0
                                                        0x0000, 0x0002, 0x8004, // box 1
                                                        0x0001, 0x8003,         // box 2
                                                        0x8002,                 // box 3
                                                        0x0001, 0x8005,         // box 4
                                                        0x8004}));              // box 5
    // TR1: ground 1, ground 2, fly, then the same flipped; one word a box.
    // Normal: the partner's boxes are out of reach, each alone. Flipped: the
    // base's are, and the partner's two clicks part it from room 0 only for
    // one-click walkers.
    EXPECT_EQ(l.image->Zones, (std::vector<uint16_t>{
                                  0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 1, 2, // normal
                                  0, 0, 1, 2, 3, 3, 0, 0, 1, 2, 0, 0, 0, 0, 1, 2, 0, 0  // flipped
                              }));
}

TEST(FlipNavigation, ADoorInABaseIsolatesTheSameSectorInItsPartner) {
    NavLevel l(LevelVersionTr2);
    l.Room(0, 5, 5, 0, 0);
    l.Room(1, 5, 5, 0, 0);
    l.image->Rooms[0].AlternateRoom = 1;
    l.image->Rooms[1].AlternateRoom = -1;
    // A TR2 door in the middle of the base, facing north.
    l.Item(106, 0, 2 * 1024 + 512, 2 * 1024 + 512);
    BuildNavigation(*l.image);
    const auto isolated = [&](int r) {
        std::vector<int> boxes;
        for (int x = 1; x < 4; ++x)
            for (int z = 1; z < 4; ++z)
                boxes.push_back(l.At(r, x, z).BoxIndex);
        std::sort(boxes.begin(), boxes.end());
        return std::unique(boxes.begin(), boxes.end()) - boxes.begin();
    };
    // The door's sector and the one it walls off are boxes of their own in
    // both rooms of the pair.
    EXPECT_EQ(isolated(0), isolated(1));
    EXPECT_GE(isolated(1), 3);
}

} // namespace
