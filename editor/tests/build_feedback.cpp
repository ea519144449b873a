// What the editor tells about a level before and after it is built: the room
// properties dialog says, while the size and heights are set and before OK,
// when the room would pass its game's limits (the game of the base level
// named in the build files dialog, TR1 without one); rooms that overlap are
// marked on the map and warned about by the build; a build from the main
// window ends with the list of its warnings, where a double-click on a line
// that names a room makes it current and opens the room editor on the named
// sector.

#include "editor1.h"
#include "gui_test_support.h"
#include "items_fixture.h"
#include "level_fixture.h"
#include "valid_level_fixture.h"
#include "map_picture.h"
#include "model/build_inputs.h"
#include "model/project.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <fstream>

namespace {

ModalScript::Step RoomDialog(int length, int width) {
    return [=](QWidget* w) {
        Child<QSpinBox>(w, "SpinEdit4")->setValue(length);
        Child<QSpinBox>(w, "SpinEdit5")->setValue(width);
        Child<QPushButton>(w, "Button1")->click();
    };
}

// Makes a room of that size through the room properties dialog.
void AddRoom(TForm1& w, int length, int width) {
    ModalScript make;
    make.Then(RoomDialog(length, width));
    Child<QToolButton>(&w, "SpeedButton1")->click();
    QVERIFY(make.Finished());
}

// Fills in the build files dialog and starts the build.
ModalScript::Step BuildFiles(const QString& base, const QString& output,
                             const QString& items = QString()) {
    return [=](QWidget* d) {
        Child<QLineEdit>(d, "Edit3")->setText(base);
        Child<QLineEdit>(d, "Edit4")->setText(output);
        Child<QLineEdit>(d, "Edit5")->setText(items);
        Child<QPushButton>(d, "Button3")->click();
    };
}

// A TR2 base level that loads, written to the folder. Its first animation
// leads on to one the level lacks, as retail levels' do: a warning the build
// carries over.
QString WriteBaseLevel(const ProgramFolder& folder) {
    const QString base = folder.File(QStringLiteral("base.tr2"));
    FixtureLevel level = MakeValidFixtureLevel(3);
    level.Animations[20] = 0xFF; // next animation 32767
    level.Animations[21] = 0x7F;
    const std::vector<uint8_t> bytes = LevelFileBytes(level);
    std::ofstream(base.toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return base;
}

} // namespace

class BuildFeedbackTest : public QObject {
    Q_OBJECT

  private slots:
    void aRoomPastItsGamesLimitsIsToldBeforeOk() {
        ProgramFolder folder;
        TForm1 w(folder.Path());
        QString tr1Small, tr1Large, tr2Large;
        bool shownBeforeOk = false;
        const auto sizeTo = [](QWidget* d, int side) {
            Child<QSpinBox>(d, "SpinEdit4")->setValue(side);
            Child<QSpinBox>(d, "SpinEdit5")->setValue(side);
            QLabel* label = Child<QLabel>(d, "LimitWarning");
            return label->isVisibleTo(d) ? label->text() : QString();
        };
        ModalScript script;
        script.Then([&](QWidget* d) {
            tr1Small = sizeTo(d, 10);
            tr1Large = sizeTo(d, 30);
            shownBeforeOk = d->isVisible();
            Child<QPushButton>(d, "Button2")->click();
        });
        Child<QToolButton>(&w, "SpeedButton1")->click();
        QVERIFY(script.Finished());
        QVERIFY(shownBeforeOk);
        QCOMPARE(tr1Small, QString());
        QVERIFY2(tr1Large.startsWith(QStringLiteral(
                     "Po zbudowaniu pomieszczenie przekroczy limity gry TR1:\nwierzchołki: ")),
                 qPrintable(tr1Large));
        QVERIFY2(tr1Large.contains(QStringLiteral("(gra przyjmuje najwyżej 1500)")),
                 qPrintable(tr1Large));

        // A TR2 base level: TR2's table, which also counts the faces drawn.
        const QString base = WriteBaseLevel(folder);
        w.SetBuildFilesText(FieldBaseLevel, base.toStdString());
        ModalScript again;
        again.Then([&](QWidget* d) {
            sizeTo(d, 10);
            tr2Large = sizeTo(d, 30);
            Child<QPushButton>(d, "Button2")->click();
        });
        Child<QToolButton>(&w, "SpeedButton1")->click();
        QVERIFY(again.Finished());
        QVERIFY2(tr2Large.startsWith(QStringLiteral(
                     "Po zbudowaniu pomieszczenie przekroczy limity gry TR2:\nwierzchołki: ")),
                 qPrintable(tr2Large));
    }

    // The properties of an existing room: its raised sectors count while
    // the size stays; a new room of that size fits.
    void anEditedRoomIsJudgedByItsOwnSectors() {
        ProgramFolder folder;
        TForm1 w(folder.Path());
        AddRoom(w, 24, 24);
        Room& room = w.EditorContext().project.Rooms[0];
        for (int z = 1; z < 23; ++z)
            for (int x = 1; x < 23; ++x)
                if ((x + z) % 2)
                    --room.Grid.Sectors[z * 24 + x].Floor;
        QString edited, resized, fresh;
        const auto warning = [](QWidget* d) {
            QLabel* label = Child<QLabel>(d, "LimitWarning");
            return label->isVisibleTo(d) ? label->text() : QString();
        };
        ModalScript properties;
        properties.Then([&](QWidget* d) {
            edited = warning(d);
            Child<QSpinBox>(d, "SpinEdit4")->setValue(23);
            resized = warning(d);
            Child<QPushButton>(d, "Button2")->click();
        });
        Child<QToolButton>(&w, "SpeedButton2")->click();
        QVERIFY(properties.Finished());
        ModalScript another;
        another.Then([&](QWidget* d) {
            Child<QSpinBox>(d, "SpinEdit4")->setValue(24);
            Child<QSpinBox>(d, "SpinEdit5")->setValue(24);
            fresh = warning(d);
            Child<QPushButton>(d, "Button2")->click();
        });
        Child<QToolButton>(&w, "SpeedButton1")->click();
        QVERIFY(another.Finished());
        QVERIFY2(edited.startsWith(QStringLiteral(
                     "Po zbudowaniu pomieszczenie przekroczy limity gry TR1:\nwierzchołki: ")),
                 qPrintable(edited));
        QCOMPARE(resized, QString());
        QCOMPARE(fresh, QString());
    }

    // A room past the game's vertex limit stops the build; the message names
    // the fault in the editor's language.
    void aBuildStoppedByFaultsSaysWhyInPolish() {
        ProgramFolder folder;
        TForm1 w(folder.Path());
        AddRoom(w, 28, 28);
        const QString output = folder.File(QStringLiteral("out.tr2"));
        ModalScript build;
        build.Then(BuildFiles(WriteBaseLevel(folder), output)).Then(build.Message());
        Child<QAction>(&w, "MakePHD1")->trigger();
        QVERIFY(build.Finished());
        QVERIFY(!QFile::exists(output));
        QCOMPARE(build.Messages().size(), 1);
        const QStringList message = build.Messages()[0].split('\n');
        QCOMPARE(message.value(0), QStringLiteral("Plik poziomu %1 nie został zapisany: gra nie "
                                                  "wczytałaby tego poziomu")
                                       .arg(output));
        // A 28 x 28 room has some 1700 vertices (the count follows the geometry).
        const QRegularExpression fault(QStringLiteral(
            "^projekt: pomieszczenie 1: 1[5-9]\\d\\d wierzchołków jednego pomieszczenia, ponad "
            "limit gry TR2 wynoszący 1500$"));
        QVERIFY2(fault.match(message.value(1)).hasMatch(), qPrintable(message.value(1)));
    }

    // An items file saved when the project had more rooms: the window names
    // what the build left out in its own language.
    void whatAnItemsFileLeavesOutIsSaidInPolish() {
        ProgramFolder folder;
        TForm1 w(folder.Path());
        AddRoom(w, 6, 6);
        const QString items = folder.File(QStringLiteral("old.itm"));
        // Lara in the room, and a pickup in a fifth room the level lacks.
        const auto item = [](FixtureBytes& b, int16_t type, int16_t room) {
            b.I16(type).I16(room).I32(1536).I32(0).I32(1536).I16(0).I16(-1).I16(-1).U16(0);
        };
        FixtureBytes file = ItemsFileStart();
        file.I32(2);
        item(file, 0, 0);
        item(file, FixturePickupType, 4);
        file.U16(0).I32(0).U16(0);
        const std::vector<uint8_t> bytes = file.Bytes;
        std::ofstream(items.toStdString(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        const QString output = folder.File(QStringLiteral("out.tr2"));
        ModalScript build;
        build.Then(BuildFiles(WriteBaseLevel(folder), output, items)).Then(build.Message());
        Child<QAction>(&w, "MakePHD1")->trigger();
        QVERIFY(build.Finished());
        QVERIFY2(QFile::exists(output), qPrintable(build.Messages().join('|')));
        QCOMPARE(build.Messages(),
                 QStringList{QStringLiteral("Plik przedmiotów %1:\nprzedmiot 1 jest w "
                                            "pomieszczeniu 5, którego poziom nie ma: pominięto")
                                 .arg(items)});
    }

    // The build's own message, in the editor's language.
    void aBaseLevelTheBuildCannotReadIsNamedInPolish() {
        ProgramFolder folder;
        TForm1 w(folder.Path());
        AddRoom(w, 6, 6);
        const QString base = folder.File(QStringLiteral("notes.tr2"));
        std::ofstream(base.toStdString()) << "not a level";
        ModalScript build;
        build.Then(BuildFiles(base, folder.File(QStringLiteral("out.tr2")))).Then(build.Message());
        Child<QAction>(&w, "MakePHD1")->trigger();
        QVERIFY(build.Finished());
        QCOMPARE(build.Messages(),
                 QStringList{QStringLiteral("Level bazowy %1 nie jest poziomem TR1, TR1 Gold, TR2 "
                                            "ani TR3\n%1: jego słowo wersji (bajty 6E 6F 74 20) "
                                            "nie oznacza TR1, TR1 Gold, TR2 ani TR3")
                                 .arg(base)});
    }

    // A damaged items file named in the dialog stops the build: the message in
    // the editor's language, and no level written. (A name of no file there
    // makes a new items file of the editor's items, so it is no fault.)
    void ANamedItemsFileThatCannotBeReadStopsTheBuild() {
        ProgramFolder folder;
        TForm1 w(folder.Path());
        AddRoom(w, 6, 6);
        const QString output = folder.File(QStringLiteral("out.tr2"));
        const QString junk = folder.File(QStringLiteral("junk.itm"));
        std::ofstream(junk.toStdString()) << "not items";
        ModalScript build;
        build.Then(BuildFiles(WriteBaseLevel(folder), output, junk)).Then(build.Message());
        Child<QAction>(&w, "MakePHD1")->trigger();
        QVERIFY(build.Finished());
        QCOMPARE(build.Messages(),
                 QStringList{QStringLiteral("Plik przedmiotów %1 nie jest plikiem przedmiotów; "
                                            "poziom nie został zapisany\n%1: zaczyna się bajtami "
                                            "6E 6F 74 20 69 74 65 6D, a nie podpisem pliku "
                                            "przedmiotów 07 \"QUILLAN\"")
                                 .arg(junk)});
        QVERIFY(!QFile::exists(output));
    }

    void aWindowBuildListsItsWarningsAndGoesToTheirRooms() {
        ProgramFolder folder;
        TForm1 w(folder.Path());
        Project& project = w.EditorContext().project;
        AddRoom(w, 6, 6);
        AddRoom(w, 6, 6);
        QCOMPARE(int(project.RoomCount), 2);
        // Room 2 moved onto room 1, two columns to the east: room 1's inner
        // columns 3 to 5 lie inside room 2.
        project.Rooms[1].MapX = project.Rooms[0].MapX + 20;
        project.Rooms[1].MapZ = project.Rooms[0].MapZ;
        // Room 2 is current: the map draws it where it was dropped.
        w.State().DragX = project.Rooms[1].MapX;
        w.State().DragZ = project.Rooms[1].MapZ;
        w.RedrawMap();
        const std::vector<MapRoomMark>& marks =
            Child<MapPicture>(&w, "Image1")->RoomMarks();
        QCOMPARE(marks.size(), std::size_t(2));
        QVERIFY(marks[0].Overlaps && marks[1].Overlaps);

        const QString output = folder.File(QStringLiteral("out.tr2"));
        ModalScript build;
        build.Then(BuildFiles(WriteBaseLevel(folder), output));
        Child<QAction>(&w, "MakePHD1")->trigger();
        QVERIFY(build.Finished());
        QVERIFY2(build.Unexpected().isEmpty(), qPrintable(build.Unexpected().join('|')));
        QVERIFY(QFile::exists(output));

        QDialog* list = Child<QDialog>(&w, "BuildWarnings");
        QVERIFY(list->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(list));
        auto* lines = Child<QListWidget>(list, "WarningList");
        // In the editor's language, the console's English left to the console.
        const QString overlap = QStringLiteral("pomieszczenie 1 (x 4, z 2): nakłada się na "
                                               "pomieszczenie 2; gra pokaże oba pomieszczenia "
                                               "w tym samym miejscu");
        QListWidgetItem* overlapLine = nullptr;
        int baseLevelLines = 0;
        for (int i = 0; i < lines->count(); ++i) {
            const QString text = lines->item(i)->text();
            if (text == overlap)
                overlapLine = lines->item(i);
            baseLevelLines += text.startsWith(QStringLiteral("level bazowy: "));
            // Every finding the checker words has a Polish form.
            QVERIFY2(!text.contains(QStringLiteral(" the ")), qPrintable(text));
        }
        QVERIFY2(overlapLine, qPrintable(overlap));
        QVERIFY(baseLevelLines > 0);
        // The lines that name a room come before the base level's own.
        QVERIFY2(!lines->item(0)->text().startsWith(QStringLiteral("level bazowy: ")),
                 qPrintable(lines->item(0)->text()));

        // Room 2 is current after the build; the line of room 1 goes there
        // and opens the editor on column 4, row 2.
        QCOMPARE(int(project.CurrentRoom), 2);
        int column = 0, row = 0, page = -1;
        ModalScript editor;
        editor.Then([&](QWidget* d) {
            QCOMPARE(d->objectName(), QStringLiteral("TForm3"));
            column = Child<QSpinBox>(d, "SpinEdit1")->value();
            row = Child<QSpinBox>(d, "SpinEdit46")->value();
            page = Child<QTabWidget>(d, "PageControl1")->currentIndex();
            Child<QPushButton>(d, "Button3")->click();
        });
        lines->scrollToItem(overlapLine);
        const QRect at = lines->visualItemRect(overlapLine);
        QVERIFY(!at.isEmpty());
        // As a user's: the double click is the second click of a pair.
        QTest::mouseClick(lines->viewport(), Qt::LeftButton, Qt::NoModifier, at.center());
        QTest::mouseDClick(lines->viewport(), Qt::LeftButton, Qt::NoModifier, at.center());
        QVERIFY(editor.Finished());
        QCOMPARE(int(project.CurrentRoom), 1);
        QCOMPARE(Child<QListWidget>(&w, "ListBox1")->currentRow(), 0);
        QCOMPARE(column, 4);
        QCOMPARE(row, 2);
        QCOMPARE(page, 1);

        // A new project closes the list: its lines name the old rooms.
        ModalScript discard;
        discard.Then(discard.Message(QMessageBox::Discard));
        Child<QAction>(&w, "New1")->trigger();
        QVERIFY(discard.Finished());
        QVERIFY(!list->isVisible());
    }
};

QTEST_MAIN(BuildFeedbackTest)
#include "build_feedback.moc"
