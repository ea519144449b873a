// The room editor's 3D view (under Xvfb, drawn by Mesa): items and lights
// keep a marker of a size on screen however far the view is, the current
// room is outlined among all rooms, the wheel zooms towards the mouse, and
// Ctrl+click chooses a sector even while placing.

#include "../room_view_3d.h"
#include "room_view_3d_support.h"

#include <QCheckBox>
#include <QWheelEvent>

#include <cmath>

namespace {

// The line points of the markers in that colour.
std::vector<SceneLinePoint> MarkerPoints(const RoomView3D* view, const float (&rgb)[3]) {
    std::vector<SceneLinePoint> points;
    for (const SceneLinePoint& p : view->CurrentMarkers().Lines)
        if (p.R == rgb[0] && p.G == rgb[1] && p.B == rgb[2])
            points.push_back(p);
    return points;
}

// How many pixels across the marker of that colour shows along x: its two
// points furthest apart in x, projected.
double PixelsAcross(RoomView3D* view, const float (&rgb)[3]) {
    const std::vector<SceneLinePoint> points = MarkerPoints(view, rgb);
    if (points.empty())
        return 0;
    auto [low, high] = std::minmax_element(points.begin(), points.end(),
                                           [](auto& a, auto& b) { return a.X < b.X; });
    const QPoint a = PixelOf(view, low->X, low->Y, low->Z);
    const QPoint b = PixelOf(view, high->X, high->Y, high->Z);
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

void Wheel(RoomView3D* view, QPoint at, int notches) {
    QWheelEvent wheel(QPointF(at), QPointF(view->mapToGlobal(at)), QPoint(),
                      QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QCoreApplication::sendEvent(view, &wheel);
}

bool NextFrame(RoomView3D* view) {
    const int frames = view->FramesDrawn();
    return QTest::qWaitFor([&] { return view->FramesDrawn() > frames; });
}

} // namespace

class RoomView3DMarkers : public QObject {
    Q_OBJECT
  private slots:
    void itemsAndLightsKeepTheirMarkersOnScreenFarAway() {
        RoomEditorFixture f;
        f.state.Items.Items = {ItemAt(f, 0, 3, 3, 7)};
        const QPointF at = Middle(f, 0, 6, 6);
        f.state.Items.Rooms.resize(3);
        f.state.Items.Rooms[0].Lights = {RoomLight{int32_t(at.x()), -2048, int32_t(at.y())}};
        // Room 2's light is not in room 1's view.
        f.state.Items.Rooms[1].Lights = {RoomLight{int32_t(at.x()), -2048, int32_t(at.y())}};
        RoomView3D* view = OpenView3D(f);
        QVERIFY(view);
        // A star for the light (five lines), a diamond for the item.
        QCOMPARE(MarkerPoints(view, LightMarkerColour).size(), std::size_t(10));
        QCOMPARE(MarkerPoints(view, ItemMarkerColour).size(), std::size_t(24));
        // The star stands at the light.
        double sx = 0, sy = 0, sz = 0;
        for (const SceneLinePoint& p : MarkerPoints(view, LightMarkerColour))
            sx += p.X / 10, sy += p.Y / 10, sz += p.Z / 10;
        QVERIFY(std::abs(sx - at.x()) < 1 && std::abs(sy + 2048) < 1 && std::abs(sz - at.y()) < 1);

        const float reachNear = MarkerPoints(view, LightMarkerColour)[1].X - float(at.x());
        // Far away, the markers grow in the world and keep their pixels.
        const QPoint middle(view->width() / 2, view->height() / 2);
        Wheel(view, middle, -12);
        QVERIFY(NextFrame(view));
        for (const auto* rgb : {&LightMarkerColour, &ItemMarkerColour}) {
            const double pixels = PixelsAcross(view, *rgb);
            QVERIFY2(pixels >= 12.5, qPrintable(QString::number(pixels)));
        }
        QVERIFY(MarkerPoints(view, LightMarkerColour)[1].X - float(at.x()) > reachNear);
    }

    void theCurrentRoomIsOutlinedWhenAllRoomsAreShown() {
        RoomEditorFixture f(10, 10, 2);
        f.project->Rooms[1].MapX = 100;
        RoomView3D* view = OpenView3D(f);
        QVERIFY(view);
        QVERIFY(MarkerPoints(view, CurrentRoomOutlineColour).empty());
        f.find<QCheckBox>("AllRooms")->setChecked(true);
        QVERIFY(NextFrame(view));
        const std::vector<SceneLinePoint> outline = MarkerPoints(view, CurrentRoomOutlineColour);
        QCOMPARE(outline.size(), std::size_t(24)); // a box, twelve edges
        const RoomArea area = AreaOfRoom(f.project->Rooms[0]);
        for (const SceneLinePoint& p : outline) {
            QVERIFY(p.X == float(area.X0) || p.X == float(area.X1));
            QVERIFY(p.Z == float(area.Z0) || p.Z == float(area.Z1));
            QVERIFY(p.Y == 0 || p.Y == -12 * 256);
        }
    }

    void theWheelZoomsTowardsThePointUnderTheMouse() {
        RoomEditorFixture f;
        RoomView3D* view = OpenView3D(f);
        QVERIFY(view);
        const QPointF corner = Middle(f, 0, 3, 8);
        const QPoint under = PixelOf(view, corner.x(), 0, corner.y());
        QVERIFY(under != QPoint(view->width() / 2, view->height() / 2));
        const ViewCamera before = view->Camera();
        // The camera moves at the wheel itself (the window may still be
        // settling its size, which moves every pixel).
        Wheel(view, under, 3);
        const QPoint after = PixelOf(view, corner.x(), 0, corner.y());
        QVERIFY2((after - under).manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2 -> %3,%4")
                                                                        .arg(under.x())
                                                                        .arg(under.y())
                                                                        .arg(after.x())
                                                                        .arg(after.y())));
        // Nearer: the camera moved, the floor point stayed under the mouse.
        const ViewCamera now = view->Camera();
        QVERIFY(std::hypot(now.X - corner.x(), now.Z - corner.y()) <
                std::hypot(before.X - corner.x(), before.Z - corner.y()));
    }

    void ctrlClickChoosesTheSectorEvenWhilePlacing() {
        RoomEditorFixture f;
        RoomView3D* view = OpenView3D(f);
        QVERIFY(view);
        f.find<QCheckBox>("ObjectPlacing")->setChecked(true);
        const std::size_t items = f.state.Items.Items.size();
        const QPointF m = Middle(f, 0, 4, 6);
        QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier,
                          PixelOf(view, m.x(), 0, m.y()));
        QCOMPARE(f.state.Items.Items.size(), items);
        QCOMPARE(f.find<QTabWidget>("SidePanels")->currentIndex(), 1);
        QVERIFY(f.find("TriggerPanel")->isEnabled());
        // The top view marks that sector: Ctrl+J would act on it.
        f.form->JoinNeighbouringRoomClick();
        QCOMPARE(f.ui.Messages.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(f.ui.Messages[0]),
                 QStringLiteral("Pomieszczenia nie stykają się"));
    }
};

QTEST_MAIN(RoomView3DMarkers)
#include "room_view_3d_markers_gl.moc"
