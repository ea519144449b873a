// The room map driven by the mouse in a shown window: a press on a room
// makes it current and grabs it where pressed, a drag that would part a
// doorway asks, and each answer does what it says; a resize that would part
// one asks as well.

#include "../../level/sector_helpers.h"
#include "editor1.h"
#include "gui_test_support.h"
#include "map_picture.h"
#include "model/project.h"
#include "model/project_global.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>

#include <memory>

namespace {

Project& P() {
    return TheProject();
}

ModalScript::Step RoomSize(int length, int width) {
    return [=](QWidget* w) {
        Child<QSpinBox>(w, "SpinEdit4")->setValue(length);
        Child<QSpinBox>(w, "SpinEdit5")->setValue(width);
        QMetaObject::invokeMethod(Child<QPushButton>(w, "Button1"), "click", Qt::QueuedConnection);
    };
}

// Answers a question by the button of that caption, keeping its text.
ModalScript::Step Answer(const QString& caption, QString& question) {
    return [caption, &question](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        question = box ? box->text() : QString();
        if (box)
            for (QAbstractButton* button : box->buttons())
                if (button->text() == caption)
                    button->click();
    };
}

void LinkBeside(Room& room, int x, int z, uint8_t other) {
    LevelSector sector = GetSector(room.Grid, x, z);
    sector.RoomAbove = other;
    SetSector(room.Grid, x, z, sector);
    room.RoomSectors[(x - 1) * room.Grid.SectorsZ + (z - 1)].LinkKind = 2;
}

} // namespace

class MapDragTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<TForm1> window_;

    QWidget* Image1() { return Child<QWidget>(window_.get(), "Image1"); }

    void AddRoom(int length, int width) {
        ModalScript script;
        script.Then(RoomSize(length, width));
        Child<QToolButton>(window_.get(), "SpeedButton1")->click();
        QVERIFY(QTest::qWaitFor([&] { return script.Finished(); }));
    }

    // A hall of 10 x 8 sectors at the map's south-west corner and, east of
    // it, a room of 6 x 8 sharing its wall columns, joined through sectors
    // z 4 and 5 both ways; room 2 is current.
    void TwoJoinedRooms() {
        window_ = std::make_unique<TForm1>(folder_->Path());
        window_->resize(1280, 800);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        AddRoom(8, 10);
        AddRoom(8, 6);
        Room& hall = P().Rooms[0];
        Room& side = P().Rooms[1];
        hall.MapX = 0;
        side.MapX = 80;
        hall.MapZ = side.MapZ = 880;
        for (int z : {4, 5}) {
            LinkBeside(hall, 10, z, 1);
            LinkBeside(side, 1, z, 0);
        }
        hall.Portals[hall.PortalCount++] = PortalView{4, 2, 2, 3, 5, 10};
        side.Portals[side.PortalCount++] = PortalView{3, 1, 2, 3, 5, 1};
        window_->State().DragX = 80;
        window_->State().DragZ = 880;
        window_->RedrawMap();
    }

    // Presses on the hall, drags it 3 sectors east and 2 north, lets go.
    void DragTheHall() {
        QTest::mousePress(Image1(), Qt::LeftButton, {}, QPoint(40, 925));
        QTest::mouseMove(Image1(), QPoint(55, 915));
        QTest::mouseMove(Image1(), QPoint(72, 909));
        // Said while the room is held.
        QCOMPARE(window_->statusBar()->currentMessage(),
                 QStringLiteral("Upuszczenie tutaj rozłączy przejście do pomieszczenia 2"));
        QTest::mouseRelease(Image1(), Qt::LeftButton, {}, QPoint(72, 909));
        QVERIFY(window_->statusBar()->currentMessage().isEmpty());
    }

  private slots:
    void init() { folder_ = std::make_unique<ProgramFolder>(); }
    void cleanup() {
        window_.reset();
        folder_.reset();
    }

    void aPressMakesTheRoomCurrentAndADragMovesItByTheDistance() {
        window_ = std::make_unique<TForm1>(folder_->Path());
        window_->resize(1280, 800);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        AddRoom(10, 10); // at map (0, 860)
        AddRoom(10, 10); // above it, at (0, 760), current
        ModalScript none;
        QTest::mousePress(Image1(), Qt::LeftButton, {}, QPoint(47, 913));
        QCOMPARE(P().CurrentRoom, 1);
        QCOMPARE(Child<QListWidget>(window_.get(), "ListBox1")->currentRow(), 0);
        // No jump: a move within the sector grabbed moves nothing.
        QTest::mouseMove(Image1(), QPoint(49, 918));
        QCOMPARE(P().Rooms[0].MapX, 0);
        QCOMPARE(P().Rooms[0].MapZ, 860);
        QTest::mouseMove(Image1(), QPoint(263, 841));
        QCOMPARE(P().Rooms[0].MapX, 220);
        QCOMPARE(P().Rooms[0].MapZ, 790);
        QTest::mouseRelease(Image1(), Qt::LeftButton, {}, QPoint(263, 841));
        QCOMPARE(Child<QAction>(window_.get(), "Undo1")->text(),
                 QStringLiteral("&Cofnij: przesunięcie pomieszczenia"));
        // Rooms without doorways are moved without a question.
        QVERIFY(none.Unexpected().isEmpty());
        // Undone in one step.
        Child<QAction>(window_.get(), "Undo1")->trigger();
        QCOMPARE(P().Rooms[0].MapX, 0);
        QCOMPARE(P().Rooms[0].MapZ, 860);
    }

    // A drag step paints only what changed: what is on screen afterwards is
    // still the whole picture, old place, new place, and the frames of the
    // rooms it came to overlap and left again.
    void theScreenShowsTheMapAfterEveryStepOfADrag() {
        window_ = std::make_unique<TForm1>(folder_->Path());
        window_->resize(1280, 800);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        AddRoom(10, 10);
        AddRoom(5, 5);
        auto* picture = Child<MapPicture>(window_.get(), "Image1");
        const QRect shown(0, 600, 400, 362); // the map's south-west, in view
        const auto onScreen = [&] {
            const QPoint at = picture->mapTo(window_.get(), shown.topLeft());
            return window_->screen()
                ->grabWindow(window_->winId(), at.x(), at.y(), shown.width(), shown.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        ModalScript none;
        QTest::mousePress(Image1(), Qt::LeftButton, {}, QPoint(20, 830));
        for (const QPoint to : {QPoint(60, 870), QPoint(90, 900), QPoint(250, 700)}) {
            QTest::mouseMove(Image1(), to);
            QCOMPARE(onScreen(), picture->Composed().copy(shown));
        }
        QTest::mouseRelease(Image1(), Qt::LeftButton, {}, QPoint(250, 700));
        QVERIFY(none.Unexpected().isEmpty());
    }

    void aDragThatPartsADoorwayAsksAndEachAnswerDoesWhatItSays() {
        TwoJoinedRooms();
        QAction* undo = Child<QAction>(window_.get(), "Undo1");
        const QString undoBefore = undo->text();
        const QString expected =
            QStringLiteral("Przesunięcie rozłączy przejście do pomieszczenia 2 \u2014 przesunąć?");

        // Anuluj: the hall goes back, and no step is left.
        QString question;
        {
            ModalScript script;
            script.Then(Answer(QStringLiteral("Anuluj"), question));
            DragTheHall();
            QVERIFY(script.Finished());
        }
        QCOMPARE(question, expected);
        QCOMPARE(P().Rooms[0].MapX, 0);
        QCOMPARE(P().Rooms[0].MapZ, 880);
        QCOMPARE(P().CurrentRoom, 1);
        QCOMPARE(undo->text(), undoBefore);

        // Together: both rooms go, as one step.
        {
            ModalScript script;
            script.Then(Answer(QStringLiteral("Przesuń razem z połączonymi"), question));
            DragTheHall();
            QVERIFY(script.Finished());
        }
        QCOMPARE(P().Rooms[0].MapX, 30);
        QCOMPARE(P().Rooms[0].MapZ, 860);
        QCOMPARE(P().Rooms[1].MapX, 110);
        QCOMPARE(P().Rooms[1].MapZ, 860);
        undo->trigger();
        QCOMPARE(P().Rooms[0].MapX, 0);
        QCOMPARE(P().Rooms[1].MapX, 80);
        QCOMPARE(P().Rooms[1].MapZ, 880);

        // Przesuń: the hall alone, as dragged.
        {
            ModalScript script;
            script.Then(Answer(QStringLiteral("Przesuń"), question));
            DragTheHall();
            QVERIFY(script.Finished());
        }
        QCOMPARE(P().Rooms[0].MapX, 30);
        QCOMPARE(P().Rooms[1].MapX, 80);
    }

    void aResizeThatPartsADoorwayAsks() {
        TwoJoinedRooms();
        QString edited, question;
        {
            ModalScript script;
            script.Then(RoomSize(8, 7))
                .Then(Answer(QStringLiteral("Tak"), edited))
                .Then(Answer(QStringLiteral("Nie"), question));
            Child<QToolButton>(window_.get(), "SpeedButton2")->click();
            QVERIFY(QTest::qWaitFor([&] { return script.Finished(); }));
        }
        QCOMPARE(question, QStringLiteral("Zmiana rozmiaru rozłączy przejście do pomieszczenia 1 "
                                          "\u2014 zmienić rozmiar?"));
        QCOMPARE(P().Rooms[1].Grid.SectorsX, 6);
        QCOMPARE(P().Rooms[1].PortalCount, 1);
    }
};

QTEST_MAIN(MapDragTest)
#include "map_drag.moc"
