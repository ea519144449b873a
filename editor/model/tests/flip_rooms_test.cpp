/*
 * Drives the commands that pair a room with an alternate version and checks the project, the room
 * contents and triggers, the undo history and the Polish texts that result. The link sits in the
 * partner's FlipBase and FlipSlot, and FlipPartnerOf finds the partner from the base's number.
 * Room numbers count from 1 with 0 for none, so room 3 is P.Rooms[2], while items and room
 * contents hold the index from 0. MakeFlipPartner takes no room: it works on P.CurrentRoom and
 * makes the new room current. The last tests build project bytes with VdlFile and pass them
 * through LoadProject.
 */
#include "model_fixture.h"
#include "vdl_bytes.h"

#include "editor/model/finding_text_pl.h"
#include "editor/model/flip_rooms.h"
#include "editor/model/items_triggers.h"
#include "editor/model/project_file.h"
#include "editor/model/undo_commands.h"
#include "editor/model/undo_history.h"

#include "level/short_string.h"

#include <cstring>

namespace {

class FlipRooms : public ModelTest {
  protected:
    // Rooms "Hall" (4 x 3 sectors, with a light, a static, an item and a
    // trigger) and "Cave" beside it.
    void TwoRooms() {
        // The Z count comes first: (3, 4) gives SectorsX 4 and SectorsZ 3.
        AddRoom(3, 4);
        SetShortString(P.Rooms[0].Name, std::string("Hall"));
        AddRoom(5, 5);
        SetShortString(P.Rooms[1].Name, std::string("Cave"));
        // Hall must be current, or MakeFlipPartner would pair Cave.
        P.CurrentRoom = 1;
        RoomContents& hall = ContentsOfRoom(State.Items, 0);
        hall.Lights.push_back(RoomLight{1000, -512, 2000, 10, 10, 4096, 4096});
        hall.Statics.push_back(RoomStatic{1536, 0, 1536, 0, 16, 16, 3});
        PlacedItem guard;
        guard.Type = 7;
        guard.Room = 0;
        State.Items.Items.push_back(guard);
        // The trigger is set in this separate document and reaches State.Items through
        // StoreSectorFunctions below.
        SectorFunctionsDocument doc = SectorFunctionsOf(State.Items);
        TriggerSetup flip;
        flip.Actions.push_back(TriggerAction{ActionFlipMap, 2});
        // Room 1 here is a number, the same Hall that is index 0 above. Its trigger flips slot 2,
        // which a new partner is expected to pick up.
        SetSectorTrigger(doc, 1, 5, flip);
        StoreSectorFunctions(State.Items, doc);
        // Drops the steps made by the setup, so a test can tell from CanUndo that its own command
        // was a single step.
        ClearHistory(State.History);
    }

    std::string Name(int room) const { return ToStdString(P.Rooms[room - 1].Name); }
};

TEST_F(FlipRooms, PartnerIsACopyInTheSamePlaceWithTheRoomsStateButNotItsItems) {
    TwoRooms();
    const std::size_t items = State.Items.Items.size();
    MakeFlipPartner(Ed);

    ASSERT_EQ(P.RoomCount, 3);
    const Room& base = P.Rooms[0];
    const Room& alt = P.Rooms[2];
    EXPECT_EQ(Name(3), "Hall (alt.)");
    EXPECT_EQ(alt.FlipBase, 1);
    // The slot the triggers already use.
    EXPECT_EQ(alt.FlipSlot, 2);
    EXPECT_EQ(alt.MapX, base.MapX);
    EXPECT_EQ(alt.MapZ, base.MapZ);
    EXPECT_EQ(alt.Grid.SectorsX, 4);
    EXPECT_EQ(alt.Grid.SectorsZ, 3);
    EXPECT_EQ(0, std::memcmp(alt.RoomSectors, base.RoomSectors, sizeof base.RoomSectors));
    EXPECT_EQ(P.CurrentRoom, 3);
    EXPECT_EQ(Ui.RoomList.back(), "Hall (alt.)");
    // The lookup works in both directions, and 0 can stand for "no partner" because no room has
    // that number.
    EXPECT_EQ(FlipPartnerOf(P, 1), 3);
    EXPECT_EQ(FlipBaseOf(P, 3), 1);
    EXPECT_EQ(FlipPartnerOf(P, 2), 0);

    // Stops the test here if the contents list is too short for index 2 below.
    ASSERT_GE(State.Items.Rooms.size(), 3u);
    // Lights and statics are copied with unchanged coordinates, since the partner lies in the same
    // place; the guard is not doubled, so the item count stays.
    EXPECT_EQ(State.Items.Rooms[2], State.Items.Rooms[0]);
    EXPECT_EQ(State.Items.Items.size(), items);
    EXPECT_TRUE(SectorTrigger(SectorFunctionsOf(State.Items), 3, 5).has_value());
    EXPECT_EQ(UndoText(State.History), "utworzenie wersji alternatywnej");
}

TEST_F(FlipRooms, UndoAndRedoOfMakingAPartnerAreOneStep) {
    TwoRooms();
    const ItemsDocument before = State.Items;
    MakeFlipPartner(Ed);
    const ItemsDocument after = State.Items;

    UndoCommand(Ed);
    EXPECT_EQ(P.RoomCount, 2);
    EXPECT_EQ(P.CurrentRoom, 1);
    // Index 2 is now past RoomCount, but the link must be cleared there too.
    EXPECT_EQ(P.Rooms[2].FlipBase, 0);
    EXPECT_EQ(FlipPartnerOf(P, 1), 0);
    EXPECT_TRUE(State.Items == before);
    EXPECT_FALSE(CanUndo(State.History));

    RedoCommand(Ed);
    EXPECT_EQ(P.RoomCount, 3);
    EXPECT_EQ(FlipPartnerOf(P, 1), 3);
    EXPECT_EQ(Name(3), "Hall (alt.)");
    EXPECT_TRUE(State.Items == after);
}

TEST_F(FlipRooms, RefusesAPartnerOfAPartnerASecondPartnerAndAFullProject) {
    TwoRooms();
    MakeFlipPartner(Ed); // room 3, now current
    MakeFlipPartner(Ed);
    EXPECT_EQ(P.RoomCount, 3);
    // Back to Hall, which is no partner itself but already has one: the second reason to refuse.
    P.CurrentRoom = 1;
    MakeFlipPartner(Ed);
    EXPECT_EQ(P.RoomCount, 3);
    ASSERT_EQ(Ui.Messages.size(), 2u);
    EXPECT_NE(Ui.Messages[0].find("jest już wersją alternatywną pomieszczenia nr 1"),
              std::string::npos);
    EXPECT_NE(Ui.Messages[1].find("ma już wersję alternatywną (nr 3)"), std::string::npos);

    // Cave is neither a base nor a partner, so only the full count can refuse it.
    P.CurrentRoom = 2;
    P.RoomCount = MaxProjectRooms;
    MakeFlipPartner(Ed);
    EXPECT_EQ(P.RoomCount, MaxProjectRooms);
    EXPECT_EQ(P.Rooms[MaxProjectRooms - 1].FlipBase, 0);
    // Back to the true count: rooms 4 and up were never made.
    P.RoomCount = 3;
}

TEST_F(FlipRooms, ACloneOfAPartnerIsAPlainRoom) {
    TwoRooms();
    MakeFlipPartner(Ed);
    // The current room is partner 3. Its copy must not inherit FlipBase, or Hall would have two
    // partners.
    CloneRoom(Ed);
    ASSERT_EQ(P.RoomCount, 4);
    EXPECT_EQ(P.Rooms[3].FlipBase, 0);
    EXPECT_EQ(FlipPartnerOf(P, 1), 3);
}

TEST_F(FlipRooms, DeletingAPartnerAsksWhatBecomesOfItsBase) {
    // Room 2 is Cave's partner, right after it: both may go.
    AddRoom(3, 4);
    AddRoom(5, 5);
    P.CurrentRoom = 2;
    MakeFlipPartner(Ed);
    ASSERT_EQ(P.RoomCount, 3);

    // The three answers are tried in turn. Each deletion that goes through is undone, so the next
    // one starts from three rooms again.
    Ui.ChoiceAnswer = 0; // keep the base as a plain room
    DeleteLastRoom(Ed);
    EXPECT_EQ(P.RoomCount, 2);
    EXPECT_EQ(FlipPartnerOf(P, 2), 0);
    ASSERT_FALSE(Ui.Questions.empty());
    EXPECT_NE(Ui.Questions.back().find("jest wersją alternatywną pomieszczenia nr 2"),
              std::string::npos);
    UndoCommand(Ed);
    EXPECT_EQ(FlipPartnerOf(P, 2), 3);

    Ui.ChoiceAnswer = 1; // the base goes too, in one step
    DeleteLastRoom(Ed);
    EXPECT_EQ(P.RoomCount, 1);
    // The base's own slot in the room array is emptied, not just left beyond the count.
    EXPECT_EQ(P.Rooms[1].Grid.SectorsX, 0);
    // One undo must take the count from 1 back to 3, with the link between the two rooms restored.
    UndoCommand(Ed);
    EXPECT_EQ(P.RoomCount, 3);
    EXPECT_EQ(FlipPartnerOf(P, 2), 3);
    EXPECT_EQ(Name(3), ToStdString(P.Rooms[1].Name) + " (alt.)");

    Ui.ChoiceAnswer = -1; // cancelled
    DeleteLastRoom(Ed);
    EXPECT_EQ(P.RoomCount, 3);
}

TEST_F(FlipRooms, APartnerWhoseBaseIsNotRightBeforeItGoesAlone) {
    TwoRooms();
    MakeFlipPartner(Ed); // room 3, base room 1
    // Cave, room 2, lies between the pair, so the base cannot go along with the last room. The
    // question is therefore a yes or no, not the three-way choice.
    Ui.YesNoAnswer = true;
    DeleteLastRoom(Ed);
    EXPECT_EQ(P.RoomCount, 2);
    // Looks at the first question, because deleting a room that has contents can ask a second one
    // about them.
    EXPECT_NE(Ui.Questions.front().find("zostanie zwykłym pomieszczeniem"), std::string::npos);
}

TEST_F(FlipRooms, SlotChangesAreUndoneAndNamedOnTheTriggerPanel) {
    TwoRooms();
    MakeFlipPartner(Ed);
    SetFlipSlot(Ed, 1, 7); // through the base
    // The number given was the base's, yet the slot changes in the partner's record; the warning
    // tests pass the partner's number instead.
    EXPECT_EQ(P.Rooms[2].FlipSlot, 7);
    EXPECT_EQ(FlipSlotDescription(P, 7), "Przełącza: Hall ↔ Hall (alt.).");
    // Slot 2 lost its only pair when that pair moved to slot 7.
    EXPECT_NE(FlipSlotDescription(P, 2).find("Żadne pomieszczenie"), std::string::npos);
    UndoCommand(Ed);
    EXPECT_EQ(P.Rooms[2].FlipSlot, 2);
}

TEST_F(FlipRooms, WarningsNameSlotsWithoutTriggersOrRoomsAndMisplacedPartners) {
    TwoRooms(); // a trigger flips slot 2
    MakeFlipPartner(Ed);
    // The partner took slot 2 from Hall's trigger, so slot, trigger and place all agree.
    EXPECT_TRUE(FlipPairWarnings(P, State.Items).empty());
    // This one change gives two warnings: slot 4 has a room but no trigger, slot 2 a trigger but
    // no room. Moving the partner off its base below gives the third.
    SetFlipSlot(Ed, 3, 4);
    P.Rooms[2].MapX += 10;
    const std::vector<std::string> w = FlipPairWarnings(P, State.Items);
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0], "flip slot 4 is used by alternate rooms but by no trigger: they never flip");
    EXPECT_EQ(w[1], "flip slot 2 is used by triggers but by no alternate room");
    EXPECT_NE(w[2].find("does not take its place and size"), std::string::npos);
}

TEST_F(FlipRooms, TheWarningsAndTheCheckersFindingsReadInPolish) {
    TwoRooms();
    MakeFlipPartner(Ed);
    SetFlipSlot(Ed, 3, 4);
    P.Rooms[2].MapX += 10;
    const std::vector<std::string> w = FlipPairWarnings(P, State.Items);
    ASSERT_EQ(w.size(), 3u);
    // FindingWhatPl gets nothing but the English sentence and must carry its numbers and room
    // names over, so rewording a warning means changing the translation with it.
    EXPECT_EQ(FindingWhatPl(w[0]),
              "przełącznika 4 używają wersje alternatywne, ale żaden wyzwalacz: nigdy się nie "
              "przełączą");
    EXPECT_EQ(FindingWhatPl(w[2]), "pomieszczenie 3 „Hall (alt.)” jest wersją alternatywną "
                                   "pomieszczenia 1 „Hall”, ale nie zajmuje jego miejsca lub "
                                   "nie ma jego rozmiaru");
    EXPECT_EQ(FindingWhatPl("the list at word 40 flips slot 12; the game has flip slots 0 to 9"),
              "lista od słowa 40 przełącza przełącznik 12, a gra ma przełączniki od 0 do 9");
}

TEST_F(FlipRooms, StateShowsPartnersInPlaceOfTheirBases) {
    TwoRooms();
    MakeFlipPartner(Ed);
    EXPECT_EQ(RoomInState(P, 1, false), 1);
    // In the flipped state a base's number leads to its partner; Cave has none and stands for
    // itself in both states.
    EXPECT_EQ(RoomInState(P, 1, true), 3);
    EXPECT_EQ(RoomInState(P, 2, true), 2);
    // Of a pair, exactly one room is hidden in either state.
    EXPECT_FALSE(HiddenInState(P, 1, false));
    EXPECT_TRUE(HiddenInState(P, 3, false));
    EXPECT_TRUE(HiddenInState(P, 1, true));
    EXPECT_FALSE(HiddenInState(P, 3, true));
    EXPECT_FALSE(HiddenInState(P, 2, true));
    // The current room is drawn whatever the state, and its mate is not.
    P.CurrentRoom = 3;
    EXPECT_TRUE(ShownInState(P, 3, false));
    EXPECT_FALSE(ShownInState(P, 1, false));
    EXPECT_TRUE(ShownInState(P, 2, false));
    // With a room outside the pair current, the state alone decides again which of the two is
    // shown.
    P.CurrentRoom = 2;
    EXPECT_TRUE(ShownInState(P, 1, false));
    EXPECT_FALSE(ShownInState(P, 3, false));
    EXPECT_TRUE(ShownInState(P, 3, true));
    EXPECT_FALSE(ShownInState(P, 1, true));
}

TEST_F(FlipRooms, AlternateNameKeepsTheMarkWithinTwentyBytes) {
    EXPECT_EQ(AlternateName("Hall"), "Hall (alt.)");
    // The mark " (alt.)" takes 7 of the 20 bytes, so 13 bytes of the name are left: "A very long
    // r".
    EXPECT_EQ(AlternateName("A very long room name"), "A very long r (alt.)");
    EXPECT_EQ(AlternateName("A very long room name").size(), 20u);
}

// ---- the file

VdlRoom PlainRoom(const std::string& name, int mapX) {
    VdlRoom r;
    r.Name = name;
    // MapZ is the same for all these rooms, so equal mapX values put two rooms in the same place.
    r.MapX = mapX;
    r.MapZ = 500;
    return r;
}

TEST_F(FlipRooms, APairIsKeptInThePartnersEndPaddingAndReadsBack) {
    VdlRoom hall = PlainRoom("Hall", 40), cave = PlainRoom("Cave", 80),
            alt = PlainRoom("Hall (alt.)", 40);
    alt.FlipBase = 1;
    alt.FlipSlot = 3;
    const std::vector<uint8_t> file = VdlFile(VdlHeader{}, {hall, cave, alt});
    WriteFile(PathIn("pair.vdl"), file);
    State.ProjectPath = PathIn("pair.vdl");
    ASSERT_TRUE(LoadProject(Ed));
    ASSERT_EQ(P.RoomCount, 3);
    EXPECT_EQ(FlipPartnerOf(P, 1), 3);
    EXPECT_EQ(P.Rooms[2].FlipSlot, 3);
    EXPECT_EQ(P.Rooms[1].FlipBase, 0);

    SaveProject(Ed);
    // An untouched project must come back byte for byte, the link included.
    EXPECT_EQ(ReadFile(State.ProjectPath), file);

    // Without the pair the file is the one an older version writes: only the
    // two link bytes differ, and they lie in padding every version skips.
    P.Rooms[2].FlipBase = 0;
    P.Rooms[2].FlipSlot = 0;
    SaveProject(Ed);
    alt.FlipBase = alt.FlipSlot = 0;
    EXPECT_EQ(ReadFile(State.ProjectPath), VdlFile(VdlHeader{}, {hall, cave, alt}));
}

TEST_F(FlipRooms, DamagedLinksAreDroppedOnLoadAndTheRoomsKept) {
    struct Case {
        const char* What;
        // When set, this link is valid and must survive the load while room 3's is dropped.
        int SecondBase;     // room 2's link (1: the partner of room 1)
        int Base, Slot;     // room 3's link, the one to drop
    };
    // In the fourth case room 2 has already taken room 1, so the later claim loses. The last case
    // leaves room 1 free, so that slot 10 is the one fault.
    const Case cases[] = {
        {"its own number", 1, 3, 0}, {"a later room", 1, 4, 0}, {"a partner", 1, 2, 0},
        {"a base that has one", 1, 1, 0}, {"slot past 9", 0, 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Starts each case without the rooms of the one before.
        ClearProject(Ed);
        VdlRoom a = PlainRoom("A", 40), b = PlainRoom("B", 40), d = PlainRoom("D", 80),
                e = PlainRoom("E", 120);
        b.FlipBase = c.SecondBase;
        d.FlipBase = c.Base;
        d.FlipSlot = c.Slot;
        WriteFile(PathIn("bad.vdl"), VdlFile(VdlHeader{}, {a, b, d, e}));
        State.ProjectPath = PathIn("bad.vdl");
        ASSERT_TRUE(LoadProject(Ed));
        EXPECT_EQ(P.RoomCount, 4);
        EXPECT_EQ(P.Rooms[2].FlipBase, 0);
        // Base and slot go together: a slot out of range costs the whole link, even though base 1
        // was valid.
        EXPECT_EQ(P.Rooms[2].FlipSlot, 0);
        EXPECT_EQ(FlipPartnerOf(P, 1), c.SecondBase ? 2 : 0);
    }
}

} // namespace
