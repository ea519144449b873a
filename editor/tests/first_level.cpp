// A first level made in the windows the way a person makes it, with the mouse
// and the keys only: a new project, two rooms, a doorway between them made
// with "Połącz z sąsiednim pomieszczeniem", a wolf in the second room, a
// trigger that wakes it and one that ends the level, and the build. The level
// written then passes the checker and holds the portals, the triggers and the
// items.

#include "../../level/floor_functions.h"
#include "../../level/level_check.h"
#include "../../level/level_io.h"
#include "../editor1.h"
#include "../editor3.h"
#include "gui_test_support.h"
#include "level_fixture.h"
#include "valid_level_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>

namespace {

// Clicks a widget in its middle.
void Click(QWidget* widget, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseClick(widget, Qt::LeftButton, modifiers, widget->rect().center());
}

// Types over a field's text: a click into it, Ctrl+A, the text, Enter.
void TypeInto(QWidget* field, const QString& text) {
    QWidget* edit = field;
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field))
        edit = spin->findChild<QLineEdit*>();
    Click(edit);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// The tab of a tab widget, clicked on its tab bar.
void ClickTab(QTabWidget* tabs, int index) {
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
}

// The middle of sector (x, z) on a room editor's top view.
QPoint Cell(QWidget* form, int x, int z) {
    const int height = Child<RoomViewImage>(form, "Image1")->Picture().height();
    return QPoint(20 * (x - 1) + 10, height - 20 * (z - 1) - 10);
}

void ClickSector(QWidget* form, int x, int z, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseClick(Child<RoomViewImage>(form, "Image1"), Qt::LeftButton, modifiers,
                      Cell(form, x, z));
}

// The room editor's "Ok." of its second tab.
void CloseRoomEditor(QWidget* form) {
    ClickTab(Child<QTabWidget>(form, "PageControl1"), 1);
    Click(Child<QPushButton>(form, "Button3"));
}

// A TR1 base level that the checker passes (tests/support), with a wolf
// (type 7) beside Lara: a second moveable of Lara's meshes and animations.
void WriteBase(const std::string& path) {
    FixtureLevel level = MakeValidFixtureLevel(LevelVersionTr1);
    std::vector<uint8_t> wolf(level.Moveables.begin(), level.Moveables.begin() + 18);
    wolf[0] = 7;
    level.Moveables.insert(level.Moveables.end(), wolf.begin(), wolf.end());
    const std::vector<uint8_t> bytes = LevelFileBytes(level);
    QFile file(QString::fromStdString(path));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())),
             qint64(bytes.size()));
}

// The functions of every sector of a room that has a floor data list.
std::vector<FloorFunction> FunctionsOfRoom(const LevelImage& image, int room) {
    std::vector<FloorFunction> all;
    const SectorGrid& grid = image.Rooms[room].Grid;
    for (int s = 0; s < grid.SectorsX * grid.SectorsZ; ++s) {
        const uint16_t at = grid.Sectors[s].FloorDataIndex;
        if (at == 0)
            continue;
        const FloorFunctionList list = DecodeFloorFunctions(
            image.FloorData.data(), std::size_t(image.FloorDataCount), at, image.LevelVersion);
        all.insert(all.end(), list.Functions.begin(), list.Functions.end());
    }
    return all;
}

} // namespace

class FirstLevel : public QObject {
    Q_OBJECT
  private slots:
    void twoRoomsADoorwayAWolfATriggerAndTheEnd();
};

void FirstLevel::twoRoomsADoorwayAWolfATriggerAndTheEnd() {
    ProgramFolder folder;
    const std::string base = folder.File(QStringLiteral("base.phd")).toStdString();
    const QString output = folder.File(QStringLiteral("first.phd"));
    WriteBase(base);
    TForm1 w(folder.Path(), std::nullopt);
    w.show();
    // The screen the windows open on.
    QCOMPARE(w.screen()->geometry().size(), QSize(1280, 800));
    QVERIFY(WaitUntilActive(&w));

    // A new project from the File menu.
    QMenuBar* bar = w.menuBar();
    auto* file = Child<QMenu>(&w, "File1");
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                      bar->actionGeometry(file->menuAction()).center());
    QTRY_VERIFY(file->isVisible());
    QTest::mouseClick(file, Qt::LeftButton, Qt::NoModifier,
                      file->actionGeometry(Child<QAction>(&w, "New1")).center());
    QTRY_VERIFY(!file->isVisible());

    // Two rooms of 6 x 6 sectors (Insert): the second comes north of the first.
    {
        ModalScript rooms;
        const auto sixBySix = [](QWidget* dialog) {
            TypeInto(Child<QSpinBox>(dialog, "SpinEdit4"), QStringLiteral("6"));
            TypeInto(Child<QSpinBox>(dialog, "SpinEdit5"), QStringLiteral("6"));
            Click(Child<QPushButton>(dialog, "Button1"));
        };
        rooms.Then(sixBySix).Then(sixBySix);
        QVERIFY(WaitUntilActive(&w));
        QTest::keyClick(&w, Qt::Key_Insert);
        QVERIFY(WaitUntilActive(&w));
        QTest::keyClick(&w, Qt::Key_Insert);
        QVERIFY(rooms.Finished());
        QVERIFY2(rooms.Unexpected().isEmpty(), qPrintable(rooms.Unexpected().join('|')));
    }
    auto* list = Child<QListWidget>(&w, "ListBox1");
    QCOMPARE(list->count(), 2);

    // Room 1 in the list, its editor (Ctrl+Insert): the two middle sectors of
    // its north wall chosen (Ctrl+click, Ctrl+Shift+click) and joined (Ctrl+J).
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(0)).center());
    {
        ModalScript editor;
        QStringList said;
        editor.Then([&](QWidget* form) {
            QVERIFY(WaitUntilActive(form)); // its keys are the window's shortcuts
            // Maximised on the laptop's screen, its frame included.
            QVERIFY(form->width() > 1200 && form->frameGeometry().width() <= 1280);
            ClickTab(Child<QTabWidget>(form, "PageControl1"), 0);
            ClickSector(form, 3, 6, Qt::ControlModifier);
            ClickSector(form, 4, 6, Qt::ControlModifier | Qt::ShiftModifier);
            QTest::keyClick(form, Qt::Key_J, Qt::ControlModifier);
            said << QString::number(Child<QListWidget>(form, "ListBox1")->count());
            CloseRoomEditor(form);
        });
        QVERIFY(WaitUntilActive(&w));
        QTest::keyClick(&w, Qt::Key_Insert, Qt::ControlModifier);
        QVERIFY(editor.Finished());
        QVERIFY2(editor.Unexpected().isEmpty(), qPrintable(editor.Unexpected().join('|')));
        QCOMPARE(said, QStringList{QStringLiteral("1")}); // the doorway's portal view
    }

    // Room 2: a wolf placed on sector (3, 4), a trigger on (3, 2) that wakes
    // it (its item chosen by a click on it) and one on (4, 4) that ends the level.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(1)).center());
    {
        ModalScript editor;
        editor.Then([&](QWidget* form) {
            QVERIFY(WaitUntilActive(form)); // its keys are the window's shortcuts
            ClickTab(Child<QTabWidget>(form, "PageControl1"), 0);
            auto* panels = Child<QTabWidget>(form, "SidePanels");
            ClickTab(panels, 0);
            Click(Child<QCheckBox>(form, "ObjectPlacing"));
            TypeInto(Child<QSpinBox>(form, "ObjectType"), QStringLiteral("7"));
            ClickSector(form, 3, 4);
            Click(Child<QCheckBox>(form, "ObjectPlacing"));

            ClickSector(form, 3, 2, Qt::ControlModifier);
            auto* type = Child<QComboBox>(form, "TriggerType");
            QTest::keyClick(type, Qt::Key_Down); // "Zwykły (Lara w sektorze)"
            Click(Child<QPushButton>(form, "TriggerAddAction"));
            Click(Child<QPushButton>(form, "ActionPickItem"));
            ClickSector(form, 3, 4);

            ClickSector(form, 4, 4, Qt::ControlModifier);
            QTest::keyClick(type, Qt::Key_Down);
            Click(Child<QPushButton>(form, "TriggerAddAction"));
            auto* kind = Child<QComboBox>(form, "ActionKind");
            for (int i = 0; i < ActionEndLevel; ++i)
                QTest::keyClick(kind, Qt::Key_Down);
            CloseRoomEditor(form);
        });
        QVERIFY(WaitUntilActive(&w));
        QTest::keyClick(&w, Qt::Key_Insert, Qt::ControlModifier);
        QVERIFY(editor.Finished());
        QVERIFY2(editor.Unexpected().isEmpty(), qPrintable(editor.Unexpected().join('|')));
    }

    // The build (F10), its files typed into its dialog.
    {
        ModalScript build;
        build.Then([&](QWidget* dialog) {
            TypeInto(Child<QLineEdit>(dialog, "Edit3"), QString::fromStdString(base));
            TypeInto(Child<QLineEdit>(dialog, "Edit4"), output);
            Click(Child<QPushButton>(dialog, "Button3"));
        });
        QVERIFY(WaitUntilActive(&w));
        QTest::keyClick(&w, Qt::Key_F10);
        QVERIFY(build.Finished());
        QVERIFY2(build.Unexpected().isEmpty(), qPrintable(build.Unexpected().join('|')));
    }
    QVERIFY(QFile::exists(output));

    auto image = NewLevelImage();
    QCOMPARE(LoadLevel(*image, output.toStdString()), 0);
    const std::vector<LevelFault> findings = CheckLevel(*image);
    QVERIFY2(CountFaults(findings) == 0,
             qPrintable(QString::fromStdString(findings.empty() ? "" : FaultText(findings[0]))));
    QCOMPARE(int(image->RoomCount), 2);
    // A portal each way, and the floor data's portal entries in both rooms.
    QCOMPARE(int(image->Rooms[0].PortalCount), 1);
    QCOMPARE(int(image->Rooms[0].Portals[0].AdjoiningRoom), 1);
    QCOMPARE(int(image->Rooms[1].PortalCount), 1);
    QCOMPARE(int(image->Rooms[1].Portals[0].AdjoiningRoom), 0);
    const auto portalsTo = [&](int room, int to) {
        int n = 0;
        for (const FloorFunction& f : FunctionsOfRoom(*image, room))
            n += f.Kind == FloorKind::Portal && (f.Operand & 0xFF) == to;
        return n;
    };
    QCOMPARE(portalsTo(0, 1), 2);
    QCOMPARE(portalsTo(1, 0), 2);
    // Lara and the wolf in room 2.
    int wolf = -1;
    for (int i = 0; i < image->ItemCount; ++i)
        if (image->ItemsTr1[i].Type == 7)
            wolf = i;
    QVERIFY(wolf >= 0);
    QCOMPARE(int(image->ItemsTr1[wolf].Room), 1);
    // The trigger waking the wolf, and the level's end.
    bool wakes = false, ends = false;
    for (const FloorFunction& f : FunctionsOfRoom(*image, 1)) {
        if (f.Kind != FloorKind::Trigger)
            continue;
        for (const TriggerAction& a : f.Trigger.Actions) {
            wakes |= a.Action == ActionObject && a.Parameter == wolf;
            ends |= a.Action == ActionEndLevel;
        }
    }
    QVERIFY(wakes);
    QVERIFY(ends);
}

// On the offscreen platform the screen is that of a small laptop, 1280 x 800,
// so the windows open at the size a person meets first.
int main(int argc, char** argv) {
    QTemporaryDir config;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        const QString path = config.filePath(QStringLiteral("screen.json"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1280,)"
                       R"( "height": 800, "logicalDpi": 96}]})");
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toLocal8Bit());
    }
    QApplication app(argc, argv);
    FirstLevel test;
    return QTest::qExec(&test, argc, argv);
}
#include "first_level.moc"
