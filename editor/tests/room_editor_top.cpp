// The room editor's top view: walls and open floor by click, and the portal
// view list with its placement by Shift and a left click.

#include "room_editor_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QTabWidget>
#include <QListWidget>
#include <QRadioButton>

#include <cstring>

namespace {
// The pixel in the middle of sector (x, z) of a top view 202 pixels high.
QPoint Cell(int x, int z) {
    // Sectors are 20 pixels wide and numbered from 1. Pixel rows count downward while z counts
    // upward, so y is taken from the height of 202: sector (4, 6) gives x = 60 + 10 = 70 and y =
    // 202 - 100 - 10 = 92.
    return QPoint(20 * (x - 1) + 10, 202 - 20 * (z - 1) - 10);
}

// The anchor goes in as z before x, following the field order the braces fill. Swapping the last
// two arguments still compiles and quietly moves the portal view.
PortalView Portal(uint8_t side, uint16_t target, int width, int height, int z, int x) {
    return PortalView{side, target, width, height, z, x};
}
} // namespace

// Each slot builds its own fixture, so no project state passes from one test to the next. Qt Test
// finds the tests through the private slots section; a function declared outside it would not run.
class RoomEditorTop : public QObject {
    Q_OBJECT
  private slots:
    void leftClickMakesAWallAndKeepsTheSectorsShapes();
    void rightClickReopensAWallAtTheDefaults();
    void clicksOnTheBorderLinesTouchNothing();
    void addingAPortalViewAnchorsItAtTheFirstSector();
    void invalidTargetRoomsAreRefused();
    void shiftLeftClickMovesTheSelectedPortalView();
    void deletingDropsTheLastEntryAndSelectsTheOneBefore();
    void replacingChangesOnlyTheSelectedEntrysValues();
    void selectingAnEntryShowsItsValues();
    void withoutASelectionOrASlotNothingIsWritten();
    void editsAreUndoneAndRedoneInTheOpenRoom();
    void openSectorsShowTheirFloorHeightAndSlope();
};

void RoomEditorTop::leftClickMakesAWallAndKeepsTheSectorsShapes() {
    RoomEditorFixture f;
    f.shapes(4, 6) = RoomSector{};
    f.shapes(4, 6).FloorShape = 9;
    f.shapes(4, 6).FloorSlope = 3;
    f.shapes(4, 6).FloorTextures[TexSurface] = 77;
    // Every starting value differs from what a wall stores, so the comparisons after the click
    // can't pass on leftovers.
    f.sector(4, 6) = LevelSector{7, 12, 2, 3, 1, -20};
    QVERIFY(f.Open());
    const QPoint p = Cell(4, 6);
    f.click("Image1", p.x(), p.y());
    const LevelSector s = f.sector(4, 6);
    QCOMPARE(Value(s.FloorDataIndex), uint16_t(0));
    QCOMPARE(Value(s.BoxIndex), uint16_t(0xFFFF));
    QCOMPARE(Value(s.RoomBelow), uint8_t(255));
    QCOMPARE(Value(s.RoomAbove), uint8_t(255));
    QCOMPARE(Value(s.Floor), int8_t(-12)); // 127 - DefaultCeiling 139
    // Floor and ceiling meet at one height, which leaves no open space in the sector.
    QCOMPARE(Value(s.Ceiling), int8_t(-12));
    // The shapes are kept apart from the sector record, so slope and texture survive the change to
    // a wall.
    QCOMPARE(Value(f.shapes(4, 6).FloorShape), uint8_t(9));
    QCOMPARE(Value(f.shapes(4, 6).FloorSlope), uint8_t(3));
    QCOMPARE(Value(f.shapes(4, 6).FloorTextures[TexSurface]), 77);
    // The view shows the new wall.
    QCOMPARE(f.find<RoomViewImage>("Image1")->Picture().pixelIndex(p), int(ViewLine));
}

void RoomEditorTop::rightClickReopensAWallAtTheDefaults() {
    RoomEditorFixture f;
    f.room().DefaultFloor = 120;
    QVERIFY(f.Open());
    const QPoint p = Cell(1, 1); // a border wall
    QCOMPARE(f.find<RoomViewImage>("Image1")->Picture().pixelIndex(p), int(ViewLine));
    f.click("Image1", p.x(), p.y(), Qt::RightButton);
    // Stored heights run opposite to the room's defaults: a default above 127 gives a negative
    // number, one below it a positive number.
    QCOMPARE(Value(f.sector(1, 1).Floor), int8_t(7));     // 127 - 120
    QCOMPARE(Value(f.sector(1, 1).Ceiling), int8_t(-12)); // 127 - 139
    QCOMPARE(f.find<RoomViewImage>("Image1")->Picture().pixelIndex(p), int(ViewBackground));
}

void RoomEditorTop::clicksOnTheBorderLinesTouchNothing() {
    RoomEditorFixture f;
    QVERIFY(f.Open());
    // A copy of the whole project lets one memcmp catch a stray write in any room or field, not
    // just in the sectors near the click.
    const auto before = std::make_unique<Project>(*f.project);
    // The right border maps to x = 11, the top border rows to z = 11.
    f.click("Image1", 201, 100);
    // x = 200 gives 200 / 20 + 1 = 11, one past the last column. In the same way y = 2 gives (202
    // - 2) / 20 + 1 = 11, while y = 3 gives 199 / 20 + 1 = 10 in whole numbers.
    f.click("Image1", 200, 100, Qt::RightButton);
    f.click("Image1", 100, 0);
    f.click("Image1", 100, 2, Qt::RightButton);
    QCOMPARE(std::memcmp(before.get(), f.project.get(), sizeof(Project)), 0);
    // Just inside: the top row is z = 10.
    f.click("Image1", 100, 3, Qt::RightButton);
    // x = 100 falls in column 100 / 20 + 1 = 6. A floor of 0 matches a default height of 127.
    QCOMPARE(Value(f.sector(6, 10).Floor), int8_t(0));
}

void RoomEditorTop::addingAPortalViewAnchorsItAtTheFirstSector() {
    RoomEditorFixture f;
    QVERIFY(f.Open());
    f.press("RadioButton4");
    // Box 51 holds the target room, 49 the width and 50 the height. They have to be set before
    // Button1, which builds the entry from what the form holds at that moment.
    f.set(51, 2);
    f.set(49, 3);
    f.set(50, 2);
    f.press("Button1");
    auto* list = f.find<QListWidget>("ListBox1");
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Door #1"));
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(f.room().PortalCount, 1);
    const PortalView& p = f.room().Portals[0];
    QCOMPARE(Value(p.Side), uint8_t(4));
    QCOMPARE(Value(p.TargetRoom), uint16_t(2));
    QCOMPARE(Value(p.Width), 3);
    QCOMPARE(Value(p.Height), 2);
    // The form offers no anchor to the add; a new entry starts at (1, 1) and is moved afterwards
    // by Shift and a left click.
    QCOMPARE(Value(p.AnchorZ), 1);
    QCOMPARE(Value(p.AnchorX), 1);
    // East wall, 3 wide, anchored at (1, 1): 20 x 59 pixels from (1, 181) southward,
    // clipped at the bottom of the picture.
    const QImage picture = f.find<RoomViewImage>("Image1")->Picture();
    // Three sectors make 3 * 20 - 1 = 59 rows, 181 to 239, of which the picture has only those up
    // to 201. The hatch covers columns 1 to 20, so column 21 is the first one outside it.
    QCOMPARE(picture.pixelIndex(1, 181), int(ViewPortal));
    QCOMPARE(picture.pixelIndex(20, 200), int(ViewPortal));
    QCOMPARE(picture.pixelIndex(21, 181), int(ViewLine));
    QVERIFY(f.ui.Messages.empty());
}

void RoomEditorTop::invalidTargetRoomsAreRefused() {
    for (int target : {1, 4}) { // the current room; beyond the 3 rooms in use
        RoomEditorFixture f;
        f.room().PortalCount = 1;
        f.room().Portals[0] = Portal(1, 2, 1, 1, 3, 3);
        QVERIFY(f.Open());
        f.set(51, target);
        f.press("Button1");
        f.find<QListWidget>("ListBox1")->setCurrentRow(0);
        // Selecting an entry may load its own valid target into the box, so the bad number is
        // entered again before the replace.
        f.set(51, target);
        f.press("Button5");
        // One message comes from the add and one from the replace; both check the target before
        // touching the room.
        QCOMPARE(f.ui.Messages, (std::vector<std::string>{"Invalid Portal View Room number!",
                                                          "Invalid Portal View Room number!"}));
        QCOMPARE(f.room().PortalCount, 1);
        QCOMPARE(Value(f.room().Portals[0].TargetRoom), uint16_t(2));
        QCOMPARE(f.find<QListWidget>("ListBox1")->count(), 1);
    }
}

void RoomEditorTop::shiftLeftClickMovesTheSelectedPortalView() {
    RoomEditorFixture f;
    f.room().PortalCount = 3;
    for (int i = 0; i < 3; ++i)
        f.room().Portals[i] = Portal(6, 2, 2, 3, 10, 1);
    QVERIFY(f.Open());
    auto* list = f.find<QListWidget>("ListBox1");
    // Item views take their mouse events on the viewport, and visualItemRect answers in viewport
    // coordinates, so the click goes there and not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(2)).center());
    QCOMPARE(list->currentRow(), 2);
    const QPoint p = Cell(4, 2);
    f.click("Image1", p.x(), p.y(), Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(Value(f.room().Portals[2].AnchorX), 4);
    QCOMPARE(Value(f.room().Portals[2].AnchorZ), 2);
    // All three entries began alike, so an unchanged neighbour shows that only the selected one
    // moved.
    QCOMPARE(Value(f.room().Portals[1].AnchorX), 1);
    // Floor hatch 2 x 3 from the anchor cell's interior: (61, 161) eastward and southward.
    const QImage picture = f.find<RoomViewImage>("Image1")->Picture();
    // Two sectors make 2 * 20 - 1 = 39 columns, 61 to 99. Column 105 lies in sector 6, past the
    // hatched sectors 4 and 5.
    QCOMPARE(picture.pixelIndex(61, 161), int(ViewPortal));
    QCOMPARE(picture.pixelIndex(99, 200), int(ViewPortal));
    QCOMPARE(picture.pixelIndex(105, 170), int(ViewBackground));
    // Shift with the right button does nothing.
    const QPoint q = Cell(7, 7);
    f.click("Image1", q.x(), q.y(), Qt::RightButton, Qt::ShiftModifier);
    QCOMPARE(Value(f.room().Portals[2].AnchorX), 4);
    QCOMPARE(Value(f.sector(7, 7).Floor), int8_t(0));
}

void RoomEditorTop::deletingDropsTheLastEntryAndSelectsTheOneBefore() {
    RoomEditorFixture f;
    f.room().PortalCount = 3;
    f.room().Portals[2] = Portal(3, 3, 4, 5, 6, 7);
    QVERIFY(f.Open());
    f.press("Button4");
    auto* list = f.find<QListWidget>("ListBox1");
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(f.room().PortalCount, 2);
    QCOMPARE(Value(f.room().Portals[2].Width), 4); // the slot keeps its bytes until the next add
    // Two more deletions take the count from 2 to 0. Qt reports an empty list's current row as -1.
    f.press("Button4");
    f.press("Button4");
    QCOMPARE(list->count(), 0);
    QCOMPARE(list->currentRow(), -1);
    QCOMPARE(f.room().PortalCount, 0);
}

void RoomEditorTop::replacingChangesOnlyTheSelectedEntrysValues() {
    RoomEditorFixture f;
    f.room().PortalCount = 5;
    for (int i = 0; i < 5; ++i)
        f.room().Portals[i] = Portal(1, 2, 1, 1, 3, 4);
    QVERIFY(f.Open());
    auto* list = f.find<QListWidget>("ListBox1");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    // The values are entered after the row is clicked, because selecting fills the form from the
    // entry and would overwrite them.
    f.press("RadioButton5");
    f.set(51, 3);
    f.set(49, 6);
    f.set(50, 7);
    f.press("Button5");
    const PortalView& p = f.room().Portals[1];
    QCOMPARE(Value(p.Side), uint8_t(5));
    QCOMPARE(Value(p.TargetRoom), uint16_t(3));
    QCOMPARE(Value(p.Width), 6);
    QCOMPARE(Value(p.Height), 7);
    // Replacing leaves the anchor where it was, so a placed portal view keeps its position when
    // its side or size changes.
    QCOMPARE(Value(p.AnchorZ), 3);
    QCOMPARE(Value(p.AnchorX), 4);
    QCOMPARE(f.room().PortalCount, 5);
    for (int i : {0, 2, 3, 4})
        QCOMPARE(Value(f.room().Portals[i].Side), uint8_t(1));
}

void RoomEditorTop::selectingAnEntryShowsItsValues() {
    RoomEditorFixture f;
    f.room().PortalCount = 2;
    f.room().Portals[0] = Portal(3, 2, 5, 6, 1, 1);
    f.room().Portals[1] = Portal(9, 3, 7, 8, 1, 1); // a side no button stands for
    QVERIFY(f.Open());
    auto* list = f.find<QListWidget>("ListBox1");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    QVERIFY(f.find<QRadioButton>("RadioButton3")->isChecked());
    // The selected side is 3 here because the entry stores 3; the form reports the stored number
    // even when no button matches it, as with 9 below.
    QCOMPARE(f.form->SelectedPortalSide(), 3);
    QCOMPARE(f.spin(51)->value(), 2);
    QCOMPARE(f.spin(49)->value(), 5);
    QCOMPARE(f.spin(50)->value(), 6);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    QCOMPARE(f.form->SelectedPortalSide(), 9);
    // The button checked for the first entry has to be cleared too, or the form would show side 3
    // for an entry that holds 9.
    for (int i = 1; i <= 6; ++i)
        QVERIFY(
            !f.find<QRadioButton>(QStringLiteral("RadioButton%1").arg(i).toLatin1())->isChecked());
    QCOMPARE(f.spin(51)->value(), 3);
    QCOMPARE(f.spin(49)->value(), 7);
    // Selecting stores nothing.
    QCOMPARE(Value(f.room().Portals[0].Side), uint8_t(3));
}

void RoomEditorTop::withoutASelectionOrASlotNothingIsWritten() {
    RoomEditorFixture f;
    QVERIFY(f.Open());
    const auto before = std::make_unique<Project>(*f.project);
    // Empty list, no selection: place, replace and delete have nothing to act on.
    const QPoint p = Cell(4, 4);
    f.click("Image1", p.x(), p.y(), Qt::LeftButton, Qt::ShiftModifier);
    // A valid target keeps the replace from being refused for its room number, so the empty
    // message list speaks for the missing selection alone.
    f.set(51, 2);
    f.press("Button5");
    f.press("Button4");
    QCOMPARE(std::memcmp(before.get(), f.project.get(), sizeof(Project)), 0);
    QVERIFY(f.ui.Messages.empty());

    // Twenty entries fill the slots: a 21st add is refused with a message.
    for (int i = 0; i < 20; ++i)
        f.press("Button1");
    QCOMPARE(f.room().PortalCount, 20);
    // The twenty adds changed the project, so the refused one needs a new snapshot to be compared
    // with.
    const auto full = std::make_unique<Project>(*f.project);
    f.press("Button1");
    QCOMPARE(f.ui.Messages, std::vector<std::string>{"Pomieszczenie mieści najwyżej 20 widoków portali!"});
    QCOMPARE(std::memcmp(full.get(), f.project.get(), sizeof(Project)), 0);
    QCOMPARE(f.find<QListWidget>("ListBox1")->count(), 20);
}

void RoomEditorTop::editsAreUndoneAndRedoneInTheOpenRoom() {
    RoomEditorFixture f;
    QVERIFY(f.Open());
    // Taken by value before the click, since a reference would follow the edit and compare equal
    // to itself.
    const LevelSector open = f.sector(4, 6);
    const QPoint p = Cell(4, 6);
    f.click("Image1", p.x(), p.y()); // a wall: one step
    f.set(51, 2);
    f.press("Button1"); // a portal view into room 2: another
    QCOMPARE(f.room().PortalCount, 1);
    // Changing a number box adds no step; only the wall and the new portal view count.
    QCOMPARE(f.state.History.Steps.size(), std::size_t(2));
    auto* undo = f.form->findChild<QAction*>(QStringLiteral("Undo1"));
    auto* redo = f.form->findChild<QAction*>(QStringLiteral("Redo1"));
    QCOMPARE(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(redo->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    // Undo runs newest first: the portal view goes before the wall does, and the list has to
    // follow the room.
    undo->trigger();
    QCOMPARE(f.room().PortalCount, 0);
    QCOMPARE(f.find<QListWidget>("ListBox1")->count(), 0);
    undo->trigger();
    // Making a wall rewrites the floor data, box and neighbour rooms as well as the heights, so
    // the whole record is compared.
    QCOMPARE(std::memcmp(&f.sector(4, 6), &open, sizeof open), 0);
    QCOMPARE(f.find<RoomViewImage>("Image1")->Picture().pixelIndex(p), int(ViewBackground));
    // Redo starts with the step undone last, which is the wall.
    redo->trigger();
    QCOMPARE(Value(f.sector(4, 6).Floor), int8_t(-12));
    QCOMPARE(f.find<RoomViewImage>("Image1")->Picture().pixelIndex(p), int(ViewLine));

    // A step that is not this room's waits for the main window.
    f.project->CurrentRoom = 2;
    undo->trigger();
    // Sectors are stored column by column, ten to a column: (4, 6) is at (4 - 1) * 10 + (6 - 1) =
    // 35. The room is named by index because the current room has just changed.
    QCOMPARE(Value(f.project->Rooms[0].Grid.Sectors[3 * 10 + 5].Floor), int8_t(-12));
}

// The moc include below is needed because the Q_OBJECT class is declared in a .cpp. It relies on
// the declarations only, so a slot may be defined after it.
QTEST_MAIN(RoomEditorTop)
#include "room_editor_top.moc"

void RoomEditorTop::openSectorsShowTheirFloorHeightAndSlope() {
    RoomEditorFixture f;
    // Sectors (4, 3) and (5, 3) each differ from the plain (3, 3) in one respect, height or slope,
    // so a differing image has a single cause. 127 - (-4) = 131.
    f.sector(4, 3).Floor = -4;         // height 131, the others 127
    f.shapes(5, 3).FloorShape = 5;     // falls north
    QVERIFY(f.Open());
    f.find<QTabWidget>("PageControl1")->setCurrentIndex(0);
    auto* view = f.find<RoomViewImage>("Image1");
    auto cell = [&](const QImage& shot, int x, int z) {
        return shot.copy(QRect(Cell(x, z) - QPoint(9, 9), QSize(19, 19)));
    };
    // grab() renders the widget as it is painted, whereas Picture() returns the indexed image.
    const QImage numbers = view->grab().toImage();
    // Another height, another number; a slope, an arrow; a wall, nothing.
    QVERIFY(cell(numbers, 3, 3) != cell(numbers, 4, 3));
    QVERIFY(cell(numbers, 3, 3) != cell(numbers, 5, 3));
    // Equal height and shape must give equal images, which shows that the differences above don't
    // come from the position.
    QCOMPARE(cell(numbers, 3, 3), cell(numbers, 6, 3));
    const QPoint wall = Cell(1, 1);
    QCOMPARE(QColor(numbers.pixel(wall)),
             QColor(view->Picture().color(view->Picture().pixelIndex(wall))));

    // As shades: the higher floor lighter.
    f.find<QCheckBox>("HeightShades")->setChecked(true);
    const QImage shades = view->grab().toImage();
    // The samples sit 7 pixels up and left of the middle, near the corner of each sector: (63,
    // 145) for height 131 against (43, 145) for 127.
    QVERIFY(qGray(shades.pixel(Cell(4, 3) + QPoint(-7, -7))) >
            qGray(shades.pixel(Cell(3, 3) + QPoint(-7, -7))));
}
