// The room editor's 3D view and what stands in the room (run under Xvfb,
// drawn by Mesa's software renderer): clicks on its floors place, presses on
// objects and cameras pick and drag them, the pick is lit in the next frame,
// sectors with triggers are marked, and Ctrl+click on a navigation box shows
// its overlaps.

#include "../../builder/navigation_overlay.h"
#include "../model/items_rooms.h"
#include "../object_panel.h"
#include "../room_view_3d.h"
#include "room_view_3d_support.h"

#include <QCheckBox>
#include <QListWidget>

namespace {

void StartPlacing(RoomEditorFixture& f, int type) {
    f.find<QCheckBox>("ObjectPlacing")->setChecked(true);
    f.find<QSpinBox>("ObjectType")->setValue(type);
}

// With the left button held down, moves through the pixels and lets go.
void MoveAndRelease(QWidget* view, QPoint from, std::initializer_list<QPoint> through) {
    QPoint last = from;
    for (const QPoint to : through) {
        QMouseEvent move(QEvent::MouseMove, QPointF(to), view->mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &move);
        last = to;
    }
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, last);
}

void Drag(QWidget* view, QPoint from, std::initializer_list<QPoint> through) {
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
    MoveAndRelease(view, from, through);
}

// Line points of the objects' scene drawn in the selected object's colour.
int SelectedOutlinePoints(const RoomView3D* view) {
    int count = 0;
    for (const SceneLinePoint& p : view->CurrentObjects().Lines)
        count += p.R == SelectedObjectColour[0] && p.G == SelectedObjectColour[1] &&
                 p.B == SelectedObjectColour[2];
    return count;
}

// Line points of the objects' scene in a camera marker's colour.
int CameraPoints(const RoomView3D* view, const float (&rgb)[3]) {
    int count = 0;
    for (const SceneLinePoint& p : view->CurrentObjects().Lines)
        count += p.R == rgb[0] && p.G == rgb[1] && p.B == rgb[2];
    return count;
}

} // namespace

class RoomView3DObjects : public QObject {
    Q_OBJECT
  private slots:
    void aClickOnAFloorPlacesOnItsSectorShiftAtThePoint() {
        RoomEditorFixture f;
        f.sector(4, 6).Floor = -4;
        f.sector(6, 6).Floor = f.sector(6, 6).Ceiling; // a pillar
        RoomView3D* view = OpenView3D(f);
        QVERIFY(view);
        StartPlacing(f, 7);
        const std::size_t before = f.state.Items.Items.size();
        const QPointF m = Middle(f, 0, 4, 6);
        // Off the middle, still in the sector: the item goes to its middle.
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                          PixelOf(view, m.x() + 300, -1024, m.y() - 250));
        QCOMPARE(f.state.Items.Items.size(), before + 1);
        const PlacedItem placed = f.state.Items.Items.back();
        QCOMPARE(placed.Type, int16_t(7));
        QCOMPARE(placed.Room, int16_t(0));
        QCOMPARE(double(placed.X), m.x());
        QCOMPARE(double(placed.Z), m.y());
        QCOMPARE(placed.Y, -4 * 256);
        QCOMPARE(UndoText(f.state.History), std::string("wstawienie obiektu"));

        const QPointF p = Middle(f, 0, 3, 3) + QPointF(-300, 200);
        QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, PixelOf(view, p.x(), 0, p.y()));
        QCOMPARE(f.state.Items.Items.size(), before + 2);
        const PlacedItem exact = f.state.Items.Items.back();
        QVERIFY2(std::abs(exact.X - p.x()) < 40 && std::abs(exact.Z - p.y()) < 40,
                 qPrintable(QStringLiteral("%1, %2").arg(exact.X).arg(exact.Z)));

        // A drag that turns the view places nothing; nor does a click on a wall.
        const QPoint start = PixelOf(view, m.x(), 0, m.y() - 2048);
        Drag(view, start, {start + QPoint(30, 5), start + QPoint(60, 10)});
        QCOMPARE(f.state.Items.Items.size(), before + 2);
        const int frames = view->FramesDrawn();
        QTRY_VERIFY(view->FramesDrawn() > frames); // drawn from where it turned to
        const QPointF pillar = Middle(f, 0, 6, 6);
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                          PixelOf(view, pillar.x(), -1536, pillar.y()));
        QCOMPARE(f.state.Items.Items.size(), before + 2);
        f.find<QCheckBox>("ObjectPlacing")->setChecked(false);
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, PixelOf(view, m.x(), -1024, m.y()));
        QCOMPARE(f.state.Items.Items.size(), before + 2);
    }

    void aDragMovesTheItemOverTheFloorsIntoTheNextRoomInOneStep() {
        RoomEditorFixture f(10, 10, 2);
        f.project->Rooms[1].MapX = 100; // east of room 1, wall to wall
        f.state.Items.Items = {ItemAt(f, 0, 5, 5, 9)};
        // Room 2's (3, 4) a block higher: the geometry raises floors by whole
        // blocks of four clicks (the shapes make the rest).
        f.project->Rooms[1].Grid.Sectors[(3 - 1) * 10 + 4 - 1].Floor = -4;
        RoomView3D* view = OpenView3D(f);
        QVERIFY(view);
        const int shown = view->FramesDrawn();
        f.find<QCheckBox>("AllRooms")->setChecked(true);
        QTRY_VERIFY(view->FramesDrawn() > shown);
        StartPlacing(f, 9);

        const std::size_t steps = f.state.History.Steps.size();
        const QPointF from = Middle(f, 0, 5, 5), mid = Middle(f, 0, 7, 4), to = Middle(f, 1, 3, 4);
        const QPoint press = PixelOf(view, from.x(), -256, from.y());
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, press);
        QCOMPARE(f.find<ObjectPanel>("ObjectPanel")->Selected(), (ThingRef{ThingKind::Item, 0}));
        MoveAndRelease(view, press,
                       {PixelOf(view, mid.x(), 0, mid.y()), PixelOf(view, to.x(), -1024, to.y())});
        const PlacedItem moved = f.state.Items.Items[0];
        QCOMPARE(moved.Room, int16_t(1));
        // A pixel of the small window spans tens of units over there.
        QVERIFY2(std::abs(moved.X - to.x()) < 128 && std::abs(moved.Z - to.y()) < 128,
                 qPrintable(QStringLiteral("%1, %2 for %3, %4")
                                .arg(moved.X)
                                .arg(moved.Z)
                                .arg(to.x())
                                .arg(to.y())));
        QCOMPARE(moved.Y, -4 * 256);
        QCOMPARE(f.state.History.Steps.size(), steps + 1);
        QCOMPARE(UndoText(f.state.History), std::string("przesunięcie obiektu"));
        // Out of the open room's list, it stays lit in the view.
        const int frames = view->FramesDrawn();
        QTRY_VERIFY(view->FramesDrawn() > frames);
        QCOMPARE(SelectedOutlinePoints(view), 24);
        QTest::keyClick(f.form.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.state.Items.Items[0].Room, int16_t(0));
        QCOMPARE(double(f.state.Items.Items[0].X), from.x());
    }

    void aPickInTheListOrTheTopViewIsLitInTheNextFrame() {
        RoomEditorFixture f;
        f.state.Items.Items = {ItemAt(f, 0, 3, 3, 7), ItemAt(f, 0, 7, 7, 8)};
        RoomView3D* view = OpenView3D(f);
        QVERIFY(view);
        QCOMPARE(SelectedOutlinePoints(view), 0);
        auto* list = f.find<QListWidget>("ObjectList");
        int frames = view->FramesDrawn();
        list->setCurrentRow(1);
        QTRY_VERIFY(view->FramesDrawn() > frames);
        QCOMPARE(SelectedOutlinePoints(view), 24); // one box, twelve edges
        // The selected one is item 1's, whose box stands at its place.
        float lowest = 1e9f;
        for (const SceneLinePoint& p : view->CurrentObjects().Lines)
            if (p.R == SelectedObjectColour[0] && p.G == SelectedObjectColour[1])
                lowest = std::min(lowest, std::abs(p.X - float(f.state.Items.Items[1].X)));
        QVERIFY(lowest <= 128);

        // A press on item 0's marker in the top view.
        StartPlacing(f, 7);
        const int height = f.find<RoomViewImage>("Image1")->Picture().height();
        frames = view->FramesDrawn();
        f.click("Image1", 20 * 2 + 10, height - 20 * 2 - 10);
        QCOMPARE(f.find<ObjectPanel>("ObjectPanel")->Selected(), (ThingRef{ThingKind::Item, 0}));
        QTRY_VERIFY(view->FramesDrawn() > frames);
        QCOMPARE(SelectedOutlinePoints(view), 24);
        QCOMPARE(f.state.Items.Items.size(), std::size_t(2)); // a pick, no placing
    }

    void theOpenRoomsCamerasAreDrawnLitWhenPickedAndDraggedByAPress() {
        RoomEditorFixture f;
        const QPointF at = Middle(f, 0, 4, 4), to = Middle(f, 0, 7, 6);
        // Camera 1 is room 2's: the view of room 1 leaves it out.
        f.state.Items.Cameras = {LevelCamera{int32_t(at.x()), -1024, int32_t(at.y()), 0, 0},
                                 LevelCamera{int32_t(at.x()), -1024, int32_t(at.y()), 1, 0}};
        RoomView3D* view = OpenView3D(f);
        QVERIFY(view);
        QCOMPARE(CameraPoints(view, CameraMarkerColour), 24); // one diamond, twelve edges
        QCOMPARE(SelectedOutlinePoints(view), 0);

        StartPlacing(f, 7);
        const std::size_t steps = f.state.History.Steps.size();
        int frames = view->FramesDrawn();
        const QPoint press = PixelOf(view, at.x(), -1024, at.y());
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, press);
        QCOMPARE(f.find<ObjectPanel>("ObjectPanel")->Selected(), (ThingRef{ThingKind::Camera, 0}));
        QTRY_VERIFY(view->FramesDrawn() > frames);
        QCOMPARE(CameraPoints(view, CameraMarkerColour), 0);
        QCOMPARE(CameraPoints(view, SelectedCameraColour), 24);
        QCOMPARE(SelectedOutlinePoints(view), 24);
        MoveAndRelease(view, press, {PixelOf(view, to.x(), 0, to.y())});
        const LevelCamera moved = f.state.Items.Cameras[0];
        QVERIFY2(std::abs(moved.X - to.x()) < 128 && std::abs(moved.Z - to.y()) < 128,
                 qPrintable(QStringLiteral("%1, %2").arg(moved.X).arg(moved.Z)));
        QCOMPARE(moved.Y, -1024); // as high over the floor as before
        QCOMPARE(f.state.History.Steps.size(), steps + 1);
        QCOMPARE(UndoText(f.state.History), std::string("przesunięcie obiektu"));
        QVERIFY(f.state.Items.Items.empty()); // a pick, no placing
        QVERIFY(f.state.Items.Cameras[1] ==
                (LevelCamera{int32_t(at.x()), -1024, int32_t(at.y()), 1, 0}));
    }

    void sectorsWithTriggersAreMarkedAndThoseOfTheSelectedItemFilled() {
        RoomEditorFixture f;
        f.state.Items.Items = {ItemAt(f, 0, 5, 5, 7)};
        // Sector (3, 4) activates item 0; (6, 2) kills.
        f.state.Items.AddedFloorData = {0x8004, 0x3E00, 0x8000, 0x8005};
        f.state.Items.Links = {{1, uint16_t((3 - 1) * 10 + 4), 0},
                               {1, uint16_t((6 - 1) * 10 + 2), 3}};
        RoomView3D* view = OpenView3D(f);
        QVERIFY(view);
        QTRY_COMPARE(view->CurrentMarks().Lines.size(), std::size_t(2 * 8));
        QCOMPARE(view->CurrentMarks().Triangles.size(), std::size_t(0));
        const int frames = view->FramesDrawn();
        f.find<QListWidget>("ObjectList")->setCurrentRow(0);
        QTRY_VERIFY(view->FramesDrawn() > frames);
        QCOMPARE(view->CurrentMarks().Triangles.size(), std::size_t(6));
        const RoomArea a = AreaOfRoom(f.room());
        for (const SceneVertex& v : view->CurrentMarks().Triangles) {
            QVERIFY(v.X >= a.X0 + 2 * 1024 && v.X <= a.X0 + 3 * 1024);
            QVERIFY(v.Z >= a.Z0 + 3 * 1024 && v.Z <= a.Z0 + 4 * 1024);
        }
    }

    void ctrlClickOnABoxShowsItsOverlapsAndADoorHasABoxOfItsOwn() {
        RoomEditorFixture f;
        f.state.Items.Items = {ItemAt(f, 0, 5, 5, 57)}; // a TR1 door
        RoomView3D* view = OpenView3D(f);
        QVERIFY(view);
        int frames = view->FramesDrawn();
        f.find<QCheckBox>("NavigationBoxes")->setChecked(true);
        QTRY_VERIFY(view->FramesDrawn() > frames);
        QVERIFY(view->Boxes().Boxes.size() > 2);
        QCOMPARE(view->SelectedBox(), -1);
        const QPointF door = Middle(f, 0, 5, 5);
        frames = view->FramesDrawn();
        QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier,
                          PixelOf(view, door.x(), -24, door.y()));
        const int chosen = view->SelectedBox();
        QVERIFY(chosen >= 0);
        const OverlayBox box = view->Boxes().Boxes[chosen];
        QCOMPARE(box.X1 - box.X0, 1024.0f);
        QCOMPARE(box.Z1 - box.Z0, 1024.0f);
        QVERIFY(box.X0 < door.x() && door.x() < box.X1 && box.Z0 < door.y() && door.y() < box.Z1);
        const std::size_t overlaps = view->Boxes().Overlaps[chosen].size();
        QVERIFY(overlaps > 0);
        int white = 0;
        for (const SceneLinePoint& p : view->CurrentOverlay().Lines)
            white += p.R == 1 && p.G == 1 && p.B == 1;
        QCOMPARE(white, int(8 * (1 + overlaps)));
        QTRY_VERIFY(view->FramesDrawn() > frames);

        // The door moved through the object panel: its box follows.
        f.find<QListWidget>("ObjectList")->setCurrentRow(0);
        f.find<QSpinBox>("ObjectX")->setValue(f.state.Items.Items[0].X + 2048);
        QCOMPARE(double(f.state.Items.Items[0].X), door.x() + 2048);
        QTRY_VERIFY(view->Boxes().Boxes.size() > 2 &&
                    std::any_of(view->Boxes().Boxes.begin(), view->Boxes().Boxes.end(),
                                [&](const OverlayBox& b) {
                                    return b.X1 - b.X0 == 1024 && b.X0 < door.x() + 2048 &&
                                           door.x() + 2048 < b.X1 && b.Z0 < door.y() &&
                                           door.y() < b.Z1;
                                }));
    }
};

QTEST_MAIN(RoomView3DObjects)
#include "room_view_3d_objects_gl.moc"
