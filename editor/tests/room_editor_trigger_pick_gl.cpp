// Naming a trigger's items and cameras by clicking them in the room editor's
// 3D view (run under Xvfb, drawn by Mesa's software renderer): an item (a
// camera, for a camera action) of any room shown is taken, nothing is moved,
// selected or placed, and a click on nothing or Escape ends the waiting.

#include "../model/items_triggers.h"
#include "../object_panel.h"
#include "room_view_3d_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {

using Words = std::vector<uint16_t>;

// The 3D view with both rooms drawn and placing on: with it, a press on an
// item would grab it and a click on a floor would place one, which a waiting
// for a pick must do neither of. Null when the view cannot be had.
RoomView3D* ViewOfAllRoomsWithPlacing(RoomEditorFixture& f) {
    RoomView3D* view = OpenView3D(f);
    if (!view)
        return nullptr;
    const int shown = view->FramesDrawn();
    f.find<QCheckBox>("AllRooms")->setChecked(true);
    if (!QTest::qWaitFor([&] { return view->FramesDrawn() > shown; }))
        return nullptr;
    f.find<QCheckBox>("ObjectPlacing")->setChecked(true);
    return view;
}

} // namespace

class RoomEditorTriggerPick : public QObject {
    Q_OBJECT
  private slots:
    void aClickInThe3DViewNamesAnItemOfAnotherRoom() {
        RoomEditorFixture f(10, 10, 2);
        f.project->Rooms[1].MapX = 100; // east of room 1, wall to wall
        f.state.Items.Items = {ItemAt(f, 0, 5, 5, 9), ItemAt(f, 1, 5, 5, 9)};
        RoomView3D* view = ViewOfAllRoomsWithPlacing(f);
        QVERIFY(view);
        auto* panel = f.find<ObjectPanel>("ObjectPanel");
        const ThingRef selected = panel->Selected();
        const std::vector<PlacedItem> items = f.state.Items.Items;

        // A pad on sector (3, 4) of room 1 with one action.
        QVERIFY(f.form->SelectSector(3, 4));
        f.find<QComboBox>("TriggerType")->setCurrentIndex(1 + TriggerTypePad);
        f.press("TriggerAddAction");
        QCOMPARE(f.state.Items.AddedFloorData, (Words{0x8104, 0x3E00, 0x8000}));
        const std::size_t steps = f.state.History.Steps.size();

        f.press("ActionPickItem");
        QVERIFY(view->PickingItem());
        const QPointF other = Middle(f, 1, 5, 5);
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                          PixelOf(view, other.x(), -256, other.y()));
        QVERIFY(!view->PickingItem());
        QCOMPARE(f.find<QSpinBox>("ActionParameter")->value(), 1);
        QCOMPARE(f.state.Items.AddedFloorData, (Words{0x8104, 0x3E00, 0x8001}));
        QCOMPARE(f.state.History.Steps.size(), steps + 1);
        QCOMPARE(UndoText(f.state.History), std::string("zmiana wyzwalacza"));
        QVERIFY(f.state.Items.Items == items);
        QCOMPARE(panel->Selected(), selected);
        // Undone as every other edit of the panel.
        QTest::keyClick(f.form.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.state.Items.AddedFloorData, (Words{0x8104, 0x3E00, 0x8000}));
        QCOMPARE(f.find<QSpinBox>("ActionParameter")->value(), 0);

        // A click on a bare floor of room 2 ends the waiting, leaving the
        // field (and the floor) alone.
        f.press("ActionPickItem");
        QVERIFY(view->PickingItem());
        const QPointF bare = Middle(f, 1, 3, 7);
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, PixelOf(view, bare.x(), 0, bare.y()));
        QVERIFY(!view->PickingItem());
        QCOMPARE(f.state.Items.AddedFloorData, (Words{0x8104, 0x3E00, 0x8000}));
        QVERIFY(f.state.Items.Items == items);

        // Escape ends it too; the next click in the view is an ordinary one.
        f.press("ActionPickItem");
        QVERIFY(view->PickingItem());
        QTest::keyClick(view, Qt::Key_Escape);
        QVERIFY(!view->PickingItem());
        QVERIFY(f.form->isVisible());
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                          PixelOf(view, other.x(), -256, other.y()));
        QCOMPARE(f.state.Items.AddedFloorData, (Words{0x8104, 0x3E00, 0x8000}));
        QVERIFY(f.state.Items.Items == items);
    }

    void aCameraActionTakesTheCameraClickedInThe3DViewAndAnItemActionTheItemBehindIt() {
        RoomEditorFixture f(10, 10, 2);
        f.project->Rooms[1].MapX = 100; // east of room 1, wall to wall
        // Item 2 stands on sector (5, 5) of room 2 and camera 1 hangs inside
        // its marker box, 448 units up. The view looks down on it, so a ray
        // through the camera's middle enters the camera's box before the
        // item's: waiting for an item, the click must pass the camera.
        const QPointF spot = Middle(f, 1, 5, 5), elsewhere = Middle(f, 0, 3, 3);
        f.state.Items.Items = {ItemAt(f, 0, 7, 7, 9), ItemAt(f, 0, 8, 8, 9), ItemAt(f, 1, 5, 5, 9)};
        f.state.Items.Cameras = {
            LevelCamera{int32_t(elsewhere.x()), -1024, int32_t(elsewhere.y()), 0, 0},
            LevelCamera{int32_t(spot.x()), -448, int32_t(spot.y()), 1, 0}};
        RoomView3D* view = ViewOfAllRoomsWithPlacing(f);
        QVERIFY(view);
        auto* panel = f.find<ObjectPanel>("ObjectPanel");
        const ThingRef selected = panel->Selected();
        const ItemsDocument things = f.state.Items;
        auto* topView = f.find<QWidget>("Image1");

        // A pad on sector (3, 4) of room 1 showing camera 0.
        QVERIFY(f.form->SelectSector(3, 4));
        f.find<QComboBox>("TriggerType")->setCurrentIndex(1 + TriggerTypePad);
        f.press("TriggerAddAction");
        f.find<QComboBox>("ActionKind")->setCurrentIndex(ActionCamera);
        QCOMPARE(f.find<QPushButton>("ActionPickItem")->text(), QStringLiteral("Wskaż kamerę"));
        const Words showingCamera0{0x8104, 0x3E00, 0x0400, 0x8000};
        QCOMPARE(f.state.Items.AddedFloorData, showingCamera0);
        const std::size_t steps = f.state.History.Steps.size();

        f.press("ActionPickItem");
        QVERIFY(view->PickingCamera());
        QCOMPARE(topView->cursor().shape(), Qt::CrossCursor);
        const QPoint camera = PixelOf(view, spot.x(), -448, spot.y());
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, camera);
        // Both views stop waiting.
        QVERIFY(!view->PickingItem());
        QVERIFY(topView->cursor().shape() != Qt::CrossCursor);
        QCOMPARE(f.find<QSpinBox>("ActionParameter")->value(), 1);
        QCOMPARE(f.state.Items.AddedFloorData, (Words{0x8104, 0x3E00, 0x0401, 0x8000}));
        QCOMPARE(f.state.History.Steps.size(), steps + 1);
        QVERIFY(f.state.Items.Items == things.Items);
        QVERIFY(f.state.Items.Cameras == things.Cameras);
        QCOMPARE(panel->Selected(), selected);
        QTest::keyClick(f.form.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.state.Items.AddedFloorData, showingCamera0);
        QCOMPARE(f.find<QSpinBox>("ActionParameter")->value(), 0);

        // Escape ends a camera's waiting as it ends an item's.
        f.press("ActionPickItem");
        QVERIFY(view->PickingCamera());
        QTest::keyClick(view, Qt::Key_Escape);
        QVERIFY(!view->PickingItem());
        QCOMPARE(f.state.Items.AddedFloorData, showingCamera0);

        // The action made one activating an item: the same click takes the
        // item behind the camera.
        f.find<QComboBox>("ActionKind")->setCurrentIndex(0);
        QCOMPARE(f.state.Items.AddedFloorData, (Words{0x8104, 0x3E00, 0x8000}));
        f.press("ActionPickItem");
        QVERIFY(view->PickingItem());
        QVERIFY(!view->PickingCamera());
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, camera);
        QVERIFY(!view->PickingItem());
        QCOMPARE(f.find<QSpinBox>("ActionParameter")->value(), 2);
        QCOMPARE(f.state.Items.AddedFloorData, (Words{0x8104, 0x3E00, 0x8002}));
    }
};

QTEST_MAIN(RoomEditorTriggerPick)
#include "room_editor_trigger_pick_gl.moc"
