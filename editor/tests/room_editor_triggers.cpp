// The sector panel in the room editor: a sector chosen by Ctrl+click, its
// trigger built from the panel into the items document as undo steps, items
// chosen by clicking them, the marks on the top view, and triggers following
// their items when one is deleted.

#include "../object_panel.h"
#include "../model/items_rooms.h"
#include "../model/items_triggers.h"
#include "room_editor_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>

class RoomEditorTriggers : public QObject {
    Q_OBJECT
  private slots:
    void aPadBuiltInThePanelIsOneStepPerEditAndNamesTheClickedItem();
    void sectorsTriggeringTheSelectedItemAreMarked();
    void deletingANamedItemAsksThenDropsItsActionsAndRenumbers();
    void theSectorPanelWarnsWhileAWallSectorIsChosen();
};

namespace {

using Words = std::vector<uint16_t>;

QPoint Cell(RoomEditorFixture& f, int x, int z) {
    const int height = f.find<RoomViewImage>("Image1")->Picture().height();
    return QPoint(20 * (x - 1) + 10, height - 20 * (z - 1) - 10);
}

// Items of type 7 at the centres of the given sectors, placed as a user does.
void PlaceItems(RoomEditorFixture& f, const std::vector<QPoint>& sectors) {
    f.find<QCheckBox>("ObjectPlacing")->setChecked(true);
    f.find<QComboBox>("ObjectKind")->setCurrentIndex(0);
    f.find<QSpinBox>("ObjectType")->setValue(7);
    for (const QPoint s : sectors) {
        const QPoint p = Cell(f, s.x(), s.y());
        f.click("Image1", p.x(), p.y());
    }
    f.find<QCheckBox>("ObjectPlacing")->setChecked(false);
}

uint16_t Sector(RoomEditorFixture& f, int x, int z) {
    return uint16_t((x - 1) * f.room().Grid.SectorsZ + z);
}

} // namespace

void RoomEditorTriggers::aPadBuiltInThePanelIsOneStepPerEditAndNamesTheClickedItem() {
    RoomEditorFixture f;
    // Two cameras, the second at the centre of sector (8, 3).
    const RoomArea area = AreaOfRoom(f.room());
    f.state.Items.Cameras = {LevelCamera{int32_t(area.X0 + 512), 0, int32_t(area.Z0 + 512), 0, 0},
                             LevelCamera{int32_t(area.X0 + 7 * 1024 + 512), 0,
                                         int32_t(area.Z0 + 2 * 1024 + 512), 0, 0}};
    QVERIFY(f.Open());
    PlaceItems(f, {{2, 8}, {6, 6}});
    const int item = int(f.state.Items.Items.size()) - 1; // the one at (6, 6)

    auto* type = f.find<QComboBox>("TriggerType");
    QVERIFY(!type->isEnabled()); // no sector chosen yet
    const QPoint pad = Cell(f, 3, 4);
    f.click("Image1", pad.x(), pad.y(), Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(f.find<QTabWidget>("SidePanels")->currentIndex(), 1);
    QVERIFY(type->isEnabled());
    QCOMPARE(type->currentIndex(), 0);
    QCOMPARE(f.sector(3, 4).Floor, int8_t(0)); // the sector itself is left alone

    const std::size_t steps = f.state.History.Steps.size();
    // A pad with no action yet is nothing the game could read: not stored.
    type->setCurrentIndex(1 + TriggerTypePad);
    QCOMPARE(f.state.History.Steps.size(), steps);
    QVERIFY(f.state.Items.Links.empty());
    f.press("TriggerAddAction");
    QCOMPARE(UndoText(f.state.History), std::string("dodanie wyzwalacza"));
    f.press("ActionPickItem");
    const QPoint at = Cell(f, 6, 6);
    f.click("Image1", at.x(), at.y());
    QCOMPARE(f.find<QSpinBox>("ActionParameter")->value(), item);
    // The action names the object it wakes.
    QCOMPARE(f.find<QListWidget>("TriggerActions")->item(0)->text(),
             QStringLiteral("Włącz obiekt %1: Wilk").arg(item));
    QCOMPARE(f.state.History.Steps.size(), steps + 2);
    QCOMPARE(UndoText(f.state.History), std::string("zmiana wyzwalacza"));
    // Hand-assembled: a pad with the full mask, activating the item.
    QCOMPARE(f.state.Items.AddedFloorData, (Words{0x8104, 0x3E00, uint16_t(0x8000 | item)}));
    QCOMPARE(f.state.Items.Links, (std::vector<SectorLink>{{1, Sector(f, 3, 4), 0}}));
    QVERIFY(f.ui.Called("ShowUnsavedState"));

    // Ctrl+Z takes back one edit at a time, and the panel shows it.
    QTest::keyClick(f.form.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.state.Items.AddedFloorData, (Words{0x8104, 0x3E00, 0x8000}));
    QTest::keyClick(f.form.get(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(f.state.Items.Links.empty());
    QCOMPARE(type->currentIndex(), 0);
    QTest::keyClick(f.form.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(type->currentIndex(), 1 + TriggerTypePad);
    QTest::keyClick(f.form.get(), Qt::Key_Y, Qt::ControlModifier);

    // A camera action's camera is taken by clicking the camera.
    f.press("TriggerAddAction");
    f.find<QComboBox>("ActionKind")->setCurrentIndex(ActionCamera);
    f.press("ActionPickItem");
    const QPoint camera = Cell(f, 8, 3);
    f.click("Image1", camera.x(), camera.y());
    QCOMPARE(f.find<QSpinBox>("ActionParameter")->value(), 1);
    QCOMPARE(f.state.Items.AddedFloorData,
             (Words{0x8104, 0x3E00, uint16_t(item), 0x0401, 0x8000}));
}

void RoomEditorTriggers::theSectorPanelWarnsWhileAWallSectorIsChosen() {
    RoomEditorFixture f;
    QVERIFY(f.Open());
    auto* warning = f.find<QLabel>("TriggerWallWarning");
    const auto choose = [&](int x, int z) {
        const QPoint p = Cell(f, x, z);
        f.click("Image1", p.x(), p.y(), Qt::LeftButton, Qt::ControlModifier);
    };
    choose(3, 4);
    QVERIFY(!warning->isVisible());
    choose(1, 4); // the border ring is walls
    QVERIFY(warning->isVisible());
    QVERIFY(warning->text().contains(QStringLiteral("Wyzwalacz ustawiony tutaj nigdy nie zadziała")));

    // A click making the chosen floor a wall shows it, one opening it again
    // hides it.
    choose(3, 4);
    const QPoint floor = Cell(f, 3, 4);
    f.click("Image1", floor.x(), floor.y(), Qt::LeftButton);
    QCOMPARE(f.sector(3, 4).Floor, f.sector(3, 4).Ceiling);
    QVERIFY(warning->isVisible());
    // A trigger set there anyway: the warning speaks of it.
    f.find<QComboBox>("TriggerType")->setCurrentIndex(1 + TriggerTypePad);
    f.press("TriggerAddAction");
    QVERIFY(!f.state.Items.Links.empty());
    QVERIFY(warning->text().contains(QStringLiteral("Jego wyzwalacz nigdy nie zadziała")));
    f.click("Image1", floor.x(), floor.y(), Qt::RightButton);
    QVERIFY(f.sector(3, 4).Floor != f.sector(3, 4).Ceiling);
    QVERIFY(!warning->isVisible());
}

void RoomEditorTriggers::sectorsTriggeringTheSelectedItemAreMarked() {
    RoomEditorFixture f;
    // Item 1 stands in room 1; sector (2, 2) kills Lara, (5, 5) and sector
    // (1, 7) of room 2 activate item 1.
    f.state.Items.Items.resize(2);
    f.state.Items.Items[1] = PlacedItem{7, 0, int32_t(AreaOfRoom(f.room()).X0 + 512), 0,
                                        int32_t(AreaOfRoom(f.room()).Z0 + 512)};
    f.state.Items.AddedFloorData = {0x8005, 0x8004, 0x3E00, 0x8001};
    f.state.Items.Links = {{1, Sector(f, 2, 2), 0}, {1, Sector(f, 5, 5), 1}, {2, 7, 1}};
    QVERIFY(f.Open());
    auto* view = f.find<RoomViewImage>("Image1");
    const auto colourAt = [&](int x, int z) {
        // Just inside the cell's edge, where the frames are drawn.
        return view->grab().toImage().pixelColor(Cell(f, x, z) + QPoint(-8, 0));
    };
    const QColor plain = colourAt(7, 7);
    QVERIFY(colourAt(5, 5) != plain); // a trigger is framed
    const QColor framed = colourAt(5, 5);
    QCOMPARE(colourAt(2, 2), plain); // a kill sector has a letter only

    auto* list = f.find<QListWidget>("ObjectList");
    list->setCurrentRow(1);
    QCOMPARE(f.form->findChild<ObjectPanel*>()->Selected().Index, 1);
    QTRY_VERIFY(colourAt(5, 5) != framed); // it triggers the selected item
    QCOMPARE(colourAt(5, 5), QColor(255, 220, 0));
    // Those of other rooms are named.
    QCOMPARE(f.find<QLabel>("ItemTriggers")->text(),
             QStringLiteral("Obiekt 1 wyzwalają sektory: pomieszczenie 1 (X:5 Z:5), "
                            "pomieszczenie 2 (X:1 Z:7)"));
}

void RoomEditorTriggers::deletingANamedItemAsksThenDropsItsActionsAndRenumbers() {
    RoomEditorFixture f;
    QVERIFY(f.Open());
    PlaceItems(f, {{6, 6}, {7, 7}});
    const int first = int(f.state.Items.Items.size()) - 2;
    // One trigger activates both items.
    f.state.Items.AddedFloorData = {0x8004, 0x3E00, uint16_t(first), uint16_t(0x8000 | (first + 1))};
    f.state.Items.Links = {{1, Sector(f, 2, 3), 0}};
    f.form->findChild<ObjectPanel*>()->Select(ThingRef{ThingKind::Item, first});

    f.ui.YesNoAnswer = false;
    f.press("ObjectDelete");
    QCOMPARE(f.ui.Questions.size(), std::size_t(1));
    QVERIFY(f.ui.Questions[0].find("akcje: 1") != std::string::npos);
    QCOMPARE(int(f.state.Items.Items.size()), first + 2); // Nie keeps it

    f.ui.YesNoAnswer = true;
    f.press("ObjectDelete");
    QCOMPARE(int(f.state.Items.Items.size()), first + 1);
    // The action on the deleted item went; the other item moved down one.
    QCOMPARE(f.state.Items.AddedFloorData, (Words{0x8004, 0x3E00, uint16_t(0x8000 | first)}));
    QTest::keyClick(f.form.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.state.Items.AddedFloorData.size(), std::size_t(4));
    QCOMPARE(int(f.state.Items.Items.size()), first + 2);
}

QTEST_MAIN(RoomEditorTriggers)
#include "room_editor_triggers.moc"
