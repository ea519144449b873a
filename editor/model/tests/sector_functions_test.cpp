/*
 * Checks the document of sector functions (triggers, kill, climb and monkey swing) in both
 * directions: edits written out as floor data words with links to them, and stored words read
 * back. Tests fill a SectorFunctionsDocument through the setters, then compare the words and links
 * or query the document again. Rooms and sectors count from 1, and a sector's number is (x - 1) *
 * rows + z, so it changes when the row count does. A link ties a room and sector to the offset
 * where its list of functions starts. Later tests cover renumbering after items, cameras or rooms
 * change, and the marks for a room's sectors.
 */
#include "sector_functions.h"

#include "../../level/level_image.h"

#include <gtest/gtest.h>

#include <vector>

// It stands outside the unnamed namespace because the comparison inside std::vector looks it up by
// argument type, and would not find it in there.
static bool operator==(const ItemsLink& a, const ItemsLink& b) {
    return a.Room == b.Room && a.Sector == b.Sector && a.Offset == b.Offset;
}

namespace {

using Words = std::vector<uint16_t>;

TriggerAction Act(int action, int parameter) {
    TriggerAction a;
    a.Action = action;
    a.Parameter = parameter;
    return a;
}

// The item matters for types that name one themselves, such as a switch; the other tests leave it
// at 0.
TriggerSetup Trigger(int type, std::vector<TriggerAction> actions, int item = 0) {
    TriggerSetup t;
    t.Type = type;
    t.Item = item;
    t.Actions = std::move(actions);
    return t;
}

void Write(const SectorFunctionsDocument& doc, Words& words, std::vector<ItemsLink>& links) {
    WriteSectorFunctions(doc, words, links);
}

} // namespace

TEST(SectorFunctions, BuildsTheGamesWordsForAPadAndForTheLevelsEnd) {
    SectorFunctionsDocument doc;
    doc.LevelVersion = LevelVersionTr1;
    // The camera takes two words: 0x0402 holds the action and camera 2, and 0x8103 holds 3
    // seconds, the once bit 0x0100 and the end bit 0x8000. As the last action, it carries the end
    // bit in its second word.
    TriggerAction camera = Act(ActionCamera, 2);
    camera.Seconds = 3;
    camera.Once = true;
    TriggerSetup pad = Trigger(TriggerTypePad, {Act(ActionObject, 5), camera});
    pad.OneShot = true;
    SetSectorTrigger(doc, 2, 9, pad);
    // Set last but written first, since lists go out by room and then by sector. Its three words
    // put the pad's list at offset 3. One-shot is the only difference between the setup words
    // 0x3E00 and 0x3F00.
    SetSectorTrigger(doc, 1, 4, Trigger(TriggerTypeTrigger, {Act(ActionEndLevel, 0)}));

    Words words;
    std::vector<ItemsLink> links;
    Write(doc, words, links);
    EXPECT_EQ(words, (Words{0x8004, 0x3E00, 0x9C00, 0x8104, 0x3F00, 0x0005, 0x0402, 0x8103}));
    EXPECT_EQ(links, (std::vector<ItemsLink>{{1, 4, 0}, {2, 9, 3}}));
}

TEST(SectorFunctions, KillClimbAndMonkeyGoBeforeTheTriggerInTheGamesOrder) {
    SectorFunctionsDocument doc;
    doc.LevelVersion = LevelVersionTr3;
    // The functions are set in the reverse of the order expected in the words, so the writer has
    // to sort them. The bit 0x8000 that ends the list belongs on the last function, here the
    // trigger 0x8004, and the climb walls sit in the high byte of 0x0906.
    SetSectorTrigger(doc, 1, 1, Trigger(TriggerTypeTrigger, {Act(ActionSecret, 1)}));
    SetSectorMonkeySwing(doc, 1, 1, true);
    SetSectorClimbWalls(doc, 1, 1, ClimbPlusZ | ClimbMinusX);
    SetSectorKills(doc, 1, 1, true);
    Words words;
    std::vector<ItemsLink> links;
    Write(doc, words, links);
    EXPECT_EQ(words, (Words{0x0005, 0x0906, 0x0013, 0x8004, 0x3E00, 0xA801}));
    EXPECT_EQ(SectorClimbWalls(doc, 1, 1), ClimbPlusZ | ClimbMinusX);

    SetSectorKills(doc, 1, 1, false);
    SetSectorClimbWalls(doc, 1, 1, 0);
    SetSectorMonkeySwing(doc, 1, 1, false);
    SetSectorTrigger(doc, 1, 1, std::nullopt);
    // The vectors still hold the first result, so this also shows that writing replaces their
    // content. A sector whose last function is removed gets no link.
    Write(doc, words, links);
    EXPECT_TRUE(words.empty());
    EXPECT_TRUE(links.empty());
}

TEST(SectorFunctions, ASavedItemsFilesFloorDataOpensAndIsKeptExactly) {
    // As a save from a built level gives it: a slant and a switch trigger, a
    // dummy trigger two bridge sectors share, then a list ending in a function
    // TR1 does not have.
    const Words saved = {0x0002, 0x0102, 0x8204, 0x3E00, 0x0003, 0x8007,
                         0x8804, 0x3E00, 0x8004,
                         0x0005, 0x8006, 0x1234};
    // Two links point at offset 6, so both sectors use one list. The three lists start at 0, 6 and
    // 9.
    const std::vector<ItemsLink> links = {{1, 3, 0}, {1, 7, 6}, {2, 1, 6}, {2, 5, 9}};
    SectorFunctionsDocument doc = ReadSectorFunctions(saved, links, LevelVersionTr1);

    const std::optional<TriggerSetup> sw = SectorTrigger(doc, 1, 3);
    ASSERT_TRUE(sw);
    EXPECT_EQ(sw->Type, TriggerTypeSwitch);
    EXPECT_EQ(sw->Item, 3);
    EXPECT_EQ(SectorTrigger(doc, 2, 1)->Type, TriggerTypeDummy);
    EXPECT_TRUE(SectorKills(doc, 2, 5));

    Words words;
    std::vector<ItemsLink> written;
    Write(doc, words, written);
    // Without an edit the words come back exactly, including the shared list stored once and the
    // trailing words that TR1 gives no meaning to.
    EXPECT_EQ(words, saved);
    EXPECT_EQ(written, links);

    // An edit elsewhere writes every list again; the shared and the unknown
    // stay as they were.
    SetSectorKills(doc, 1, 3, true);
    Write(doc, words, written);
    EXPECT_EQ(words, (Words{0x0002, 0x0102, 0x0005, 0x8204, 0x3E00, 0x0003, 0x8007,
                            0x8804, 0x3E00, 0x8004,
                            0x0005, 0x8006, 0x1234}));
    EXPECT_EQ(written, (std::vector<ItemsLink>{{1, 3, 0}, {1, 7, 7}, {2, 1, 7}, {2, 5, 10}}));
}

TEST(SectorFunctions, DeletingAnItemRemovesItsActionsAndRenumbersTheRest) {
    SectorFunctionsDocument doc;
    doc.LevelVersion = LevelVersionTr2;
    SetSectorTrigger(doc, 1, 1,
                     Trigger(TriggerTypePad, {Act(ActionObject, 5), Act(ActionObject, 7),
                                              Act(ActionLookAt, 7), Act(ActionCamera, 7),
                                              Act(ActionObject, 9)}));
    SetSectorTrigger(doc, 1, 2, Trigger(TriggerTypeSwitch, {Act(ActionObject, 2)}, 7));
    SetSectorTrigger(doc, 1, 3, Trigger(TriggerTypeTrigger, {Act(ActionObject, 7)}));
    SetSectorKills(doc, 1, 3, true);
    // Object 7 and look-at 7 on the pad, the switch's own item and the object action in sector 3
    // make four. Camera 7 is not counted, as cameras have their own numbering.
    EXPECT_EQ(CountItemReferences(doc, 7), 4u);
    EXPECT_EQ(SectorsTriggering(doc, 7).size(), 3u);

    // The table is indexed by the old number and holds the new one, with -1 for a deleted item.
    // Here 7 goes, 8 becomes 7 and 9 becomes 8.
    std::vector<long> deleteSeven = {0, 1, 2, 3, 4, 5, 6, -1, 7, 8};
    EXPECT_EQ(RenumberItems(doc, deleteSeven), 3u);

    const std::optional<TriggerSetup> pad = SectorTrigger(doc, 1, 1);
    ASSERT_TRUE(pad);
    ASSERT_EQ(pad->Actions.size(), 3u);
    EXPECT_EQ(pad->Actions[0].Parameter, 5);
    EXPECT_EQ(pad->Actions[1].Action, ActionCamera); // a camera 7 is no item
    EXPECT_EQ(pad->Actions[1].Parameter, 7);
    EXPECT_EQ(pad->Actions[2].Parameter, 8);
    // The whole trigger goes with its switch, even though its action on item 2 was still valid.
    EXPECT_FALSE(SectorTrigger(doc, 1, 2)); // its switch is gone
    EXPECT_FALSE(SectorTrigger(doc, 1, 3)); // nothing left to do
    EXPECT_TRUE(SectorKills(doc, 1, 3));

    // Reordering: items 0 and 5 swap places.
    RenumberItems(doc, {5, 1, 2, 3, 4, 0});
    // Item 8 lies past the end of the six-entry table and its action is still kept: removing the
    // camera below leaves two actions, not one.
    EXPECT_EQ(SectorTrigger(doc, 1, 1)->Actions[0].Parameter, 0);
    RenumberCameras(doc, {0, 1, 2, 3, 4, 5, 6, -1});
    EXPECT_EQ(SectorTrigger(doc, 1, 1)->Actions.size(), 2u);
}

TEST(SectorFunctions, AResizeAsksAboutSectorsOutsideAndRenumbersTheRest) {
    SectorFunctionsDocument doc;
    doc.LevelVersion = LevelVersionTr1;
    // A 4 x 4 room (x, z from 1): (1, 2), (4, 4), (2, 4) and, in room 2, one more.
    for (uint16_t sector : {2, 16, 8})
        SetSectorKills(doc, 1, sector, true);
    SetSectorKills(doc, 2, 16, true);
    // With 4 rows, 8 is (2, 4) and 16 is (4, 4), both outside 3 x 3. They come back in ascending
    // order, whatever order they were set in.
    EXPECT_EQ(SectorsOutside(doc, 1, 4, 3, 3), (std::vector<uint16_t>{8, 16}));

    // Working on a copy lets both answers, dropping and keeping at the edge, start from the same
    // document.
    SectorFunctionsDocument dropped = doc;
    EXPECT_EQ(ResizeSectorFunctions(dropped, 1, 4, 3, 3, false), 2u);
    ASSERT_EQ(dropped.Sectors.size(), 2u);
    EXPECT_EQ(dropped.Sectors[0].Sector, 2); // (1, 2) in a 3-row grid

    // Kept at the edge: (4, 4) -> (3, 3) = 9, (2, 4) -> (2, 3) = 6.
    EXPECT_EQ(ResizeSectorFunctions(doc, 1, 4, 3, 3, true), 0u);
    EXPECT_TRUE(SectorKills(doc, 1, 9));
    EXPECT_TRUE(SectorKills(doc, 1, 6));
    // Room 2 has the same sector number as one moved in room 1, and must not be renumbered with
    // it.
    EXPECT_TRUE(SectorKills(doc, 2, 16));

    DeleteRoomFunctions(doc, 1);
    ASSERT_EQ(doc.Sectors.size(), 1u);
    // The entry left belonged to room 2, which moves down to 1 once room 1 is deleted.
    EXPECT_EQ(doc.Sectors[0].Room, 1);
}

TEST(SectorFunctions, SettingsNameTheirUndoStep) {
    SectorFunctionsDocument doc;
    doc.LevelVersion = LevelVersionTr2;
    SectorSettings s;
    // An empty name means that nothing changed, so there is no step to undo.
    EXPECT_EQ(ApplySectorSettings(doc, 1, 2, s), "");
    s.Trigger = Trigger(TriggerTypeTrigger, {Act(ActionEndLevel, 0)});
    EXPECT_EQ(ApplySectorSettings(doc, 1, 2, s), "dodanie wyzwalacza");
    s.Trigger->Timer = 4;
    EXPECT_EQ(ApplySectorSettings(doc, 1, 2, s), "zmiana wyzwalacza");
    s.Kills = true;
    EXPECT_EQ(ApplySectorSettings(doc, 1, 2, s), "zmiana pola zabijającego Larę");
    s.ClimbWalls = ClimbPlusX;
    s.Trigger.reset();
    // Climb walls were added and the trigger removed in one go, so no single name fits and the
    // general one is used.
    EXPECT_EQ(ApplySectorSettings(doc, 1, 2, s), "zmiana funkcji sektora");
    EXPECT_TRUE(SettingsOfSector(doc, 1, 2) == s);
}

TEST(SectorFunctions, ATriggerIsStoredOnlyOnceTheGameCouldReadItsEnd) {
    SectorFunctionsDocument doc;
    doc.LevelVersion = LevelVersionTr1;
    SectorSettings s;
    s.Trigger = Trigger(TriggerTypePad, {});
    // The end bit sits on the last word after the setup word. A pad without actions has no such
    // word, so nothing is stored and no undo step is named.
    EXPECT_EQ(ApplySectorSettings(doc, 1, 2, s), "");
    EXPECT_TRUE(doc.Sectors.empty());
    // A switch's own item word closes it.
    s.Trigger = Trigger(TriggerTypeSwitch, {}, 6);
    EXPECT_EQ(ApplySectorSettings(doc, 1, 2, s), "dodanie wyzwalacza");
    Words words;
    std::vector<ItemsLink> links;
    Write(doc, words, links);
    // The switch's item 6 is written as 0x8006, item and end bit in one word, which is why a
    // switch may be stored without actions.
    EXPECT_EQ(words, (Words{0x8204, 0x3E00, 0x8006}));
    // Its last action removed, a pad goes from the document.
    s.Trigger = Trigger(TriggerTypePad, {Act(ActionSecret, 1)});
    ApplySectorSettings(doc, 1, 2, s);
    s.Trigger->Actions.clear();
    EXPECT_EQ(ApplySectorSettings(doc, 1, 2, s), "usunięcie wyzwalacza");
    // With no function left, the sector's entry is removed as well, rather than kept empty.
    EXPECT_TRUE(doc.Sectors.empty());
}

TEST(SectorFunctions, AListWithoutAnEndIsKeptRaw) {
    // A trigger whose setup word is the last word: no function reads whole.
    const Words words = {0x8104, 0x3E00};
    const SectorFunctionsDocument doc = ReadSectorFunctions(words, {{1, 1, 0}}, LevelVersionTr1);
    ASSERT_EQ(doc.Sectors.size(), 1u);
    ASSERT_EQ(doc.Sectors[0].Functions.size(), 1u);
    // Both words survive unchanged as one raw function, so a list that can't be read is not lost
    // on the next save.
    EXPECT_EQ(doc.Sectors[0].Functions[0].Raw, words);
}

TEST(SectorFunctions, MarksShowWhatEachSectorHasAndWhoTriggersTheSelectedItem) {
    SectorFunctionsDocument doc;
    doc.LevelVersion = LevelVersionTr3;
    SetSectorTrigger(doc, 2, 1, Trigger(TriggerTypePad, {Act(ActionObject, 4)}));
    SetSectorTrigger(doc, 2, 3, Trigger(TriggerTypeSwitch, {Act(ActionObject, 1)}, 4));
    SetSectorKills(doc, 2, 3, true);
    SetSectorMonkeySwing(doc, 2, 4, true);
    SetSectorClimbWalls(doc, 1, 1, ClimbPlusZ); // another room
    // The last two arguments are the number of sectors and the selected item. The marks come in
    // sector order, so marks[2] belongs to sector 3.
    const std::vector<SectorFunctionMark> marks = FunctionMarksOfRoom(doc, 2, 4, 4);
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_TRUE(marks[0].Trigger && marks[0].TriggersSelected);
    EXPECT_FALSE(marks[1].Trigger || marks[1].Kills || marks[1].Climb || marks[1].Monkey);
    EXPECT_TRUE(marks[2].Trigger && marks[2].Kills && marks[2].TriggersSelected); // its own switch
    EXPECT_TRUE(marks[3].Monkey && !marks[3].TriggersSelected);
    EXPECT_FALSE(FunctionMarksOfRoom(doc, 2, 4, 1)[0].TriggersSelected);
    // Sector 3 is marked for item 4, its switch, and also for item 1, the target of its action.
    EXPECT_TRUE(FunctionMarksOfRoom(doc, 2, 4, 1)[2].TriggersSelected);
}
