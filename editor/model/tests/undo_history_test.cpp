// The undo history: every kind of change goes back and forward exactly, a
// step keeps only what it changed, the saved state follows the history, and
// New and Open start a new one. Also the placement and names of new rooms.

#include "model_fixture.h"

#include "editor/model/project_commands.h"
#include "editor/model/project_file.h"
#include "editor/model/project_fingerprint.h"
#include "editor/model/room_edits.h"
#include "editor/model/undo_commands.h"
#include "editor/model/undo_history.h"

#include <cstring>
#include <functional>

namespace {

// A floor click with the default panel on one sector of the current room.
SectionEdit FloorClick(int x, int z, int row) {
    return SectionEdit{SectionView::BackFront, z, 1, x, row, 5, 1, true, false, false};
}

SectionPanel DefaultPanel() {
    SectionPanel panel{};
    std::fill(panel.FloorTextures, panel.FloorTextures + 5, 3);
    std::fill(panel.FloorLights, panel.FloorLights + 5, 12);
    std::fill(panel.CeilingTextures, panel.CeilingTextures + 5, 4);
    std::fill(panel.CeilingLights, panel.CeilingLights + 5, 12);
    return panel;
}

} // namespace

class UndoHistoryTest : public ModelTest {
  protected:
    UndoHistory& History() { return State.History; }

    // A room editor edit as the window records it: one step of the current
    // room.
    void EditCurrentRoom(const std::function<void(Room&)>& edit) {
        PendingStep pending = BeginStep(P, "Edycja pomieszczenia", {P.CurrentRoom - 1});
        edit(P.Current());
        CommitStep(History(), P, std::move(pending));
    }

    // What the windows show must follow the project.
    void ExpectWindowsShowTheProject() {
        ASSERT_EQ(Ui.RoomList.size(), std::size_t{P.RoomCount});
        for (int i = 0; i < P.RoomCount; ++i) {
            EXPECT_EQ(Ui.RoomList[i], ToStdString(P.Rooms[i].Name));
            EXPECT_EQ(P.Rooms[i].Thumbnail.Width, 10u * P.Rooms[i].Grid.SectorsX + 2);
        }
        for (int i = P.RoomCount; i < MaxProjectRooms; ++i)
            EXPECT_FALSE(ImageIsValid(P.Rooms[i].Thumbnail)) << "slot " << i;
        // Clearing and loading touch only the slots in use: the others must
        // come back as zero bytes whatever was undone or redone.
        static const Room zero{};
        for (int i = P.RoomCount; i < MaxProjectRooms; ++i)
            EXPECT_EQ(std::memcmp(&P.Rooms[i], &zero, sizeof(Room)), 0) << "slot " << i;
        if (P.RoomCount > 0) {
            EXPECT_EQ(State.DragX, P.Current().MapX);
            EXPECT_EQ(State.DragZ, P.Current().MapZ);
        }
    }
};

TEST_F(UndoHistoryTest, EveryKindOfChangeGoesBackAndForthExactly) {
    struct Case {
        const char* Name;
        std::function<void()> Change;
    };
    const Case cases[] = {
        {"new room", [&] { AddRoom(6, 9); }},
        {"clone", [&] { CloneRoom(Ed); }},
        {"delete", [&] { DeleteLastRoom(Ed); }},
        {"move on the map",
         [&] {
             PendingStep pending = BeginStep(P, "Przesuń", {P.CurrentRoom - 1});
             P.Current().MapX += 30;
             CommitStep(History(), P, std::move(pending), 1);
         }},
        {"resize",
         [&] {
             PendingStep pending = BeginStep(P, "Właściwości", {P.CurrentRoom - 1});
             FillRoomSectors(P.Current(), 12, 4);
             BuildThumbnail(P.Current());
             CommitStep(History(), P, std::move(pending));
         }},
        {"wall", [&] { EditCurrentRoom([](Room& r) { SetTopViewSector(r, 3, 3, true); }); }},
        {"section edit",
         [&] {
             EditCurrentRoom(
                 [](Room& r) { ApplySectionEdit(r, FloorClick(4, 4, 40), DefaultPanel()); });
         }},
        {"portal view",
         [&] { EditCurrentRoom([](Room& r) { AppendPortalView(r, PortalValues{4, 1, 2, 3}); }); }},
        {"build texts",
         [&] {
             PendingStep pending = BeginStep(P, "Pliki budowy", {});
             SetShortString(P.Comment, "zbudowany");
             CommitStep(History(), P, std::move(pending));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        AddRoom(10, 10);
        AddRoom(5, 7);
        const uint64_t before = ProjectFingerprint(P);
        const std::size_t steps = History().Steps.size();
        c.Change();
        const uint64_t after = ProjectFingerprint(P);
        ASSERT_NE(after, before) << c.Name;
        ASSERT_EQ(History().Steps.size(), steps + 1) << c.Name;

        UndoCommand(Ed);
        EXPECT_EQ(ProjectFingerprint(P), before) << c.Name;
        ExpectWindowsShowTheProject();
        RedoCommand(Ed);
        EXPECT_EQ(ProjectFingerprint(P), after) << c.Name;
        ExpectWindowsShowTheProject();
        ClearProject(Ed);
    }
}

TEST_F(UndoHistoryTest, TheCommandsCaptionsNameTheStepAsANoun) {
    EXPECT_EQ(UndoCaption(History()), "Cofnij");
    EXPECT_EQ(RedoCaption(History()), "Ponów");
    AddRoom(4, 4);
    CloneRoom(Ed);
    EXPECT_EQ(UndoCaption(History()), "Cofnij: sklonowanie pomieszczenia");
    UndoCommand(Ed);
    EXPECT_EQ(UndoCaption(History()), "Cofnij: dodanie pomieszczenia");
    EXPECT_EQ(RedoCaption(History()), "Ponów: sklonowanie pomieszczenia");
    RedoCommand(Ed);
    DeleteLastRoom(Ed);
    EXPECT_EQ(UndoCaption(History()), "Cofnij: usunięcie pomieszczenia");
}

TEST_F(UndoHistoryTest, SeveralStepsUndoneAndRedoneInOrder) {
    std::vector<uint64_t> states{ProjectFingerprint(P)};
    AddRoom(4, 4);
    states.push_back(ProjectFingerprint(P));
    EditCurrentRoom([](Room& r) { SetTopViewSector(r, 2, 2, true); });
    states.push_back(ProjectFingerprint(P));
    CloneRoom(Ed);
    states.push_back(ProjectFingerprint(P));
    AddRoom(8, 3);
    states.push_back(ProjectFingerprint(P));
    EditCurrentRoom([](Room& r) { ApplySectionEdit(r, FloorClick(2, 2, 10), DefaultPanel()); });
    states.push_back(ProjectFingerprint(P));

    for (std::size_t i = states.size() - 1; i > 0; --i) {
        UndoCommand(Ed);
        EXPECT_EQ(ProjectFingerprint(P), states[i - 1]) << "undo to " << i - 1;
    }
    EXPECT_FALSE(CanUndo(History()));
    UndoCommand(Ed); // nothing left: nothing happens
    EXPECT_EQ(ProjectFingerprint(P), states[0]);
    for (std::size_t i = 1; i < states.size(); ++i) {
        RedoCommand(Ed);
        EXPECT_EQ(ProjectFingerprint(P), states[i]) << "redo to " << i;
    }
    EXPECT_FALSE(CanRedo(History()));

    // A new change after an undo drops the steps that were undone.
    UndoCommand(Ed);
    UndoCommand(Ed);
    AddRoom(3, 3);
    EXPECT_FALSE(CanRedo(History()));
    UndoCommand(Ed);
    EXPECT_EQ(ProjectFingerprint(P), states[3]);
}

TEST_F(UndoHistoryTest, TheSavedStateFollowsTheHistory) {
    EXPECT_TRUE(IsSaved(History()));
    AddRoom(5, 5);
    EXPECT_FALSE(IsSaved(History()));
    State.ProjectPath = PathIn("saved.vdl");
    SaveProject(Ed);
    EXPECT_TRUE(IsSaved(History()));
    EXPECT_TRUE(CanUndo(History())) << "a save keeps the history";

    EditCurrentRoom([](Room& r) { SetTopViewSector(r, 2, 2, true); });
    EXPECT_FALSE(IsSaved(History()));
    UndoCommand(Ed);
    EXPECT_TRUE(IsSaved(History()));
    UndoCommand(Ed);
    EXPECT_FALSE(IsSaved(History())) << "undone past the save";
    RedoCommand(Ed);
    EXPECT_TRUE(IsSaved(History()));

    // Undone past the save and changed otherwise: the saved state is gone.
    UndoCommand(Ed);
    AddRoom(3, 3);
    UndoCommand(Ed);
    EXPECT_FALSE(IsSaved(History()));

    // Open starts a new history; a refused file keeps the old one.
    const std::size_t steps = History().Steps.size();
    WriteFile(PathIn("bad.vdl"), std::vector<uint8_t>(40, 'x'));
    OpenProjectPath(Ed, PathIn("bad.vdl"));
    EXPECT_EQ(History().Steps.size(), steps);
    OpenProjectPath(Ed, PathIn("saved.vdl"));
    EXPECT_FALSE(CanUndo(History()));
    EXPECT_TRUE(IsSaved(History()));
    AddRoom(3, 3);
    ClearProject(Ed); // New
    EXPECT_FALSE(CanUndo(History()));
    EXPECT_TRUE(IsSaved(History()));
}

TEST_F(UndoHistoryTest, TheMovesOfOneDragMakeOneStepUnlessSavedBetween) {
    AddRoom(5, 5);
    const int32_t start = P.Current().MapX;
    const auto move = [&](int key) {
        PendingStep pending = BeginStep(P, "Przesuń", {0});
        P.Current().MapX += 10;
        CommitStep(History(), P, std::move(pending), key);
    };
    const std::size_t steps = History().Steps.size();
    move(7);
    move(7);
    move(7);
    EXPECT_EQ(History().Steps.size(), steps + 1);
    State.ProjectPath = PathIn("drag.vdl");
    SaveProject(Ed);
    move(7); // after the save: a step of its own, so the saved one stays
    EXPECT_EQ(History().Steps.size(), steps + 2);
    move(8); // the next drag
    EXPECT_EQ(History().Steps.size(), steps + 3);
    UndoCommand(Ed);
    UndoCommand(Ed);
    EXPECT_TRUE(IsSaved(History()));
    UndoCommand(Ed);
    EXPECT_EQ(P.Current().MapX, start);
}

TEST_F(UndoHistoryTest, AStepKeepsWhatItChangedNotTheRoom) {
    AddRoom(32, 32);
    const std::size_t base = HistoryBytes(History());
    EditCurrentRoom([](Room& r) { ApplySectionEdit(r, FloorClick(5, 5, 40), DefaultPanel()); });
    const std::size_t oneSector = HistoryBytes(History()) - base;
    EXPECT_LT(oneSector, 1024u) << "a room's sectors take " << sizeof(Room::RoomSectors);
    // A resize keeps the sectors whose records changed, and gives the
    // larger room back whole.
    const uint64_t large = ProjectFingerprint(P);
    PendingStep pending = BeginStep(P, "Właściwości", {0});
    FillRoomSectors(P.Current(), 20, 20);
    CommitStep(History(), P, std::move(pending));
    UndoCommand(Ed);
    EXPECT_EQ(ProjectFingerprint(P), large);
}

TEST_F(UndoHistoryTest, DeletingAsksNamingTheRoom) {
    AddRoom(4, 4);
    Ui.RoomValues.Name = "Łazienka";
    Ui.WhileRoomDialogShown = [](RoomDialogValues& v) { v.Name = "Łazienka"; };
    NewRoom(Ed);
    Ui.YesNoAnswer = false;
    DeleteLastRoom(Ed);
    EXPECT_EQ(P.RoomCount, 2);
    ASSERT_EQ(Ui.Questions.size(), 1u);
    EXPECT_EQ(Ui.Questions[0], "Usunąć pomieszczenie nr 2 \"Łazienka\"?");
    Ui.YesNoAnswer = true;
    DeleteLastRoom(Ed);
    EXPECT_EQ(P.RoomCount, 1);
}

TEST_F(UndoHistoryTest, EditedSectorsAreToldFromFreshOnes) {
    AddRoom(6, 6);
    EXPECT_FALSE(RoomHasEditedSectors(P.Current()));
    P.Current().DefaultFloor = 131; // new defaults: the sectors would change
    EXPECT_TRUE(RoomHasEditedSectors(P.Current()));
    P.Current().DefaultFloor = 127;
    SetTopViewSector(P.Current(), 3, 3, true);
    EXPECT_TRUE(RoomHasEditedSectors(P.Current()));
}

using RoomPlacement = ModelTest;

TEST_F(RoomPlacement, NewRoomsGoBesideTheCurrentOneOrToTheCentre) {
    AddRoom(10, 10); // the corner: (0, 860)
    AddRoom(10, 10); // above it
    EXPECT_EQ(P.Rooms[1].MapX, 0);
    EXPECT_EQ(P.Rooms[1].MapZ, 760);
    P.CurrentRoom = 1;
    AddRoom(10, 10); // above room 1 is taken, left is off the map: right
    EXPECT_EQ(P.Rooms[2].MapX, 100);
    EXPECT_EQ(P.Rooms[2].MapZ, 860);
    // A room too big for any place beside goes to the centre.
    P.CurrentRoom = 1;
    AddRoom(32, 32);
    EXPECT_EQ(P.Rooms[3].MapX, 320);
    EXPECT_EQ(P.Rooms[3].MapZ, 320);
    // Every room stays on the map, however many are added.
    for (int i = 0; i < 40; ++i)
        AddRoom(9, 9);
    for (int i = 0; i < P.RoomCount; ++i) {
        const Room& r = P.Rooms[i];
        EXPECT_GE(r.MapX, 0);
        EXPECT_GE(r.MapZ, 0);
        EXPECT_LE(r.MapX + int(r.Thumbnail.Width), 962);
        EXPECT_LE(r.MapZ + int(r.Thumbnail.Height), 962);
    }
}

TEST_F(RoomPlacement, ADragIsHeldOnTheMap) {
    AddRoom(10, 5); // SectorsZ 10, SectorsX 5
    const Room& r = P.Rooms[0];
    struct Case {
        int X, Z, WantX, WantZ;
    } cases[] = {{-80, 400, 0, 400}, {940, -30, 910, 0}, {950, 950, 910, 860}, {120, 530, 120, 530}};
    for (const Case& c : cases) {
        const MapPosition p = ClampedMapPosition(r, c.X, c.Z, 962);
        EXPECT_EQ(p.X, c.WantX) << c.X;
        EXPECT_EQ(p.Z, c.WantZ) << c.Z;
    }
}

TEST_F(RoomPlacement, CloneNamesTakeTheNextFreeNumberWithinTwentyBytes) {
    AddRoom(3, 3);
    SetShortString(P.Rooms[0].Name, "Hall");
    EXPECT_EQ(CloneName(P, "Hall"), "Hall 2");
    CloneRoom(Ed);
    EXPECT_EQ(ToStdString(P.Rooms[1].Name), "Hall 2");
    CloneRoom(Ed);
    EXPECT_EQ(ToStdString(P.Rooms[2].Name), "Hall 3");
    EXPECT_EQ(CloneName(P, "Hall 2"), "Hall 4");
    // A full name makes room for its number; one byte per letter, so the cut
    // falls between letters.
    EXPECT_EQ(CloneName(P, "Korytarz \xB3\xB9" "cz\xB9" "cy sal"), "Korytarz \xB3\xB9" "cz\xB9" "cy s 2");
    // Seventy-nine clones: seventy-nine names.
    for (int i = 3; i < MaxProjectRooms; ++i)
        CloneRoom(Ed);
    std::vector<std::string> names;
    for (int i = 0; i < P.RoomCount; ++i)
        names.push_back(ToStdString(P.Rooms[i].Name));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
}
