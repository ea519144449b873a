// The main window's room properties: a smaller size that leaves items or a
// sector's trigger outside asks whether to keep them at the edge, delete them
// or cancel the resize.

#include "editor1.h"
#include "gui_test_support.h"
#include "model/items_rooms.h"
#include "model/project.h"
#include "model/project_global.h"

#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <memory>

namespace {

// Sets the size in the properties dialog and confirms it once this step is
// over, so that the question it asks can be answered by the next step.
ModalScript::Step Resize(int length, int width) {
    return [=](QWidget* d) {
        const auto spin = [d](const char* name) { return d->findChild<QSpinBox*>(name); };
        spin("SpinEdit4")->setValue(length);
        spin("SpinEdit5")->setValue(width);
        QMetaObject::invokeMethod(d->findChild<QPushButton*>("Button1"), "click",
                                  Qt::QueuedConnection);
    };
}

// Answers the question by the button of that caption, keeping its text.
ModalScript::Step Answer(const QString& caption, QString& question) {
    return [caption, &question](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        question = box->text();
        for (QAbstractButton* button : box->buttons())
            if (button->text() == caption)
                button->click();
    };
}

} // namespace

class RoomResizeQuestion : public QObject {
    Q_OBJECT
  private slots:
    void whatFallsOutsideIsKeptDeletedOrTheResizeCancelled() {
        ProgramFolder folder;
        TForm1 w(folder.Path(), std::nullopt);
        {
            ModalScript add;
            add.Then(Resize(10, 10));
            w.findChild<QToolButton*>("SpeedButton1")->click();
            QVERIFY(add.Finished());
        }
        Project& project = TheProject();
        const RoomArea area = AreaOfRoom(project.Rooms[0]);
        ItemsDocument& items = w.State().Items;
        // An item in the east half, and a kill sector at (9, 9).
        items.Items.push_back(PlacedItem{7, 0, int32_t(area.X0 + 8 * 1024 + 512), 0,
                                         int32_t(area.Z1 - 512)});
        items.AddedFloorData = {0x8005};
        items.Links = {{1, uint16_t(8 * 10 + 9), 0}};
        const std::size_t count = items.Items.size();

        QString question;
        ModalScript cancel;
        cancel.Then(Resize(10, 5)).Then(Answer(QStringLiteral("Anuluj"), question));
        w.findChild<QToolButton*>("SpeedButton2")->click();
        QVERIFY(cancel.Finished());
        QVERIFY(cancel.Unexpected().isEmpty());
        QVERIFY(question.contains(QStringLiteral("obiekty (1), sektory z wyzwalaczami lub "
                                                 "funkcjami (1)")));
        QCOMPARE(int(project.Rooms[0].Grid.SectorsX), 10);
        QCOMPARE(items.Items.size(), count);
        QCOMPARE(items.Links.size(), std::size_t(1));

        ModalScript remove;
        remove.Then(Resize(10, 5)).Then(Answer(QStringLiteral("Usuń"), question));
        w.findChild<QToolButton*>("SpeedButton2")->click();
        QVERIFY(remove.Finished());
        QCOMPARE(int(project.Rooms[0].Grid.SectorsX), 5);
        QCOMPARE(items.Items.size(), count - 1);
        QVERIFY(items.Links.empty());
        QVERIFY(w.windowTitle().endsWith(QLatin1Char('*')));
    }
};

QTEST_MAIN(RoomResizeQuestion)
#include "room_resize_question.moc"
