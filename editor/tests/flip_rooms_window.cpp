// Flip rooms in the windows: the main window makes a partner from its menu,
// lists and marks it, switches the map between the normal and the flipped
// state; the trigger panel offers flip slots with the rooms they swap.

#include "editor1.h"
#include "gui_test_support.h"
#include "map_picture.h"
#include "model/project.h"
#include "model/project_global.h"
#include "trigger_panel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// The step runs only when the dialog opens, after this function has returned, so it captures the
// sizes and the name by value. Clicking Button1 last accepts what was filled in.
ModalScript::Step RoomDialog(int length, int width, const QString& name) {
    return [=](QWidget* w) {
        Child<QSpinBox>(w, "SpinEdit4")->setValue(length);
        Child<QSpinBox>(w, "SpinEdit5")->setValue(width);
        Child<QLineEdit>(w, "MaskEdit3")->setText(name);
        Child<QPushButton>(w, "Button1")->click();
    };
}

// Reads back what the map draws rather than what the project holds: names in the order of the
// marks, with a star on the current room, as in "Hall*".
QStringList MarkedNames(TForm1& window) {
    QStringList names;
    for (const MapRoomMark& mark : Child<MapPicture>(&window, "Image1")->RoomMarks())
        names << mark.Name + (mark.Current ? QStringLiteral("*") : QString());
    return names;
}

} // namespace

// Qt Test runs init before each test and cleanup after it, even a failed one, so no test inherits
// another's window or folder.
class FlipRoomsWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;
    // Declared after folder_, so it is also destroyed before it. The tests create it themselves,
    // as the trigger panel's test needs no main window.
    std::unique_ptr<TForm1> window_;

    // The script has to exist before the click, since the dialog it answers opens during the
    // click. By the time click() returns the step must have run.
    void AddRoom(int length, int width, const QString& name) {
        ModalScript script;
        script.Then(RoomDialog(length, width, name));
        Child<QToolButton>(window_.get(), "SpeedButton1")->click();
        QVERIFY(script.Finished());
    }

  private slots:
    void init() { folder_ = std::make_unique<ProgramFolder>(); }
    void cleanup() {
        // The window was given the folder's path, so it goes before the folder does.
        window_.reset();
        folder_.reset();
    }

    void aPartnerIsMadeListedAndShownInTheSwitchedState() {
        window_ = std::make_unique<TForm1>(folder_->Path());
        TForm1& w = *window_;
        w.show();
        QVERIFY(WaitUntilActive(&w));
        AddRoom(6, 8, QStringLiteral("Hall"));
        AddRoom(4, 4, QStringLiteral("Cave"));
        auto* list = Child<QListWidget>(&w, "ListBox1");
        list->setCurrentRow(0); // Hall is current

        Child<QAction>(&w, "MakeAlternate1")->trigger();
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(2)->text(), QStringLiteral("Hall (alt.)"));
        QCOMPARE(list->currentRow(), 2);
        const Project& project = TheProject();
        // The partner is appended as the third room but takes its base's place on the map.
        QCOMPARE(project.Rooms[2].MapX, project.Rooms[0].MapX);
        QCOMPARE(project.Rooms[2].MapZ, project.Rooms[0].MapZ);
        // The partner is current, so the map shows the switched state: the
        // partner where its base stands, the base not at all.
        auto* flipped = Child<QAction>(&w, "Flipped1");
        QVERIFY(flipped->isChecked());
        QCOMPARE(MarkedNames(w), (QStringList{"Cave", "Hall (alt.)*"}));

        // Back to the normal state by its shortcut: the base is current again.
        QVERIFY(WaitUntilActive(&w));
        QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(!flipped->isChecked());
        // CurrentRoom counts from 1 and list rows from 0, so Hall is room 1 in row 0 and its
        // partner is room 3 in row 2.
        QCOMPARE(project.CurrentRoom, 1);
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(MarkedNames(w), (QStringList{"Hall*", "Cave"}));

        // A right click on the pair picks the room of the state shown.
        QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier);
        // Cave, room 2, is made current first, so the right click has to change the selection to
        // reach room 3.
        list->setCurrentRow(1);
        // A point 20 pixels inside the corner that both rooms of the pair share; only the state
        // shown decides which of them is picked.
        const QPoint hall(project.Rooms[0].MapX + 20, project.Rooms[0].MapZ + 20);
        QTest::mouseClick(Child<QWidget>(&w, "Image1"), Qt::RightButton, Qt::NoModifier, hall);
        QCOMPARE(project.CurrentRoom, 3);

        // One undo step takes the partner away.
        Child<QAction>(&w, "Undo1")->trigger();
        // Switching the state and choosing rooms since then added no undo steps of their own, so a
        // single undo reaches the making of the partner.
        QCOMPARE(project.RoomCount, 2);
        QCOMPARE(list->count(), 2);
    }

    void theRoomEditorTurnsToTheRoomOfTheStateItShows() {
        window_ = std::make_unique<TForm1>(folder_->Path());
        TForm1& w = *window_;
        w.show();
        QVERIFY(WaitUntilActive(&w));
        AddRoom(6, 8, QStringLiteral("Hall"));
        Child<QAction>(&w, "MakeAlternate1")->trigger();
        QCOMPARE(TheProject().CurrentRoom, 2);

        ModalScript edit;
        QString before, after;
        edit.Then([&](QWidget* d) {
            before = d->windowTitle();
            auto* flipped = Child<QCheckBox>(d, "RoomFlipped");
            QVERIFY(flipped->isChecked());
            // A check box reacts only over its indicator and label, so the click lands near the
            // left edge, not in the middle of a possibly wider widget.
            QTest::mouseClick(flipped, Qt::LeftButton, Qt::NoModifier,
                              QPoint(8, flipped->height() / 2));
            // Read before Button3 closes the editor, to show that the title follows the switch at
            // once.
            after = d->windowTitle();
            Child<QPushButton>(d, "Button3")->click();
        });
        Child<QToolButton>(&w, "SpeedButton3")->click();
        QVERIFY(edit.Finished());
        QCOMPARE(before, QStringLiteral("Editing Hall (alt.)  "));
        QCOMPARE(after, QStringLiteral("Editing Hall  "));
        // The main window follows: the normal state, the base current.
        QVERIFY(!Child<QAction>(&w, "Flipped1")->isChecked());
        QCOMPARE(TheProject().CurrentRoom, 1);
        QCOMPARE(Child<QListWidget>(&w, "ListBox1")->currentRow(), 0);
        QCOMPARE(MarkedNames(w), (QStringList{"Hall*"}));
    }

    void theTriggerPanelOffersFlipSlotsWithTheRoomsTheySwap() {
        TriggerPanel panel;
        panel.SetGame(LevelVersionTr2);
        std::array<QString, 10> texts;
        for (int s = 0; s < 10; ++s)
            texts[s] = QStringLiteral("slot %1").arg(s);
        texts[2] = QStringLiteral("Przełącza: Hall ↔ Hall (alt.).");
        // The second argument is a bit mask of the slots in use: 1u << 2 sets bit 2, so slot 2
        // alone counts as used.
        panel.SetFlipSlots(texts, 1u << 2);
        SectorSettings shown;
        TriggerSetup pad;
        pad.Type = TriggerTypePad;
        pad.Actions = {TriggerAction{ActionFlipMap, 2}};
        shown.Trigger = pad;
        panel.ShowSettings(shown);
        // The slot box serves the action selected in the list, so a row is chosen before the box
        // is examined.
        panel.findChild<QListWidget*>("TriggerActions")->setCurrentRow(0);

        auto* slotBox = panel.findChild<QComboBox*>("ActionFlipSlot");
        auto* rooms = panel.findChild<QLabel*>("ActionFlipRooms");
        QVERIFY(slotBox && rooms);
        QVERIFY(slotBox->isEnabled());
        // The slot the project's rooms use comes first.
        QCOMPARE(slotBox->itemData(0).toInt(), 2);
        QCOMPARE(slotBox->itemText(1), QStringLiteral("0 (nieużywany)"));
        QCOMPARE(slotBox->currentData().toInt(), 2);
        QCOMPARE(rooms->text(), QStringLiteral("Przełącza: Hall ↔ Hall (alt.)."));

        // Created after ShowSettings, so it counts only signals from the user's edit below.
        QSignalSpy edited(&panel, &TriggerPanel::SettingsEdited);
        slotBox->setFocus();
        QTest::keyClick(slotBox, Qt::Key_Down); // slot 0
        // Down moves from row 0 to row 1, whose data is slot 0, and that number becomes the
        // action's parameter in place of 2.
        QCOMPARE(panel.Settings().Trigger->Actions[0].Parameter, 0);
        QVERIFY(edited.count() > 0);
        QCOMPARE(rooms->text(), QStringLiteral("slot 0"));

        // Other actions name no slot.
        panel.findChild<QComboBox*>("ActionKind")->setCurrentIndex(ActionObject);
        QVERIFY(!slotBox->isEnabled());
        QVERIFY(rooms->text().isEmpty());
    }
};

QTEST_MAIN(FlipRoomsWindowTest)
#include "flip_rooms_window.moc"
