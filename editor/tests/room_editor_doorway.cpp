// "Połącz z sąsiednim pomieszczeniem" in the room editor: sectors chosen with
// Ctrl+click and Ctrl+Shift+click, the command from its key, the window's
// menu and the top view's context menu, one undo step over both rooms, and a
// refusal said in a message.

#include "room_editor_fixture.h"

#include "../model/items_document.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>

namespace {

QPoint Cell(int x, int z) {
    return QPoint(20 * (x - 1) + 10, 202 - 20 * (z - 1) - 10);
}

// Rooms 1 and 2 side by side, room 2's west ring on room 1's last inner
// column (map x 80: eight sectors east); room 3 far away.
void SideBySide(RoomEditorFixture& f) {
    for (int r = 0; r < 3; ++r) {
        f.project->Rooms[r].MapX = r == 1 ? 80 : r == 2 ? 400 : 0;
        f.project->Rooms[r].MapZ = 100;
    }
}

void Choose(RoomEditorFixture& f, int x0, int z0, int x1, int z1) {
    const QPoint first = Cell(x0, z0), last = Cell(x1, z1);
    f.click("Image1", first.x(), first.y(), Qt::LeftButton, Qt::ControlModifier);
    f.click("Image1", last.x(), last.y(), Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
}

bool Joined(RoomEditorFixture& f) {
    const Room& one = f.project->Rooms[0];
    const Room& two = f.project->Rooms[1];
    return one.PortalCount == 1 && two.PortalCount == 1 &&
           one.Grid.Sectors[9 * 10 + 3].RoomAbove == 1 &&
           one.Grid.Sectors[9 * 10 + 4].RoomAbove == 1 &&
           two.Grid.Sectors[0 * 10 + 3].RoomAbove == 0 &&
           two.Grid.Sectors[0 * 10 + 4].RoomAbove == 0;
}

bool Apart(RoomEditorFixture& f) {
    const Room& one = f.project->Rooms[0];
    const Room& two = f.project->Rooms[1];
    return one.PortalCount == 0 && two.PortalCount == 0 &&
           one.Grid.Sectors[9 * 10 + 3].Floor == one.Grid.Sectors[9 * 10 + 3].Ceiling &&
           two.Grid.Sectors[3].Floor == two.Grid.Sectors[3].Ceiling;
}

} // namespace

class RoomEditorDoorway : public QObject {
    Q_OBJECT
  private slots:
    void theKeyJoinsBothRoomsAsOneUndoStep();
    void theMenuAndTheContextMenuOfferTheCommand();
    void ctrlClickChoosesASectorWhilePlacing();
    void aCtrlDragChoosesTheRun();
    void refusalsAreSaidAndChangeNothing();
};

void RoomEditorDoorway::theKeyJoinsBothRoomsAsOneUndoStep() {
    RoomEditorFixture f;
    SideBySide(f);
    QVERIFY(f.Open());
    Choose(f, 10, 4, 10, 5);
    QTest::keyClick(f.form.get(), Qt::Key_J, Qt::ControlModifier);
    QVERIFY(Joined(f));
    QVERIFY(f.ui.Messages.empty());
    QVERIFY(f.ui.Called("RedrawMap")); // the map behind follows
    QCOMPARE(f.find<QListWidget>("ListBox1")->count(), 1);
    // East wall, two sectors from row 5, three blocks high, into room 2.
    const PortalView view = f.project->Rooms[0].Portals[0];
    QCOMPARE(int(view.Side), 4);
    QCOMPARE(int(view.TargetRoom), 2);
    QCOMPARE(int(view.AnchorZ), 5);
    QCOMPARE(int(view.Width), 2);
    QCOMPARE(int(view.Height), 3);

    QTest::keyClick(f.form.get(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(Apart(f));
    QCOMPARE(f.find<QListWidget>("ListBox1")->count(), 0);
    QTest::keyClick(f.form.get(), Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(Joined(f));
}

void RoomEditorDoorway::theMenuAndTheContextMenuOfferTheCommand() {
    RoomEditorFixture f;
    SideBySide(f);
    QVERIFY(f.Open());
    auto* join = f.find<QAction>("JoinRooms");
    auto* bar = f.find<QMenuBar>("RoomEditorMenu");
    QVERIFY(bar->isVisible());
    QVERIFY(f.find<QMenu>("DoorwayMenu")->actions().contains(join));

    Choose(f, 10, 4, 10, 5);
    // Ctrl with the right button opens the context menu; Enter on its only
    // entry runs the command.
    // The menu runs its own loop: a timer answers it once it is up.
    QString shown;
    bool offered = false;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        answer.stop();
        shown = menu->objectName();
        offered = menu->actions().contains(join);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    answer.start();
    const QPoint at = Cell(10, 4);
    f.click("Image1", at.x(), at.y(), Qt::RightButton, Qt::ControlModifier);
    QTRY_VERIFY(Joined(f));
    QCOMPARE(shown, QStringLiteral("TopViewMenu"));
    QVERIFY(offered);
    // The choice was not widened by the right button, and no sector was opened.
    QCOMPARE(int(f.project->Rooms[0].Grid.Sectors[9 * 10 + 2].RoomAbove), 255);
}

void RoomEditorDoorway::ctrlClickChoosesASectorWhilePlacing() {
    RoomEditorFixture f;
    SideBySide(f);
    QVERIFY(f.Open());
    f.find<QTabWidget>("SidePanels")->setCurrentIndex(0);
    f.find<QCheckBox>("ObjectPlacing")->setChecked(true);
    const std::size_t items = f.state.Items.Items.size();
    Choose(f, 10, 4, 10, 5);
    QCOMPARE(f.state.Items.Items.size(), items);
    // The sector panel shows the chosen sector.
    QCOMPARE(f.find<QTabWidget>("SidePanels")->currentIndex(), 1);
    QTest::keyClick(f.form.get(), Qt::Key_J, Qt::ControlModifier);
    QVERIFY(Joined(f));
    QCOMPARE(f.state.Items.Items.size(), items);
}

void RoomEditorDoorway::aCtrlDragChoosesTheRun() {
    RoomEditorFixture f;
    SideBySide(f);
    QVERIFY(f.Open());
    auto* view = f.find<RoomViewImage>("Image1");
    const QPoint from = Cell(10, 5), to = Cell(10, 4);
    f.show(view, from.x(), from.y());
    QTest::mousePress(view, Qt::LeftButton, Qt::ControlModifier, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), view->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::ControlModifier, to);
    QTest::keyClick(f.form.get(), Qt::Key_J, Qt::ControlModifier);
    QVERIFY(Joined(f));
}

void RoomEditorDoorway::refusalsAreSaidAndChangeNothing() {
    struct Case {
        const char* name;
        int x0, z0, x1, z1;
        const char* message;
    };
    const Case cases[] = {
        {"floor with nothing below or above", 3, 3, 4, 4, "Pomieszczenia nie stykają się"},
        {"the west wall, nothing beyond", 1, 4, 1, 5, "Pomieszczenia nie stykają się"},
        {"a corner", 10, 10, 10, 10, "Narożnik ściany nie może być przejściem"},
    };
    for (const Case& c : cases) {
        RoomEditorFixture f;
        SideBySide(f);
        QVERIFY(f.Open());
        Choose(f, c.x0, c.z0, c.x1, c.z1);
        QTest::keyClick(f.form.get(), Qt::Key_J, Qt::ControlModifier);
        QVERIFY2(f.ui.Messages.size() == 1, c.name);
        QCOMPARE(QString::fromStdString(f.ui.Messages[0]), QString::fromUtf8(c.message));
        QVERIFY2(Apart(f), c.name);
    }
    // Nothing chosen: the message says how to choose.
    RoomEditorFixture f;
    SideBySide(f);
    QVERIFY(f.Open());
    QTest::keyClick(f.form.get(), Qt::Key_J, Qt::ControlModifier);
    QCOMPARE(f.ui.Messages.size(), std::size_t(1));
    QVERIFY(f.ui.Messages[0].find("Ctrl+klik") != std::string::npos);
}

QTEST_MAIN(RoomEditorDoorway)
#include "room_editor_doorway.moc"
