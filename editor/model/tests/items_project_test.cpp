// The items document as the project's second document: opened, saved and
// emptied with it, following its rooms, every edit undone and redone.

#include "editor/model/items_edits.h"
#include "editor/model/items_triggers.h"
#include "editor/model/items_project.h"
#include "editor/model/items_rooms.h"
#include "editor/model/project_commands.h"
#include "editor/model/undo_commands.h"
#include "editor/model/windows1250.h"
#include "items_fixture.h"
#include "model_fixture.h"

#include <algorithm>

namespace {

// A TR1-form file: one item per (room, x, z), nothing else.
std::vector<uint8_t> ItemsAt(const std::vector<std::array<int32_t, 3>>& items) {
    FixtureBytes f = ItemsFileStart();
    f.I32(int32_t(items.size()));
    for (const auto& [room, x, z] : items)
        f.I16(9).I16(int16_t(room)).I32(x).I32(0).I32(z).I16(0).I16(-1).U16(0);
    f.U16(0).I32(0).U16(0);
    return f.Bytes;
}

class ItemsProject : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        ClearProject(Ed); // as the main window starts
        // The project keeps paths of up to 100 characters: work with short
        // relative ones.
        std::filesystem::current_path(Dir.Path);
    }
    void TearDown() override {
        std::filesystem::current_path(Home);
        ModelTest::TearDown();
    }
    const std::filesystem::path Home = std::filesystem::current_path();

    // A saved project of `rooms` rooms naming the items file, then opened
    // afresh so the items document is read from that file.
    void OpenWithItems(int rooms, const std::vector<uint8_t>& itemsFile) {
        for (int i = 0; i < rooms; ++i)
            AddRoom();
        SetProjectText(P.ItemsPath, "level.itm");
        SaveProjectTo(Ed, "level.vdl");
        WriteFile("level.itm", itemsFile); // as another program wrote it
        ClearProject(Ed);
        Ui.Messages.clear();
        OpenProjectPath(Ed, "level.vdl");
        ASSERT_EQ(State.ItemsPath, "level.itm");
    }
};

TEST_F(ItemsProject, ANewProjectHoldsOneLaraWhereTheBuildPutsThePlayer) {
    ClearProject(Ed);
    ASSERT_EQ(State.Items.Items.size(), 1u);
    AddRoom(6, 8);
    ASSERT_EQ(State.Items.Items.size(), 1u);
    const PlacedItem& lara = State.Items.Items[0];
    EXPECT_EQ(lara.Type, 0);
    EXPECT_EQ(lara.Room, 0);
    EXPECT_EQ(lara.X, RoomWorldX(P.Rooms[0]) + 1536);
    EXPECT_EQ(lara.Z, RoomWorldZ(P.Rooms[0]) + 1536);
    EXPECT_EQ(lara.Y, P.Rooms[0].Grid.Sectors[6 + 1].Floor * 256);
    // The second room leaves her where she is; undoing the first takes her
    // back to waiting.
    AddRoom();
    EXPECT_EQ(State.Items.Items[0], lara);
    UndoCommand(Ed);
    UndoCommand(Ed);
    EXPECT_EQ(State.Items.Items[0], PlacedItem{});
    // With only her, a new project writes no items file and names none: the
    // build places the player itself, as it always has.
    AddRoom();
    SaveProjectTo(Ed, "plain.vdl");
    EXPECT_FALSE(std::filesystem::exists("plain.itm"));
    EXPECT_EQ(ProjectText(P.ItemsPath), "");
}

TEST_F(ItemsProject, AnOpenedItemsFileIsSavedBackOnlyWhenChangedAndThenByteForByte) {
    const std::vector<uint8_t> file = ItemsAt({{0, 1536, 2560}, {1, 4000, 5000}});
    OpenWithItems(2, file);
    EXPECT_TRUE(Ui.Messages.empty());
    ASSERT_EQ(State.Items.Items.size(), 2u);
    EXPECT_EQ(State.Items.Items[1].X, 4000);

    std::filesystem::remove("level.itm");
    SaveProjectTo(Ed, "level.vdl");
    EXPECT_FALSE(std::filesystem::exists("level.itm")) << "unchanged items are not written";

    EditItems(Ed, "przesunięcie obiektu", {}, [](ItemsDocument& d) { d.Items[1].X = 4100; });
    SaveProjectTo(Ed, "level.vdl");
    EXPECT_EQ(ReadFile("level.itm"), ItemsAt({{0, 1536, 2560}, {1, 4100, 5000}}));
}

TEST_F(ItemsProject, AFileThatCannotBeUsedIsNamedAndLeftAlone) {
    std::vector<uint8_t> damaged = ItemsAt({{0, 1536, 2560}});
    damaged.push_back(1); // a link entry cut short
    OpenWithItems(1, damaged);
    ASSERT_EQ(Ui.Messages.size(), 1u);
    EXPECT_NE(Ui.Messages[0].find("level.itm"), std::string::npos);
    EXPECT_NE(Ui.Messages[0].find("niepełnym wpisem"), std::string::npos) << Ui.Messages[0];
    SaveProjectTo(Ed, "level.vdl");
    EXPECT_EQ(ReadFile("level.itm"), damaged);
}

TEST_F(ItemsProject, EntriesForRoomsTheProjectLacksAreListedAndKept) {
    const std::vector<uint8_t> file = ItemsAt({{0, 1536, 2560}, {4, 1536, 2560}});
    OpenWithItems(1, file);
    ASSERT_EQ(Ui.Messages.size(), 1u);
    EXPECT_NE(Ui.Messages[0].find("obiekt 1 (typ 9) w pomieszczeniu 5"), std::string::npos)
        << Ui.Messages[0];
    EXPECT_EQ(State.Items.Items.size(), 2u);
    EditItems(Ed, "obrót obiektu", {}, [](ItemsDocument& d) { d.Items[0].Angle = 0x4000; });
    SaveProjectTo(Ed, "level.vdl");
    const ItemsReadResult saved = [&] {
        const std::vector<uint8_t> bytes = ReadFile("level.itm");
        return ReadItemsFile(bytes.data(), bytes.size(), ItemsForm::Tr1);
    }();
    ASSERT_EQ(saved.Document.Items.size(), 2u);
    EXPECT_EQ(saved.Document.Items[1].Room, 4);
}

TEST_F(ItemsProject, ItemEditsAreUndoneAndRedoneAndMarkTheProjectChanged) {
    AddRoom();
    MarkSaved(State.History);
    const ItemsDocument before = State.Items;
    EditItems(Ed, "dodanie obiektu", {}, [](ItemsDocument& d) { d.Items.push_back(PlacedItem{}); });
    const ItemsDocument after = State.Items;
    EXPECT_FALSE(IsSaved(State.History));
    EXPECT_EQ(UndoText(State.History), "dodanie obiektu");
    UndoCommand(Ed);
    EXPECT_EQ(State.Items, before);
    EXPECT_TRUE(IsSaved(State.History));
    RedoCommand(Ed);
    EXPECT_EQ(State.Items, after);
    // An edit that changes nothing makes no step.
    const std::size_t steps = State.History.Steps.size();
    EditItems(Ed, "obrót obiektu", {}, [](ItemsDocument&) {});
    EXPECT_EQ(State.History.Steps.size(), steps);
    // The moves of one drag are one step.
    for (int x = 1; x <= 3; ++x)
        EditItems(Ed, "przesunięcie obiektu", {}, [x](ItemsDocument& d) { d.Items[1].X = x; }, 77);
    EXPECT_EQ(State.History.Steps.size(), steps + 1);
    UndoCommand(Ed);
    EXPECT_EQ(State.Items, after);
}

TEST_F(ItemsProject, WhatStandsInARoomMovesWithItAndGoesWithIt) {
    AddRoom();
    AddRoom();
    State.Items.Items.push_back(PlacedItem{5, 1, 100, 0, 200});
    State.Items.Cameras.push_back(LevelCamera{300, 0, 400, 1, 0});
    ContentsOfRoom(State.Items, 1).Lights.push_back(RoomLight{500, 0, 600});
    ContentsOfRoom(State.Items, 1).Statics.push_back(RoomStatic{700, 0, 800});
    // Room 1 has a trigger on items 0 and 1 (the latter in room 2); room 2 a
    // sector that kills Lara.
    State.Items.AddedFloorData = {0x8004, 0x3E00, 0x0000, 0x8001, 0x8005};
    State.Items.Links = {{1, 12, 0}, {2, 3, 4}};
    MoveRoomContents(State.Items, 1, 1024, -2048);
    EXPECT_EQ(State.Items.Items[0].X, RoomWorldX(P.Rooms[0]) + 1536) << "other rooms stay";
    EXPECT_EQ(State.Items.Items[1].X, 1124);
    EXPECT_EQ(State.Items.Items[1].Z, -1848);
    EXPECT_EQ(State.Items.Cameras[0].X, 1324);
    EXPECT_EQ(State.Items.Rooms[1].Lights[0].Z, -1448);
    EXPECT_EQ(State.Items.Rooms[1].Statics[0].X, 1724);

    // Deleting the room asks, naming how many go with it; "Nie" keeps all.
    Ui.YesNoAnswer = false;
    DeleteLastRoom(Ed);
    EXPECT_EQ(P.RoomCount, 2);
    Ui.YesNoAnswer = true;
    Ui.Questions.clear();
    DeleteLastRoom(Ed);
    ASSERT_EQ(Ui.Questions.size(), 2u);
    EXPECT_NE(Ui.Questions[1].find("obiekty (1), kamery (1), światła (1), obiekty statyczne (1), "
                                   "sektory z wyzwalaczami lub funkcjami (1); wyzwalacze stracą "
                                   "akcje dotyczące jego obiektów (1)"),
              std::string::npos)
        << Ui.Questions[1];
    EXPECT_EQ(State.Items.AddedFloorData, (std::vector<uint16_t>{0x8004, 0x3E00, 0x8000}));
    EXPECT_EQ(State.Items.Links, (std::vector<SectorLink>{{1, 12, 0}}));
    EXPECT_EQ(State.Items.Items.size(), 1u);
    EXPECT_TRUE(State.Items.Cameras.empty());
    EXPECT_EQ(State.Items.Rooms.size(), 1u);
    UndoCommand(Ed);
    EXPECT_EQ(P.RoomCount, 2);
    EXPECT_EQ(State.Items.Items.size(), 2u);
}

// A current's target keeps the current's strength in the camera's room word
// (TR2 and TR3 water levels are full of them): the room that number names
// moves, shrinks and goes without it, and it is never "outside the rooms".
TEST_F(ItemsProject, ACurrentsTargetIsInNoRoomWhateverItsStrength) {
    AddRoom();
    AddRoom();
    const LevelCamera sink{5000, 0, 6000, 1, 0}; // strength 1, as room 2's number
    State.Items.Cameras = {sink, LevelCamera{300, 0, 400, 1, 0}};
    // Sector 5 of room 1: a trigger whose one action is a current towards camera 0.
    const std::vector<uint16_t> current = {0x8004, 0x3E00, 0x8800};
    State.Items.AddedFloorData = current;
    State.Items.Links = {{1, 5, 0}};

    MoveRoomContents(State.Items, 1, 1024, -2048);
    EXPECT_EQ(State.Items.Cameras[0], sink);
    EXPECT_EQ(State.Items.Cameras[1].X, 1324);
    EXPECT_EQ(CountsInRoom(State.Items, 1).Cameras, 1u);
    KeepAtEdge(State.Items, 1, AreaOfRoom(P.Rooms[1]));
    EXPECT_EQ(State.Items.Cameras[0], sink);

    Ui.YesNoAnswer = true;
    DeleteLastRoom(Ed);
    ASSERT_EQ(P.RoomCount, 1);
    ASSERT_EQ(State.Items.Cameras.size(), 1u);
    EXPECT_EQ(State.Items.Cameras[0], sink);
    EXPECT_EQ(State.Items.AddedFloorData, current);

    State.Items.Cameras[0].Room = 40; // a strength beyond every room
    EXPECT_TRUE(EntriesOutsideRooms(State.Items, P.RoomCount).empty());
}

TEST_F(ItemsProject, ACloneGetsCopiesOfWhatStandsInTheRoomAndOfItsTriggers) {
    AddRoom();
    AddRoom();
    P.CurrentRoom = 2;
    ItemsDocument& items = State.Items;
    // Lara (already in room 1) moved into room 2 with item 1; item 2 stays in room 1.
    items.Items[0].Room = 1;
    items.Items.push_back(PlacedItem{5, 1, 100, 0, 200});
    items.Items.push_back(PlacedItem{6, 0, 300, 0, 400});
    items.Cameras.push_back(LevelCamera{500, 0, 600, 1, 0});
    ContentsOfRoom(items, 1).Statics.push_back(RoomStatic{700, 0, 800});
    // Sector 3 of room 2: a pad activating items 1 and 2, then camera 0 for 3 s.
    items.AddedFloorData = {0x8104, 0x3E00, 0x0001, 0x0002, 0x0400, 0x8003};
    items.Links = {{2, 3, 0}};
    const ItemsDocument before = items;
    CloneRoom(Ed);
    ASSERT_EQ(P.RoomCount, 3);
    const int64_t dx = RoomWorldX(P.Rooms[2]) - RoomWorldX(P.Rooms[1]);
    const int64_t dz = RoomWorldZ(P.Rooms[2]) - RoomWorldZ(P.Rooms[1]);
    ASSERT_EQ(items.Items.size(), 4u) << "one Lara only";
    EXPECT_EQ(items.Items[3], (PlacedItem{5, 2, int32_t(100 + dx), 0, int32_t(200 + dz)}));
    ASSERT_EQ(items.Cameras.size(), 2u);
    EXPECT_EQ(items.Cameras[1], (LevelCamera{int32_t(500 + dx), 0, int32_t(600 + dz), 2, 0}));
    ASSERT_EQ(items.Rooms.size(), 3u);
    EXPECT_EQ(items.Rooms[2].Statics[0].X, 700 + dx);
    // The copy's trigger acts on the copied item and camera, and on item 2 as before.
    EXPECT_EQ(items.AddedFloorData, (std::vector<uint16_t>{0x8104, 0x3E00, 0x0001, 0x0002, 0x0400,
                                                          0x8003, 0x8104, 0x3E00, 0x0003, 0x0002,
                                                          0x0401, 0x8003}));
    EXPECT_EQ(items.Links, (std::vector<SectorLink>{{2, 3, 0}, {3, 3, 6}}));
    UndoCommand(Ed);
    EXPECT_EQ(P.RoomCount, 2);
    EXPECT_EQ(items, before);
}

TEST_F(ItemsProject, AResizeAsksAboutWhatFallsOutsideAndKeepsItAtTheEdgeOrDeletesIt) {
    AddRoom(10, 10);
    const RoomArea area = AreaOfRoom(P.Rooms[0]);
    // Sector (x 10, z 5) has a trigger acting on item 1; (x 2, z 10), the
    // north-west corner's neighbour, kills Lara.
    const std::vector<uint16_t> words = {0x8004, 0x3E00, 0x8001, 0x8005};
    const std::vector<SectorLink> links = {{1, 2 * 10 - 10 + 10, 3}, {1, 9 * 10 + 5, 0}};
    for (const OutsideAnswer answer :
         {OutsideAnswer::KeepAtEdge, OutsideAnswer::Delete, OutsideAnswer::Cancel}) {
        SCOPED_TRACE(int(answer));
        State.Items.Items = {PlacedItem{5, 0, int32_t(area.X0 + 9 * 1024 + 512), 0,
                                        int32_t(area.Z1 - 512)},
                             PlacedItem{6, 0, int32_t(area.X0 + 512), 0, int32_t(area.Z1 - 512)}};
        State.Items.AddedFloorData = words;
        State.Items.Links = links;
        const ItemsDocument unchanged = State.Items;
        Ui.ChoiceAnswer = answer == OutsideAnswer::Cancel ? -1 : int(answer);
        Ui.Questions.clear();
        // Five sectors narrower and four shorter, north-west corner kept.
        EXPECT_EQ(AskAboutResize(Ed, 0, 5, 6), answer);
        ASSERT_EQ(Ui.Questions.size(), 1u);
        EXPECT_NE(Ui.Questions[0].find("obiekty (1), sektory z wyzwalaczami lub funkcjami (1)"),
                  std::string::npos)
            << Ui.Questions[0];
        EXPECT_EQ(State.Items, unchanged) << "asking changes nothing";
        if (answer == OutsideAnswer::Cancel)
            continue;
        const RoomArea before = AreaOfRoom(P.Rooms[0]);
        FillRoomSectors(P.Rooms[0], 6, 5);
        FollowResizedRoom(Ed, 0, before, answer);
        const RoomArea now = AreaOfRoom(P.Rooms[0]);
        if (answer == OutsideAnswer::KeepAtEdge) {
            ASSERT_EQ(State.Items.Items.size(), 2u);
            EXPECT_EQ(State.Items.Items[0].X, now.X1 - 512);
            EXPECT_EQ(State.Items.Items[0].Z, now.Z1 - 512);
            // The kill sector is now (2, 6); the trigger went to the east edge, row 1.
            EXPECT_EQ(State.Items.AddedFloorData,
                      (std::vector<uint16_t>{0x8005, 0x8004, 0x3E00, 0x8001}));
            EXPECT_EQ(State.Items.Links,
                      (std::vector<SectorLink>{{1, 1 * 6 + 6, 0}, {1, 4 * 6 + 1, 1}}));
        } else {
            ASSERT_EQ(State.Items.Items.size(), 1u);
            EXPECT_EQ(State.Items.Items[0].Type, 6);
            EXPECT_EQ(State.Items.AddedFloorData, (std::vector<uint16_t>{0x8005}));
            EXPECT_EQ(State.Items.Links, (std::vector<SectorLink>{{1, 1 * 6 + 6, 0}}));
        }
        FillRoomSectors(P.Rooms[0], 10, 10);
    }
}

TEST_F(ItemsProject, NothingOutsideAsksNothingAndAGrownRoomKeepsItsTriggersInPlace) {
    AddRoom(4, 4);
    State.Items.AddedFloorData = {0x8005};
    State.Items.Links = {{1, 1 * 4 + 4, 0}}; // (x 2, z 4): the north row
    EXPECT_EQ(AskAboutResize(Ed, 0, 6, 7), OutsideAnswer::KeepAtEdge);
    EXPECT_TRUE(Ui.Questions.empty());
    const RoomArea before = AreaOfRoom(P.Rooms[0]);
    FillRoomSectors(P.Rooms[0], 7, 6);
    FollowResizedRoom(Ed, 0, before, OutsideAnswer::KeepAtEdge);
    EXPECT_EQ(State.Items.Links, (std::vector<SectorLink>{{1, 1 * 7 + 7, 0}}));
}

TEST(ItemRenumbering, TriggersFollowTheItemsTheyNameWhenOneIsDeleted) {
    using Words = std::vector<uint16_t>;
    // A pad trigger acting on items 1 and 3, then looking at item 3; a
    // second list, shared by two sectors, acting on item 0 only.
    const Words pad = {0x8104, 0x3E00, 0x0001, 0x0003, 0x8000 | (6 << 10) | 3};
    const Words ofZero = {0x8004, 0x3E00, 0x8000};
    struct Case {
        std::size_t Deleted;
        Words Added;
        std::size_t Links;
    } const cases[] = {
        // Only numbers move: every list and link stays.
        {2, {0x8104, 0x3E00, 0x0001, 0x0002, 0x8000 | (6 << 10) | 2, 0x8004, 0x3E00, 0x8000}, 3},
        // The actions naming the deleted item go; the list ends on what is left.
        {3, {0x8104, 0x3E00, 0x8001, 0x8004, 0x3E00, 0x8000}, 3},
        // A trigger left without actions goes, and its sectors' links with it.
        {0, {0x8104, 0x3E00, 0x0000, 0x0002, 0x8000 | (6 << 10) | 2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Deleted);
        ItemsDocument doc;
        doc.Items.resize(4);
        doc.AddedFloorData = pad;
        doc.AddedFloorData.insert(doc.AddedFloorData.end(), ofZero.begin(), ofZero.end());
        doc.Links = {{1, 5, 0}, {1, 6, 5}, {2, 1, 5}};
        const Renumbering to = DeleteItems(doc, {c.Deleted});
        EXPECT_EQ(doc.Items.size(), 3u);
        EXPECT_EQ(to[c.Deleted], -1);
        EXPECT_EQ(doc.AddedFloorData, c.Added);
        EXPECT_EQ(doc.Links.size(), c.Links);
        EXPECT_EQ(doc.Links[0], (SectorLink{1, 5, 0}));
    }
}

TEST(ItemRenumbering, FloorDataNamingNoMovedItemKeepsItsBytes) {
    // Shared words and an order the editor would not write: kept as read.
    ItemsDocument doc;
    doc.Items.resize(3);
    doc.AddedFloorData = {0x8004, 0x3E00, 0x8000, 0x8005};
    doc.Links = {{2, 3, 3}, {1, 1, 0}, {1, 2, 0}};
    const ItemsDocument before = doc;
    DeleteItems(doc, {2});
    EXPECT_EQ(doc.AddedFloorData, before.AddedFloorData);
    EXPECT_EQ(doc.Links, before.Links);
}

TEST(ItemRenumbering, CameraActionsFollowTheirCameras) {
    ItemsDocument doc;
    doc.Cameras.resize(3);
    // Show camera 2 for 3 s, then camera 0, then activate item 2.
    doc.AddedFloorData = {0x8004, 0x3E00, 0x0402, 0x0003, 0x0400, 0x0003, 0x8002};
    doc.Links = {{1, 1, 0}};
    EXPECT_EQ(ActionsNamingCamera(doc, 2), 1u);
    DeleteCameras(doc, {0});
    EXPECT_EQ(doc.AddedFloorData, (std::vector<uint16_t>{0x8004, 0x3E00, 0x0401, 0x0003, 0x8002}));
}

TEST(ItemAngles, DegreesAndQuarterTurns) {
    EXPECT_EQ(AngleOfDegrees(90), 0x4000);
    EXPECT_EQ(AngleOfDegrees(-90), int16_t(0xC000));
    EXPECT_EQ(AngleOfDegrees(180), int16_t(0x8000));
    EXPECT_DOUBLE_EQ(DegreesOfAngle(int16_t(0xC000)), 270.0);
    EXPECT_EQ(TurnedQuarter(int16_t(0xC000), true), 0);
    EXPECT_EQ(TurnedQuarter(0, false), int16_t(0xC000));
}

} // namespace
