// The trigger panel: what it shows and sets, built from its fields into the
// games' words, items chosen by a click, and the functions each game has.

#include "../trigger_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

namespace {

// Looks the widget up by object name and type at any depth. A renamed widget or one of another
// type aborts the run with its name, so callers use the pointer unchecked.
template <typename T> T* Child(TriggerPanel& panel, const char* name) {
    T* child = panel.findChild<T*>(name);
    if (!child)
        qFatal("no child %s", name);
    return child;
}

// Puts the settings on sector (1, 1) of an otherwise empty TR1 document and returns the words
// written for it. The item links written alongside are dropped.
std::vector<uint16_t> WordsOf(const SectorSettings& settings) {
    SectorFunctionsDocument doc;
    doc.LevelVersion = LevelVersionTr1;
    ApplySectorSettings(doc, 1, 1, settings);
    std::vector<uint16_t> words;
    std::vector<ItemsLink> links;
    WriteSectorFunctions(doc, words, links);
    return words;
}

} // namespace

// Each slot builds its own panel and never shows it; the widgets are driven directly and the
// result is read back through Settings().
class TriggerPanelTest : public QObject {
    Q_OBJECT
  private slots:
    void BuildsAPadWithItsActionsFromTheFields() {
        TriggerPanel panel;
        panel.SetGame(LevelVersionTr1);
        panel.ShowSettings({});
        // The spies start after ShowSettings, so whatever filling the fields emits is not counted
        // as an edit.
        QSignalSpy edited(&panel, &TriggerPanel::SettingsEdited);
        QSignalSpy pick(&panel, &TriggerPanel::ItemPickRequested);

        // Row 0 means no trigger, so a type's row is its value plus one.
        Child<QComboBox>(panel, "TriggerType")->setCurrentIndex(1 + TriggerTypePad);
        for (int i = 1; i <= 5; ++i) // a new trigger's mask is full
            QVERIFY(Child<QCheckBox>(panel, ("TriggerMask" + std::to_string(i)).c_str())->isChecked());
        Child<QCheckBox>(panel, "TriggerOneShot")->setChecked(true);

        // Activate item 5, chosen by clicking it.
        QTest::mouseClick(Child<QPushButton>(panel, "TriggerAddAction"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(panel, "ActionPickItem"), Qt::LeftButton);
        // The panel only asks for a pick; the test then answers with SetPickedItem, as the owner
        // of the panel would.
        QCOMPARE(pick.count(), 1);
        panel.SetPickedItem(5);

        // Camera 2 for 3 s, once.
        QTest::mouseClick(Child<QPushButton>(panel, "TriggerAddAction"), Qt::LeftButton);
        // This list has no empty row, so the kind's value is the row itself. The fields below now
        // edit the newly added action.
        Child<QComboBox>(panel, "ActionKind")->setCurrentIndex(ActionCamera);
        Child<QSpinBox>(panel, "ActionParameter")->setValue(2);
        Child<QSpinBox>(panel, "CameraSeconds")->setValue(3);
        Child<QCheckBox>(panel, "CameraOnce")->setChecked(true);

        QCOMPARE(Child<QListWidget>(panel, "TriggerActions")->count(), 2);
        QVERIFY(edited.count() > 0);
        // 0x8104 is a pad trigger (1 in the high byte, function 4) with the end bit 0x8000. 0x3F00
        // is the full mask 0x3E00 plus one-shot 0x0100. 0x0005 activates item 5, 0x0402 is camera
        // 2, and its second word 0x8103 holds 3 seconds, once 0x0100 and the end bit.
        QCOMPARE(WordsOf(panel.Settings()),
                 (std::vector<uint16_t>{0x8104, 0x3F00, 0x0005, 0x0402, 0x8103}));

        // Removing the camera leaves the object action last.
        QTest::mouseClick(Child<QPushButton>(panel, "TriggerRemoveAction"), Qt::LeftButton);
        // The end bit moves to the action that is now last: 0x0005 becomes 0x8005.
        QCOMPARE(WordsOf(panel.Settings()), (std::vector<uint16_t>{0x8104, 0x3F00, 0x8005}));
    }

    void ShowsASwitchAndTakesItsOwnItemByAClick() {
        TriggerPanel panel;
        panel.SetGame(LevelVersionTr2);
        SectorSettings shown;
        TriggerSetup sw;
        sw.Type = TriggerTypeSwitch;
        sw.Item = 3;
        TriggerAction open;
        open.Parameter = 7;
        sw.Actions = {open};
        shown.Trigger = sw;
        shown.Kills = true;
        panel.ShowSettings(shown);
        QCOMPARE(Child<QComboBox>(panel, "TriggerType")->currentIndex(), 1 + TriggerTypeSwitch);
        QCOMPARE(Child<QSpinBox>(panel, "TriggerItem")->value(), 3);
        QVERIFY(Child<QCheckBox>(panel, "SectorKills")->isChecked());
        QVERIFY(panel.Settings() == shown); // showing is no edit

        QTest::mouseClick(Child<QPushButton>(panel, "TriggerPickItem"), Qt::LeftButton);
        // The answer goes to the field whose button asked: the switch's own item becomes 9 while
        // the action keeps its 7.
        panel.SetPickedItem(9);
        QCOMPARE(panel.Settings().Trigger->Item, 9);
        QCOMPARE(panel.Settings().Trigger->Actions[0].Parameter, 7);

        // Row 0 empties the optional trigger, but the kill flag is held beside it and survives.
        Child<QComboBox>(panel, "TriggerType")->setCurrentIndex(0); // none
        QVERIFY(!panel.Settings().Trigger);
        QVERIFY(panel.Settings().Kills);
    }

    void OffersWhatEachGameHas() {
        // The type counts include the row for none, so TR1's 10 rows are nine types.
        const struct {
            int32_t version;
            int types, actions;
            bool climb, monkey;
        } games[] = {{LevelVersionTr1, 10, 11, false, false},
                     {LevelVersionTr2, 11, 12, true, false},
                     {LevelVersionTr3, 11, 12, true, true}};
        for (const auto& g : games) {
            TriggerPanel panel;
            panel.SetGame(g.version);
            QCOMPARE(Child<QComboBox>(panel, "TriggerType")->count(), g.types);
            QCOMPARE(Child<QComboBox>(panel, "ActionKind")->count(), g.actions);
            // isHidden rather than isVisible: in a panel never shown, isVisible is false for every
            // child.
            QCOMPARE(!Child<QCheckBox>(panel, "ClimbNorth")->isHidden(), g.climb);
            QCOMPARE(!Child<QCheckBox>(panel, "MonkeySwing")->isHidden(), g.monkey);
        }
        // Climb walls and the monkey ceiling become the sector's functions.
        TriggerPanel panel;
        panel.SetGame(LevelVersionTr3);
        panel.ShowSettings({});
        Child<QCheckBox>(panel, "ClimbWest")->setChecked(true);
        Child<QCheckBox>(panel, "MonkeySwing")->setChecked(true);
        // West is the sector's -X side; equality also shows that no other wall was set.
        QCOMPARE(panel.Settings().ClimbWalls, ClimbMinusX);
        QVERIFY(panel.Settings().MonkeySwing);
    }
};

QTEST_MAIN(TriggerPanelTest)
#include "trigger_panel.moc"
