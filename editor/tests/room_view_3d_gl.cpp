// The room editor's 3D view in a real OpenGL window (run under Xvfb, drawn by
// Mesa's software renderer): it draws the current room, redraws after an
// edit with the edited geometry, shows all rooms on request and flies.

#include "../room_view_3d.h"
#include "../scene_renderer.h"
#include "room_view_3d_support.h"

#include <QCheckBox>
#include <QSignalSpy>

// Drives the 3D view through the room editor's own widgets and checks the result in the scene's
// triangle count, the camera and the drawn pixels. Frames come from the event loop, so each test
// notes the frame counter and waits for it to pass that value before it trusts what is on screen.
class RoomView3DTest : public QObject {
    Q_OBJECT

  private slots:
    void theViewRedrawsTheEditedRoomInTheNextFrame() {
        RoomEditorFixture f;
        RoomView3D* view = OpenView3D(f);
        QVERIFY(view);
        QVERIFY(view->width() > 100 && view->height() > 100);
        const QImage before = view->grabFramebuffer();
        // The background colour gets full alpha so that it can equal an opaque pixel; a centre
        // pixel of another colour shows that the room was drawn.
        const QRgb background = 0xFF000000u | SceneBackground;
        QVERIFY(before.pixel(before.width() / 2, before.height() / 2) != background);
        const std::size_t triangles = view->CurrentScene().Triangles.size();
        QVERIFY(triangles > 0);

        // Read before the click, so that only a frame drawn after it ends the wait.
        const int frames = view->FramesDrawn();
        f.click("Image1", 85, 105); // sector (5, 5) becomes a wall
        QCOMPARE(f.sector(5, 5).Floor, f.sector(5, 5).Ceiling);
        QTRY_VERIFY(view->FramesDrawn() > frames);
        QVERIFY(view->CurrentScene().Triangles.size() != triangles);
        QVERIFY(view->LastEditToFrameMilliseconds() >= 0);
        QVERIFY(view->grabFramebuffer() != before);
    }

    void allRoomsAndFlyMode() {
        RoomEditorFixture f(10, 10, 3);
        f.project->Rooms[1].MapX = 200; // beside room 1
        f.project->Rooms[2].MapX = 400;
        RoomView3D* view = OpenView3D(f);
        QVERIFY(view);
        const std::size_t one = view->CurrentScene().Triangles.size();
        int frames = view->FramesDrawn();
        f.find<QCheckBox>("AllRooms")->setChecked(true);
        QTRY_VERIFY(view->FramesDrawn() > frames);
        // The three rooms are the same size and stand apart, so each adds as many triangles as the
        // first.
        QCOMPARE(view->CurrentScene().Triangles.size(), 3 * one);

        f.find<QCheckBox>("FlyMode")->setChecked(true);
        const ViewCamera start = view->Camera();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_W);
        const ViewCamera moved = view->Camera();
        float forward[3], right[3], up[3];
        CameraAxes(start.Yaw, start.Pitch, forward, right, up);
        // One press of W moves the camera 256 units along its starting forward axis; half a unit
        // allows for float rounding.
        QVERIFY(std::abs(moved.X - (start.X + 256 * forward[0])) < 0.5f);
        QVERIFY(std::abs(moved.Z - (start.Z + 256 * forward[2])) < 0.5f);
        frames = view->FramesDrawn();
        QTRY_VERIFY(view->FramesDrawn() > frames);
    }
};

QTEST_MAIN(RoomView3DTest)
#include "room_view_3d_gl.moc"
