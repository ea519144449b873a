/*
 * Exercises adding, cloning, resizing, deleting and finding rooms, and clearing the project, on
 * top of the shared model fixture. A test sets dialog values on Ui, runs an operation, then reads
 * the outcome from the project P, the drag position in State and the calls Ui recorded. Room
 * numbers such as CurrentRoom start at 1, while P.Rooms and the selected list row start at 0, so
 * room 2 is P.Rooms[1]. Sizes are passed as rows along z first, then columns along x. A sector
 * takes 10 map pixels, and a thumbnail is 2 pixels larger than its sectors in both directions.
 */
#include "model_fixture.h"

#include "editor/model/project_global.h"
#include "editor/model/room_operations.h"
#include "level/sector_helpers.h"

using RoomOperations = ModelTest;

TEST_F(RoomOperations, FirstNewRoomGoesToTheMapCornerAndTheNextOneBesideIt) {
    AddRoom();
    ASSERT_EQ(P.RoomCount, 1);
    const Room& first = P.Rooms[0];
    EXPECT_EQ(ToStdString(first.Name), "Room #1");
    EXPECT_EQ(first.Grid.SectorsZ, 10);
    EXPECT_EQ(first.Grid.SectorsX, 10);
    EXPECT_EQ(first.MapX, 0);
    EXPECT_EQ(first.MapZ, 860); // 962 - (10 * 10 + 2)
    EXPECT_EQ(RoomWorldX(first), 0);
    EXPECT_EQ(RoomWorldZ(first), 0);
    EXPECT_EQ(first.Thumbnail.Width, 102u);
    EXPECT_EQ(first.Thumbnail.Height, 102u);

    // The length of the call log is noted here so that CallsSince leaves out what the first
    // AddRoom recorded.
    const std::size_t before = Ui.Calls.size();
    AddRoom();
    EXPECT_EQ(P.CurrentRoom, 2);
    // Above the first: the first free place beside it in reading order.
    EXPECT_EQ(P.Rooms[1].MapX, 0);
    // 860 - 10 rows * 10 pixels = 760. The step leaves out the thumbnail's 2 extra pixels, so the
    // pictures share a strip: the new one covers rows 760 to 861 and the first begins at 860.
    EXPECT_EQ(P.Rooms[1].MapZ, 760);
    EXPECT_EQ(State.DragX, 0);
    EXPECT_EQ(State.DragZ, 760);
    EXPECT_EQ(Ui.RoomList, (std::vector<std::string>{"Room #1", "Room #2"}));
    EXPECT_EQ(Ui.Selected, 1);
    // The previous room is merged into the map before the new one is shown.
    const auto calls = Ui.CallsSince(before);
    const auto merge = std::find(calls.begin(), calls.end(), "MergeRoomIntoMap Room #1");
    const auto refresh = std::find(calls.begin(), calls.end(), "RefreshMapView");
    ASSERT_NE(merge, calls.end());
    // Had the refresh been missing, find would return end() and this comparison would still hold;
    // the check of the last call below is what proves that the refresh took place.
    EXPECT_LT(merge, refresh);
    EXPECT_EQ(calls.back(), "RefreshMapView");
}

TEST_F(RoomOperations, NewRoomCopiesTheDialogValues) {
    Ui.RoomValues.DefaultFloor = 131;
    Ui.RoomValues.DefaultCeiling = 151;
    Ui.RoomValues.ItemLight = 7;
    Ui.RoomValues.RoomLight = 21;
    Ui.RoomValues.Water = true;
    Ui.RoomValues.Sky = true;
    for (int i = 0; i < 10; ++i)
        Ui.RoomValues.Textures[i] = i; // shown 1-based: 0 means none
    // Rows come first, so this room is wide and flat: 32 columns give a thumbnail 32 * 10 + 2 =
    // 322 wide, and 3 rows give one 32 high.
    AddRoom(3, 32);
    const Room& room = P.Rooms[0];
    EXPECT_EQ(room.DefaultFloor, 131);
    EXPECT_EQ(room.DefaultCeiling, 151);
    EXPECT_EQ(room.ItemLight, 7);
    EXPECT_EQ(room.RoomLight, 21);
    EXPECT_EQ(room.Water, 1);
    EXPECT_EQ(room.WindRain, 0);
    EXPECT_EQ(room.Swamp, 0);
    EXPECT_EQ(room.Sky, 1);
    // The room stores textures counted from 0, one less than the dialog shows. The dialog's 0, no
    // texture, becomes -1, and its 9 becomes 8.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(room.DefaultTextures[i], i - 1);
    // 3 rows of cells, 32 columns.
    EXPECT_EQ(room.Thumbnail.Width, 322u);
    EXPECT_EQ(room.Thumbnail.Height, 32u);
    EXPECT_EQ(room.MapZ, 962 - 32);
}

TEST_F(RoomOperations, NewRoomProposesTheNextNameAndListsTheNameAsStored) {
    AddRoom();
    // With the dialog set to cancel, NewRoom must stop after showing it, leaving the room count
    // and the room list alone.
    Ui.RoomDialogOk = false;
    const std::size_t before = Ui.Calls.size();
    NewRoom(Ed);
    // Cancelled: the dialog was offered "Room #2", nothing else happened.
    EXPECT_EQ(Ui.CallsSince(before),
              (std::vector<std::string>{"RoomDialog", "SetRoomDialog Room #2",
                                        "ShowRoomPropertiesDialog Cancel"}));
    EXPECT_EQ(P.RoomCount, 1);

    // A longer name than the dialog lets through keeps 20 characters, and the
    // list shows what the room holds, never more.
    Ui.RoomDialogOk = true;
    // The hook runs while the dialog is open, so it can check the proposed name and then replace
    // it as a user would, before NewRoom reads the values back.
    Ui.WhileRoomDialogShown = [](RoomDialogValues& v) {
        EXPECT_EQ(v.Name, "Room #2");
        v.Name = "A rather long room name over twenty";
    };
    NewRoom(Ed);
    EXPECT_EQ(P.RoomCount, 2);
    EXPECT_EQ(ToStdString(P.Rooms[1].Name), "A rather long room n");
    EXPECT_EQ(Ui.RoomList.back(), "A rather long room n");
}

TEST_F(RoomOperations, InitRoomSectorsMakesAFloorOfDefaultsInsideASolidRing) {
    AddRoom(10, 10);
    const Room& room = P.Rooms[0];
    int inner = 0, border = 0;
    for (int x = 1; x <= 10; ++x) {
        for (int z = 1; z <= 10; ++z) {
            const LevelSector s = GetSector(room.Grid, x, z);
            EXPECT_EQ(s.FloorDataIndex, 0);
            EXPECT_EQ(s.BoxIndex, 0xFFFF);
            EXPECT_EQ(s.RoomBelow, 255);
            EXPECT_EQ(s.RoomAbove, 255);
            EXPECT_EQ(s.Ceiling, -12);
            // The outermost sectors become wall by raising their floor to the ceiling height,
            // which leaves no open space. In a 10 x 10 room that is 36 sectors around an open 8 x
            // 8 = 64.
            const bool ring = x == 1 || x == 10 || z == 1 || z == 10;
            EXPECT_EQ(s.Floor, ring ? -12 : 0) << x << "," << z;
            ++(ring ? border : inner);
        }
    }
    EXPECT_EQ(inner, 64);
    EXPECT_EQ(border, 36);
    // Sector (x = 2, z = 3) is index 23; the defaults are spread over it with
    // the surface texture moved between back and left.
    EXPECT_EQ(SectorIndex(room.Grid, 3, 4), 24);
    // SectorIndex counts from 1 and RoomSectors from 0, so index 24 for sector (3, 4) is entry 23
    // here. With 10 rows that is (3 - 1) * 10 + 4 = 24.
    const RoomSector& r = room.RoomSectors[23];
    EXPECT_EQ(+r.FloorShape, 1);
    EXPECT_EQ(r.CeilingShape, 1);
    EXPECT_EQ(r.FloorLights[LightSurface], 16);
    EXPECT_EQ(r.CeilingLights[LightFront], 16);
    // No sector past the room was touched.
    EXPECT_EQ(+room.RoomSectors[100].FloorShape, 0);
    EXPECT_EQ(room.Grid.Sectors[100].BoxIndex, 0);
}

// 4 sectors along z, 6 along x: entry x * 4 + z (0-based), read raw so that
// a row length of SectorsX instead of SectorsZ cannot pass.
TEST_F(RoomOperations, InitRoomSectorsRingInANonSquareRoom) {
    // Sector heights run downwards from editor height 127: floor 123 becomes 127 - 123 = 4 and
    // ceiling 135 becomes 127 - 135 = -8. Values other than the defaults show that the dialog's
    // heights reach the sectors.
    Ui.RoomValues.DefaultFloor = 123;
    Ui.RoomValues.DefaultCeiling = 135;
    AddRoom(4, 6);
    const Room& room = P.Rooms[0];
    ASSERT_EQ(room.Grid.SectorsZ, 4);
    ASSERT_EQ(room.Grid.SectorsX, 6);
    for (int x = 0; x < 6; ++x) {
        for (int z = 0; z < 4; ++z) {
            const LevelSector& s = room.Grid.Sectors[x * 4 + z];
            const bool ring = x == 0 || x == 5 || z == 0 || z == 3;
            // Unary plus turns a narrow integer into an int, so a failure prints a number and not
            // a character.
            EXPECT_EQ(+s.Floor, ring ? -8 : 4) << x << "," << z;
            EXPECT_EQ(+s.Ceiling, -8) << x << "," << z;
            EXPECT_EQ(s.BoxIndex, 0xFFFF);
        }
    }
    EXPECT_EQ(room.Grid.Sectors[24].BoxIndex, 0); // past the 24 sectors in use
    EXPECT_EQ(+room.RoomSectors[23].FloorShape, 1);
    EXPECT_EQ(+room.RoomSectors[24].FloorShape, 0);
}

// The ten defaults run front, back, left, right, surface for the floor and then the same for the
// ceiling. Ten different values make any swap visible: 11 to 20 in the dialog arrive as 10 to 19.
TEST_F(RoomOperations, InitRoomSectorsOrdersTexturesAsTheSectorStoresThem) {
    for (int i = 0; i < 10; ++i)
        Ui.RoomValues.Textures[i] = 11 + i; // stored 10..19
    AddRoom(4, 5);
    const RoomSector& r = P.Rooms[0].RoomSectors[7];
    EXPECT_EQ(+r.FloorTextures[TexFront], 10);
    EXPECT_EQ(+r.FloorTextures[TexBack], 11);
    EXPECT_EQ(+r.FloorTextures[TexLeft], 12);
    EXPECT_EQ(+r.FloorTextures[TexRight], 13);
    EXPECT_EQ(+r.FloorTextures[TexSurface], 14);
    EXPECT_EQ(+r.CeilingTextures[TexFront], 15);
    EXPECT_EQ(+r.CeilingTextures[TexBack], 16);
    EXPECT_EQ(+r.CeilingTextures[TexLeft], 17);
    EXPECT_EQ(+r.CeilingTextures[TexRight], 18);
    EXPECT_EQ(+r.CeilingTextures[TexSurface], 19);
}

TEST_F(RoomOperations, InitRoomSectorsOnAResizeKeepsSlopesLinksAndPortals) {
    AddRoom(5, 5);
    Room& room = P.Rooms[0];
    room.RoomSectors[6].FloorSlope = 3;
    room.RoomSectors[6].LinkKind = 2;
    room.PortalCount = 1;
    room.Portals[0].TargetRoom = 1;
    // Sector data is kept by array index and does not follow a position in the room. Entry 6 is x
    // = 1, z = 1 (from 0) with five rows, but x = 1, z = 0 with six, and its slope and link stay
    // in entry 6.
    InitRoomSectors(Ed, 6, 4);
    EXPECT_EQ(room.Grid.SectorsZ, 6);
    EXPECT_EQ(room.Grid.SectorsX, 4);
    EXPECT_EQ(+room.RoomSectors[6].FloorSlope, 3);
    EXPECT_EQ(+room.RoomSectors[6].LinkKind, 2);
    EXPECT_EQ(room.PortalCount, 1);
    // A size beyond the grid is held to 32 sectors, never past the arrays.
    InitRoomSectors(Ed, 40, 33);
    EXPECT_EQ(room.Grid.SectorsZ, 32);
    EXPECT_EQ(room.Grid.SectorsX, 32);
}

TEST_F(RoomOperations, NewRoomInASlotFreedByDeleteStartsClean) {
    AddRoom();
    AddRoom();
    // This reference is read again after the delete and the next AddRoom, which relies on a room's
    // slot keeping its address. The values set below are leftovers that the next room in the slot
    // must not inherit.
    Room& second = P.Rooms[1];
    second.PortalCount = 2;
    second.Portals[1].TargetRoom = 1;
    second.RoomSectors[5].LinkKind = 1;
    second.RoomSectors[5].FloorSlope = 4;
    DeleteLastRoom(Ed);
    AddRoom();
    EXPECT_EQ(P.RoomCount, 2);
    EXPECT_EQ(second.PortalCount, 0);
    EXPECT_EQ(+second.Portals[1].TargetRoom, 0);
    EXPECT_EQ(+second.RoomSectors[5].LinkKind, 0);
    EXPECT_EQ(+second.RoomSectors[5].FloorSlope, 0);
}

TEST_F(RoomOperations, CloneCopiesTheCurrentRoomBesideItAndKeepsItCurrent) {
    for (int i = 0; i < 5; ++i)
        AddRoom(4 + i, 5);
    // CurrentRoom counts from 1, so 3 selects P.Rooms[2], the room with 6 rows and 5 columns.
    P.CurrentRoom = 3;
    Room& source = P.Rooms[2];
    source.PortalCount = 1;
    source.Portals[0] = PortalView{5, 2, 3, 4, 1, 2};
    source.RoomSectors[7].LinkKind = 2;
    source.Grid.Sectors[7].RoomAbove = 1;
    const std::size_t before = Ui.Calls.size();
    CloneRoom(Ed);
    ASSERT_EQ(P.RoomCount, 6);
    EXPECT_EQ(P.CurrentRoom, 3);
    const Room& copy = P.Rooms[5];
    // The copy is room 6, so the 2 in its name is a suffix put after the source's name and not the
    // new room's number.
    EXPECT_EQ(ToStdString(copy.Name), "Room #3 2");
    // The rooms stand in a column: above the source is room 4, left of it
    // is off the map, so the copy goes right of it.
    EXPECT_EQ(copy.MapX, source.MapX + 50);
    EXPECT_EQ(copy.MapZ, source.MapZ);
    // Comparing whole arrays as bytes also covers the entries beyond the room's size, so the copy
    // must take the storage as it is and not just the sectors in use.
    EXPECT_EQ(std::memcmp(&copy.Grid, &source.Grid, sizeof(SectorGrid)), 0);
    EXPECT_EQ(std::memcmp(copy.RoomSectors, source.RoomSectors, sizeof copy.RoomSectors), 0);
    EXPECT_EQ(std::memcmp(copy.Portals, source.Portals, sizeof copy.Portals), 0);
    EXPECT_EQ(copy.PortalCount, 1);
    // Its own thumbnail, the size of the source's.
    EXPECT_NE(copy.Thumbnail.Pixels, source.Thumbnail.Pixels);
    EXPECT_EQ(copy.Thumbnail.Height, 62u);
    EXPECT_EQ(Ui.CallsSince(before),
              (std::vector<std::string>{"MapHeight", "RoomListAppend Room #3 2", "RedrawMap"}));
}

TEST_F(RoomOperations, CloneAndNewRoomRefuseBeyondEightyRoomsAndCloneNeedsARoom) {
    CloneRoom(Ed);
    EXPECT_EQ(P.RoomCount, 0);
    EXPECT_EQ(Ui.Messages, (std::vector<std::string>{"Brak pomieszczeń do sklonowania!"}));

    AddRoom(3, 3);
    // One room exists already, so the loop starts at 1 and makes 79 clones to reach the limit of
    // 80.
    for (int i = 1; i < MaxProjectRooms; ++i)
        CloneRoom(Ed);
    ASSERT_EQ(P.RoomCount, 80);
    Ui.Messages.clear();
    // A refusal leaves one recorded call, its message. Two refused operations therefore give two
    // calls, and a third would mean that a dialog or the list had been reached.
    const std::size_t before = Ui.Calls.size();
    CloneRoom(Ed);
    NewRoom(Ed);
    EXPECT_EQ(P.RoomCount, 80);
    ASSERT_EQ(Ui.Messages.size(), 2u);
    EXPECT_EQ(Ui.Messages[0], "Projekt ma już 80 pomieszczeń, więcej nie pomieści!");
    // Neither the dialog nor the room list was touched.
    EXPECT_EQ(Ui.CallsSince(before).size(), 2u);
}

TEST_F(RoomOperations, DeleteLastRoomRemovesTheHighestNumberWhateverIsCurrent) {
    for (int i = 0; i < 4; ++i)
        AddRoom();
    P.CurrentRoom = 2;
    DeleteLastRoom(Ed);
    EXPECT_EQ(P.RoomCount, 3);
    // The last remaining room becomes current, even though room 2 was current and still exists.
    // The drag position and the selected row, 2 counted from 0, have to move along with it.
    EXPECT_EQ(P.CurrentRoom, 3);
    EXPECT_EQ(State.DragX, P.Rooms[2].MapX);
    EXPECT_EQ(State.DragZ, P.Rooms[2].MapZ);
    // The slot behind the new last room can still be read, but its image must have been released.
    EXPECT_FALSE(ImageIsValid(P.Rooms[3].Thumbnail));
    EXPECT_EQ(Ui.RoomList.size(), 3u);
    EXPECT_EQ(Ui.Selected, 2);

    DeleteLastRoom(Ed);
    DeleteLastRoom(Ed);
    const std::size_t before = Ui.Calls.size();
    DeleteLastRoom(Ed); // the last remaining room stays
    EXPECT_EQ(P.RoomCount, 1);
    EXPECT_TRUE(Ui.CallsSince(before).empty());
}

TEST_F(RoomOperations, RoomAtPointTakesTheLowestNumberAndInclusiveBounds) {
    for (int i = 0; i < 5; ++i)
        AddRoom(3, 3); // 32 x 32 pixel thumbnails
    P.Rooms[1].MapX = 100;
    P.Rooms[1].MapZ = 100;
    P.Rooms[4].MapX = 120;
    P.Rooms[4].MapZ = 120;
    struct Case {
        int X, Z, Room;
    };
    // Room 2 starts at 100 and is 32 wide, and its far edge counts as inside, so it holds 100 to
    // 132. Room 5 holds 120 to 152. At 125 and 132 both match and the lower number wins; at 133
    // just room 5 is left, and 153 gives 0, no room.
    for (const Case c : {Case{125, 125, 2}, Case{132, 132, 2}, Case{133, 132, 5}, Case{152, 152, 5},
                         Case{153, 152, 0}, Case{99, 100, 0}}) {
        EXPECT_EQ(RoomAtPoint(P, c.X, c.Z), c.Room) << c.X << "," << c.Z;
    }
}

TEST_F(RoomOperations, RoomWorldZCountsRowsUpFromTheMapsBottomEdge) {
    // The slot is filled by hand without AddRoom, because the conversion needs just the size and
    // the map position.
    Room& room = P.Rooms[0];
    room.Grid.SectorsZ = 7;
    room.MapX = 35;
    // The bottom edge lies at MapZ + rows * 10 = 890 + 70 = 960, which is world z 0. Moving up 10
    // pixels adds one sector of 1024. For x, 35 pixels are 3 whole sectors and the remainder is
    // dropped.
    room.MapZ = 960 - 70;
    EXPECT_EQ(RoomWorldZ(room), 0);
    room.MapZ -= 10;
    EXPECT_EQ(RoomWorldZ(room), 1024);
    EXPECT_EQ(RoomWorldX(room), 3 * 1024);
}

TEST_F(RoomOperations, ClearProjectEmptiesEverythingButTheMap) {
    AddRoom();
    AddRoom();
    SetShortString(P.Description, "level");
    State.ProjectPath = "/x/y.vdl";
    const std::size_t before = Ui.Calls.size();
    ClearProject(Ed);
    EXPECT_EQ(P.RoomCount, 0);
    // CurrentRoom is 1 even with no rooms, so code that uses it to index P.Rooms has to look at
    // RoomCount first.
    EXPECT_EQ(P.CurrentRoom, 1);
    EXPECT_EQ(P.Description.Length, 0);
    EXPECT_EQ(P.Rooms[1].Grid.SectorsZ, 0);
    EXPECT_EQ(State.ProjectPath, "");
    EXPECT_EQ(State.DragX, -1);
    EXPECT_EQ(State.DragZ, -1);
    EXPECT_EQ(Ui.CallsSince(before),
              (std::vector<std::string>{"RoomListClear", "SetCaption Quillan's Vorandel "}));
    // The next room lands in the corner again, which shows that the cleared rooms no longer take
    // up places on the map.
    AddRoom();
    EXPECT_EQ(P.Rooms[0].MapZ, 860);
}

// TheProject hands out the same object on each call, so these start values hold just as long as
// nothing run earlier in the process has changed it.
TEST(TheProject, StartsEmptyWithRoomOneCurrent) {
    const Project& project = TheProject();
    EXPECT_EQ(&project, &TheProject());
    EXPECT_EQ(project.RoomCount, 0);
    EXPECT_EQ(project.CurrentRoom, 1);
    EXPECT_EQ(project.Description.Length, 0);
}
