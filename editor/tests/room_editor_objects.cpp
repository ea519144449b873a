// The object panel in the room editor: placing on the top view, selecting,
// turning, deleting, copying, each an undo step of the items document.

#include "../model/items_rooms.h"
#include "../object_panel.h"
#include "room_editor_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListWidget>

class RoomEditorObjects : public QObject {
    Q_OBJECT
  private slots:
    void aClickPlacesAnItemOnTheSectorsFloorAndCtrlZTakesItAway();
    void shiftPlacesAtThePointAndADragMovesIt();
    void turnCopyAndDeleteAreStepsOfTheirOwn();
    void anItemsFlagsAreItsCheckBoxes();
    void aCurrentsTargetIsListedInTheRoomItsPointLiesIn();
    void aLightIsDrawnWithRaysAnItemWithItsFacing();
    void anEnemyNoTriggerNamesIsNotedAsNeverWaking();
};

namespace {

// The middle of a sector's cell in the top view (1-based sector numbers).
QPoint Cell(RoomEditorFixture& f, int x, int z) {
    const int height = f.find<RoomViewImage>("Image1")->Picture().height();
    return QPoint(20 * (x - 1) + 10, height - 20 * (z - 1) - 10);
}

void StartPlacing(RoomEditorFixture& f, int kind, int type) {
    f.find<QCheckBox>("ObjectPlacing")->setChecked(true);
    f.find<QComboBox>("ObjectKind")->setCurrentIndex(kind);
    f.find<QSpinBox>("ObjectType")->setValue(type);
}

} // namespace

void RoomEditorObjects::aClickPlacesAnItemOnTheSectorsFloorAndCtrlZTakesItAway() {
    RoomEditorFixture f;
    f.sector(4, 6).Floor = -4; // four clicks above ground
    QVERIFY(f.Open());
    StartPlacing(f, 0, 7);
    const std::size_t before = f.state.Items.Items.size();
    const QPoint p = Cell(f, 4, 6);
    f.click("Image1", p.x(), p.y());
    QCOMPARE(f.state.Items.Items.size(), before + 1);
    const PlacedItem item = f.state.Items.Items.back();
    const RoomArea area = AreaOfRoom(f.room());
    QCOMPARE(item.Type, int16_t(7));
    QCOMPARE(item.Room, int16_t(0));
    QCOMPARE(int64_t(item.X), area.X0 + 3 * 1024 + 512);
    QCOMPARE(int64_t(item.Z), area.Z0 + 5 * 1024 + 512);
    QCOMPARE(item.Y, -4 * 256);
    QCOMPARE(UndoText(f.state.History), std::string("wstawienie obiektu"));
    QTest::keyClick(f.form.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.state.Items.Items.size(), before);
    QTest::keyClick(f.form.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(f.state.Items.Items.size(), before + 1);
}

void RoomEditorObjects::shiftPlacesAtThePointAndADragMovesIt() {
    RoomEditorFixture f;
    QVERIFY(f.Open());
    StartPlacing(f, 0, 9);
    const RoomArea area = AreaOfRoom(f.room());
    const QPoint p = Cell(f, 3, 3) + QPoint(4, 3);
    f.click("Image1", p.x(), p.y(), Qt::LeftButton, Qt::ShiftModifier);
    const PlacedItem placed = f.state.Items.Items.back();
    QCOMPARE(int64_t(placed.X), area.X0 + int64_t(p.x()) * 1024 / 20);
    const std::size_t steps = f.state.History.Steps.size();
    // Press on it, move twice with the button down: one step.
    auto* view = f.find<RoomViewImage>("Image1");
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, p);
    for (const QPoint to : {Cell(f, 5, 5), Cell(f, 6, 7)}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(to), view->mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &move);
    }
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, Cell(f, 6, 7));
    // The item follows the pointer to the point under it.
    const PlacedItem moved = f.state.Items.Items.back();
    const int height = view->Picture().height();
    QCOMPARE(int64_t(moved.X), area.X0 + int64_t(Cell(f, 6, 7).x()) * 1024 / 20);
    QCOMPARE(int64_t(moved.Z), area.Z0 + int64_t(height - Cell(f, 6, 7).y()) * 1024 / 20);
    QCOMPARE(f.state.History.Steps.size(), steps + 1);
    QCOMPARE(UndoText(f.state.History), std::string("przesunięcie obiektu"));
}

void RoomEditorObjects::turnCopyAndDeleteAreStepsOfTheirOwn() {
    RoomEditorFixture f;
    QVERIFY(f.Open());
    StartPlacing(f, 1, 3); // a static mesh
    const QPoint p = Cell(f, 5, 5);
    f.click("Image1", p.x(), p.y());
    QCOMPARE(f.state.Items.Rooms.at(0).Statics.size(), std::size_t(1));
    QCOMPARE(f.state.Items.Rooms[0].Statics[0].Mesh, uint16_t(3));
    f.find<QAbstractButton>("ObjectTurnRight")->click();
    QCOMPARE(f.state.Items.Rooms[0].Statics[0].Angle, uint16_t(0x4000));
    QCOMPARE(f.find<QDoubleSpinBox>("ObjectAngle")->value(), 90.0);
    f.find<QDoubleSpinBox>("ObjectAngle")->setValue(45.0);
    QCOMPARE(f.state.Items.Rooms[0].Statics[0].Angle, uint16_t(0x2000));
    f.find<QAbstractButton>("ObjectCopy")->click();
    QCOMPARE(f.state.Items.Rooms[0].Statics.size(), std::size_t(2));
    QCOMPARE(f.state.Items.Rooms[0].Statics[1].X, f.state.Items.Rooms[0].Statics[0].X + 1024);
    f.find<QAbstractButton>("ObjectDelete")->click();
    QCOMPARE(f.state.Items.Rooms[0].Statics.size(), std::size_t(1));
    QCOMPARE(UndoText(f.state.History), std::string("usunięcie obiektu"));
    QTest::keyClick(f.form.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.state.Items.Rooms[0].Statics.size(), std::size_t(2));
}

void RoomEditorObjects::anItemsFlagsAreItsCheckBoxes() {
    for (const ItemsForm form : {ItemsForm::Tr1, ItemsForm::Tr2}) {
        RoomEditorFixture f;
        f.state.Items.Form = form;
        QVERIFY(f.Open());
        StartPlacing(f, 0, 7);
        const QPoint p = Cell(f, 4, 4);
        f.click("Image1", p.x(), p.y());
        auto* clearBody = f.find<QCheckBox>("ObjectClearBody");
        // The first game has no clear-bodies action: no such box.
        QCOMPARE(clearBody->isEnabled(), form == ItemsForm::Tr2);
        f.find<QCheckBox>("ObjectInvisible")->setChecked(true);
        f.find<QCheckBox>("ObjectMask2")->setChecked(true);
        if (form == ItemsForm::Tr2)
            clearBody->setChecked(true);
        QCOMPARE(f.state.Items.Items.back().Flags,
                 uint16_t(form == ItemsForm::Tr2 ? 0x8500 : 0x0500));
        QCOMPARE(UndoText(f.state.History), std::string("zmiana flag obiektu"));
    }
}

// A current's target holds the current's strength in its room word (here 5,
// a room the project does not have): it is listed, and marked in the top
// view, in the room its point lies in, under a name of its own.
void RoomEditorObjects::aCurrentsTargetIsListedInTheRoomItsPointLiesIn() {
    RoomEditorFixture f;
    const RoomArea area = AreaOfRoom(f.room());
    const int32_t x = int32_t(area.X0 + 1536), z = int32_t(area.Z0 + 1536);
    f.state.Items.Cameras = {LevelCamera{x, -1024, z, 5, 0}, LevelCamera{x, -1024, z, 0, 0}};
    // Sector 1: a trigger whose one action is a current towards camera 0.
    f.state.Items.AddedFloorData = {0x8004, 0x3E00, 0x8800};
    f.state.Items.Links = {{1, 1, 0}};
    QVERIFY(f.Open());
    auto* list = f.find<QListWidget>("ObjectList");
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    QVERIFY2(names.contains(QStringLiteral("Cel prądu 0")), qPrintable(names.join(", ")));
    QVERIFY2(names.contains(QStringLiteral("Kamera 1")), qPrintable(names.join(", ")));
    QStringList marks;
    for (const ThingMarker& m : f.find<ObjectPanel>("ObjectPanel")->Markers())
        marks << m.Text;
    QVERIFY2(marks.contains(QStringLiteral("Prąd")), qPrintable(marks.join(", ")));
}

// Two wolves, one woken by the trigger on sector 1: the other is noted in the
// list as an enemy that never wakes, until a trigger names it too.
void RoomEditorObjects::anEnemyNoTriggerNamesIsNotedAsNeverWaking() {
    RoomEditorFixture f;
    const RoomArea area = AreaOfRoom(f.room());
    const int32_t x = int32_t(area.X0 + 1536), z = int32_t(area.Z0 + 1536);
    f.state.Items.Items = {PlacedItem{7, 0, x, 0, z}, PlacedItem{7, 0, x + 1024, 0, z}};
    f.state.Items.AddedFloorData = {0x8004, 0x3E00, 0x8000}; // activates item 0
    f.state.Items.Links = {{1, 1, 0}};
    QVERIFY(f.Open());
    auto* list = f.find<QListWidget>("ObjectList");
    const QString note = QStringLiteral(" — nie obudzi się: nie wskazuje go żaden wyzwalacz");
    const auto names = [&] {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        return rows;
    };
    QVERIFY2(names().contains(QStringLiteral("0: Wilk")), qPrintable(names().join(", ")));
    QVERIFY2(names().contains(QStringLiteral("1: Wilk") + note), qPrintable(names().join(", ")));
    f.state.Items.AddedFloorData = {0x8004, 0x3E00, 0x0000, 0x8001}; // and item 1
    f.find<ObjectPanel>("ObjectPanel")->Refresh();
    QVERIFY2(names().contains(QStringLiteral("1: Wilk")), qPrintable(names().join(", ")));
}

QTEST_MAIN(RoomEditorObjects)
#include "room_editor_objects.moc"

void RoomEditorObjects::aLightIsDrawnWithRaysAnItemWithItsFacing() {
    RoomEditorFixture f;
    const RoomArea area = AreaOfRoom(f.room());
    // A light in the middle of sector (3, 3), an item facing north in (7, 3).
    f.state.Items.Rooms.resize(3);
    f.state.Items.Rooms[0].Lights = {
        RoomLight{int32_t(area.X0 + 2 * 1024 + 512), -1024, int32_t(area.Z0 + 2 * 1024 + 512)}};
    PlacedItem item;
    item.Type = 7;
    item.X = int32_t(area.X0 + 6 * 1024 + 512);
    item.Z = int32_t(area.Z0 + 2 * 1024 + 512);
    f.state.Items.Items = {item};
    QVERIFY(f.Open());
    auto* view = f.find<RoomViewImage>("Image1");
    f.show(view, 0, 0);
    const QImage shot = view->grab().toImage();
    // Round each marker, beyond its disc, against the same place of an empty
    // cell: the light's rays all round, the item's facing line only north.
    const QPoint light = Cell(f, 3, 3), thing = Cell(f, 7, 3), empty = Cell(f, 5, 3);
    const auto marked = [&](QPoint marker, QPoint offset) {
        return shot.pixel(marker + offset) != shot.pixel(empty + offset);
    };
    for (const QPoint offset : {QPoint(-9, 0), QPoint(9, 0), QPoint(0, 9), QPoint(0, -9)})
        QVERIFY(marked(light, offset));
    QVERIFY(marked(thing, QPoint(0, -9)));
    QVERIFY(!marked(thing, QPoint(-9, 0)));
    QVERIFY(!marked(thing, QPoint(0, 9)));
}
