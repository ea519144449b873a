// The main window driven through its real widgets on the offscreen platform:
// rooms made, dragged, selected and resized on the map, projects saved and
// reopened through the recent-files menu, the unsaved-changes question, and
// every dialog cancelled.

#include "../../level/level_image.h"
#include "../../level/level_io.h"
#include "level_fixture.h"
#include "valid_level_fixture.h"
#include "editor1.h"
#include "file_dialogs.h"
#include "map_picture.h"
#include "gui_test_support.h"
#include "model/project.h"
#include "model/project_global.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <fstream>
#include <memory>

namespace {

// Runs the editor's real main window one test slot at a time, each slot in a program folder made
// for it by init. A test calls Start, queues answers in a ModalScript, and then clicks a widget or
// triggers an action; the script has to be queued first, because such a call returns after its
// modal window has closed. Results are read back from the shared project that P returns, from the
// widgets, and from the palette indices of the map bitmap. The project outlives each window, so
// the tests count on a new window starting it empty.
Project& P() {
    return TheProject();
}

// The main window's file dialog of that name, made now if it was not yet.
QFileDialog* FileDialog(QWidget* window, const char* name) {
    // The window holds a FileDialogOnDemand under this name rather than the QFileDialog itself, so
    // a plain search for a QFileDialog would find nothing until Dialog has been called once.
    return Child<FileDialogOnDemand>(window, name)->Dialog();
}

// A room properties step: set the size (and optionally the name), then OK.
ModalScript::Step RoomDialog(int length, int width, const QString& name = QString()) {
    // Captures by value because the step runs later, when the dialog is open and this function's
    // parameters are gone. Length goes to SpinEdit4, the Z side, and width to SpinEdit5, the X
    // side; swapping them turns the room by a quarter.
    return [=](QWidget* w) {
        Child<QSpinBox>(w, "SpinEdit4")->setValue(length);
        Child<QSpinBox>(w, "SpinEdit5")->setValue(width);
        // Tests for null, not for empty: the default argument leaves the name the dialog proposes,
        // such as "Room #1", while an empty but non-null string would clear the field.
        if (!name.isNull()) {
            Child<QLineEdit>(w, "MaskEdit3")->setText(name);
        }
        // This is the dialog's own OK button. The main window has another Button1, which deletes a
        // room, so the lookup has to start from the dialog passed to the step.
        Child<QPushButton>(w, "Button1")->click();
    };
}

// Types the text key by key, Polish letters too (QTest::keyClicks takes
// ASCII only).
void TypeText(QWidget* widget, const QString& text) {
    // A line edit inserts the text carried by the key event, so the key code can stay unknown. One
    // event per letter lets the field's limits act on each letter, as they would for a user.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        // Delivered synchronously, so the event may live on the stack and the field has already
        // handled the letter when the release is built.
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Returns the palette index, not a colour, so the tests can check the XOR and AND arithmetic of
// the map exactly. It needs an indexed bitmap, which the first test confirms, and coordinates
// inside the map.
uint8_t MapPixel(TForm1& window, int x, int y) {
    return static_cast<uint8_t>(window.MapBitmap().pixelIndex(x, y));
}

// A project file without rooms, assembled byte by byte: the magic, version 3,
// the description and five empty text fields, current room 1, no rooms and
// the 40 closing zero bytes.
void WriteEmptyProject(const QString& path, const QByteArray& description) {
    // The parts add up as 1 + 16 + 1 for the counted magic and the version, 101 for the
    // description, 251 + 4 * 101 = 655 for the other texts, 2 for the room numbers and 40 at the
    // end: 816 bytes.
    QByteArray bytes;
    bytes.append(char(16)).append("Quillan Vdl file").append(char(3));
    // A text field is one length byte followed by room for 100 bytes. A longer description would
    // make the replace below grow the field and shift everything after it.
    QByteArray field(101, '\0');
    field[0] = char(description.size());
    field.replace(1, description.size(), description);
    bytes.append(field);
    bytes.append(QByteArray(251 + 4 * 101, '\0'));
    bytes.append(char(1)).append(char(0));
    bytes.append(QByteArray(40, '\0'));
    // Catches a field of the wrong length before the file is used. A failed check here leaves this
    // helper alone: the calling test is marked as failed but runs on.
    QCOMPARE(bytes.size(), 816);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Takes exactly Length bytes and decodes nothing, so a test can compare the code page bytes
// themselves. Whatever lies in Chars beyond Length is left out.
QByteArray StoredName(const Room& room) {
    return QByteArray(room.Name.Chars, room.Name.Length);
}

} // namespace

// Qt Test calls init before and cleanup after each private slot; a slot whose name ends in _data
// supplies the rows for the test of the same name. Widgets are found by object name, and names
// such as Button1 and Label1 occur in several windows, so a lookup for a dialog's widget starts at
// that dialog.
class MainWindowTest : public QObject {
    Q_OBJECT

  private:
    // The folder the window is given as its program folder. It has to exist before Start and to
    // outlast window_, and the tests put config.cnf and their project files into it.
    std::unique_ptr<ProgramFolder> folder_;
    // Empty until the test calls Start. Action, Image1, ListBox1 and AddRoom all look below this
    // window, so they may not be used earlier.
    std::unique_ptr<TForm1> window_;

    // Builds the window on the current folder, with the optional first program argument. Files the
    // window reads at start-up, such as config.cnf, must be written before this call. Calling it
    // again ends the previous window, and references returned earlier are then dead.
    TForm1& Start(const std::optional<std::string>& argument = std::nullopt) {
        // Destroys the old window before the new one is built. Assignment alone would construct
        // the new window first, and for a moment two windows would share the one global project.
        window_.reset();
        window_ = std::make_unique<TForm1>(folder_->Path(), argument);
        return *window_;
    }
    QAction* Action(const char* name) { return Child<QAction>(window_.get(), name); }
    // Returned as a plain widget, which is enough for sending mouse events. Event positions are
    // map pixels, since the picture has the same 962 by 962 size as the bitmap.
    QWidget* Image1() { return Child<QWidget>(window_.get(), "Image1"); }
    QListWidget* ListBox1() { return Child<QListWidget>(window_.get(), "ListBox1"); }

    // Makes a room through the new-room button and the properties dialog, keeping the proposed
    // name and the other defaults. The new room becomes the current one and the project counts as
    // changed, which several tests use to provoke the save question.
    void AddRoom(int length, int width) {
        ModalScript script;
        script.Then(RoomDialog(length, width));
        Child<QToolButton>(window_.get(), "SpeedButton1")->click();
        // These checks end the helper and not its caller; a test whose room was not made still
        // goes on, with the failure recorded.
        QVERIFY(script.Finished());
        QVERIFY(script.Unexpected().isEmpty());
    }

  private slots:
    void init() { folder_ = std::make_unique<ProgramFolder>(); }
    // Runs after a failed test as well, so an early return from a check leaves no window for the
    // next slot. The window goes first because it was built on the folder's path.
    void cleanup() {
        window_.reset();
        folder_.reset();
    }

    // Start-up state, captions and shortcuts are compared with literal texts, so a changed caption
    // in the window has to be changed here too.
    void startsWithItsComponentsCaptionsAndShortcuts() {
        {
            // The inner block closes the stream before Start; without that the entries might still
            // sit in its buffer when the window reads the file. Binary mode keeps the \r\n pairs
            // as written on every platform.
            std::ofstream config(folder_->File("config.cnf").toStdString(), std::ios::binary);
            config << "C:\\levels\\one.vdl\r\n/home/a&b/two.vdl\r\n";
        }
        TForm1& w = Start();
        QCOMPARE(w.windowTitle(), QStringLiteral("Quillan's Vorandel v.PL"));
        // With no room in the project there is no corner to remember, and both drag coordinates
        // are -1. Later they hold the corner of the selected or dragged room.
        QCOMPARE(w.State().DragX, -1);
        QCOMPARE(w.State().DragZ, -1);
        QCOMPARE(P().RoomCount, 0);
        QCOMPARE(P().CurrentRoom, 1);
        // 962 fits the measure used for rooms: ten pixels a sector plus two, here 96 * 10 + 2.
        QCOMPARE(w.MapHeight(), 962);
        QCOMPARE(w.MapBitmap().size(), QSize(962, 962));
        QCOMPARE(w.MapBitmap().format(), QImage::Format_Indexed8);
        // Pixel 5 lies in the middle of a ten-pixel step and shows the sheet's index 209; column
        // 10 lies on the step and shows 253. The later pixel checks stay five pixels off the steps
        // for this reason.
        QCOMPARE(MapPixel(w, 5, 5), 209);
        QCOMPARE(MapPixel(w, 10, 5), 253);
        QCOMPARE(Image1()->size(), QSize(962, 962));
        QCOMPARE(Child<QLabel>(&w, "Label1")->text(), QStringLiteral("X:=    Z:="));
        QCOMPARE(Child<QGroupBox>(&w, "GroupBox1")->title(), QStringLiteral("   Pozycja"));
        QCOMPARE(Child<QProgressBar>(&w, "ProgressBar1")->maximum(), 100);

        const struct {
            const char* name;
            QString hint;
        } hints[] = {
            {"SpeedButton1", QStringLiteral("Dodaj nowe pomieszczenie")},
            {"SpeedButton2", QStringLiteral("Edytuj właściwości pomieszczenia")},
            {"Button2", QStringLiteral("Klonuj aktualne pomieszczenie")},
            {"Button1", QStringLiteral("Usuń ostatni pokój")},
            {"SpeedButton3", QStringLiteral("Edytuj zaznaczone pomieszczenie")},
            {"ListBox1", QStringLiteral("Wybierz pomieszczenie")},
            {"Image1", QStringLiteral("Lewym przyciskiem myszy przesuń pomieszczenie")},
        };
        for (const auto& h : hints) {
            QCOMPARE(Child<QWidget>(&w, h.name)->toolTip(), h.hint);
        }
        QCOMPARE(Child<QPushButton>(&w, "Button2")->text(), QStringLiteral("KLONUJ"));
        QCOMPARE(Child<QPushButton>(&w, "Button1")->text(), QStringLiteral("USUŃ"));
        QCOMPARE(Child<QToolButton>(&w, "SpeedButton3")->text(), QStringLiteral("EDYCJA"));

        // An empty key sequence in a row is checked like the others: it demands that the command
        // has no shortcut at all.
        const struct {
            const char* name;
            QString caption;
            QKeySequence shortcut;
        } items[] = {
            {"New1", QStringLiteral("&Nowy"), {}},
            {"Open1", QStringLiteral("&Otwórz"), QKeySequence(Qt::Key_F3)},
            {"Save1", QStringLiteral("&Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_S)},
            {"Saveas1", QStringLiteral("Zapisz &jako"), {}},
            {"MakePHD1", QStringLiteral("&Buduj Level"), QKeySequence(Qt::Key_F10)},
            {"Exit1", QStringLiteral("Z&akończ"), QKeySequence(Qt::CTRL | Qt::Key_X)},
            {"NewRoom1", QStringLiteral("&Dodaj pomieszczenie"), QKeySequence(Qt::Key_Insert)},
            {"Properties1", QStringLiteral("&Właściwości"),
             QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
            {"EditRoom1", QStringLiteral("&Edytuj pomieszczenie"),
             QKeySequence(Qt::CTRL | Qt::Key_Insert)},
            {"Abaout1", QStringLiteral("&Informacje..."), {}},
        };
        for (const auto& item : items) {
            QCOMPARE(Action(item.name)->text(), item.caption);
            QCOMPARE(Action(item.name)->shortcut(), item.shortcut);
        }
        QCOMPARE(Child<QMenu>(&w, "File1")->title(), QStringLiteral("&Plik"));
        QCOMPARE(Child<QMenu>(&w, "Edit1")->title(), QStringLiteral("&Edycja"));
        QCOMPARE(Child<QMenu>(&w, "About1")->title(), QStringLiteral("&Informacje"));

        // The eight designed items, a separator, then one item per recent file.
        const QList<QAction*> file = Child<QMenu>(&w, "File1")->actions();
        QCOMPARE(file.size(), 11);
        QCOMPARE(file[0]->objectName(), QStringLiteral("New1"));
        QCOMPARE(file[7]->objectName(), QStringLiteral("Exit1"));
        QVERIFY(file[8]->isSeparator());
        // The digit after the ampersand is the entry's keyboard mnemonic. An ampersand in the path
        // itself has to be doubled, as in a&&b, or the menu would swallow it and underline the
        // next letter.
        QCOMPARE(file[9]->text(), QStringLiteral("&1 C:\\levels\\one.vdl"));
        QCOMPARE(file[10]->text(), QStringLiteral("&2 /home/a&&b/two.vdl"));

        // Shown, the map scrolls to its bottom edge (the first room's corner).
        w.resize(800, 600);
        // The scroll range depends on the laid-out window, so the bar can be judged only after
        // showing. The QTRY checks keep the event loop running until the layout has settled.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QScrollBar* bar = Child<QScrollArea>(&w, "ScrollBox1")->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        QTRY_COMPARE(bar->value(), bar->maximum());
    }

    // The dialog exists as a child of the window from the start, so its defaults can be read
    // without showing it. The expected captions are compared letter for letter as the interface
    // spells them.
    void roomPropertiesDialogHasItsControlsRangesAndDefaults() {
        TForm1& w = Start();
        QDialog* form2 = Child<QDialog>(&w, "TForm2");
        QCOMPARE(form2->windowTitle(), QStringLiteral("Właściwości pomieszczenia"));
        // Both sizes run from 3 to 32 sectors. The two heights move by 4 within 1 to 220, the
        // lights run from 0 to 32, and the textures start at 0, which stands for a stored -1, as
        // the next test shows.
        const struct {
            const char* name;
            int minimum, maximum, step, value;
        } spins[] = {
            {"SpinEdit4", 3, 32, 1, 10},   {"SpinEdit5", 3, 32, 1, 10},
            {"SpinEdit1", 1, 220, 4, 127}, {"SpinEdit2", 1, 220, 4, 139},
            {"SpinEdit3", 0, 32, 1, 16},   {"SpinEdit11", 0, 32, 1, 16},
            {"SpinEdit6", 0, 2500, 1, 1},  {"SpinEdit10", 0, 2500, 1, 1},
            {"SpinEdit12", 0, 2500, 1, 1}, {"SpinEdit16", 0, 2500, 1, 1},
        };
        for (const auto& s : spins) {
            auto* spin = Child<QSpinBox>(form2, s.name);
            QCOMPARE(spin->minimum(), s.minimum);
            QCOMPARE(spin->maximum(), s.maximum);
            QCOMPARE(spin->singleStep(), s.step);
            QCOMPARE(spin->value(), s.value);
        }
        // The two heights move with the arrows only.
        QVERIFY(Child<QSpinBox>(form2, "SpinEdit1")->findChild<QLineEdit*>()->isReadOnly());
        QVERIFY(Child<QSpinBox>(form2, "SpinEdit2")->findChild<QLineEdit*>()->isReadOnly());
        QVERIFY(!Child<QSpinBox>(form2, "SpinEdit3")->findChild<QLineEdit*>()->isReadOnly());
        const struct {
            const char* name;
            QString caption;
        } checks[] = {{"CheckBox1", QStringLiteral("Woda")},
                      {"CheckBox3", QStringLiteral("Wiatr/Deszcz ")},
                      {"CheckBox4", QStringLiteral("Bagno")},
                      {"CheckBox2", QStringLiteral("Niebo")}};
        for (const auto& c : checks) {
            auto* box = Child<QCheckBox>(form2, c.name);
            QCOMPARE(box->text(), c.caption);
            QVERIFY(!box->isChecked());
            // Right-to-left layout puts the caption on the left of its box.
            QCOMPARE(box->layoutDirection(), Qt::RightToLeft);
        }
        QCOMPARE(Child<QPushButton>(form2, "Button2")->text(), QStringLiteral("ODWOŁAJ"));
        // The null strings for SpinEdit1 and SpinEdit2 are expectations as well: these two fields
        // carry no hint.
        const struct {
            const char* name;
            QString hint;
        } hints[] = {
            {"SpinEdit4", QStringLiteral("Długoćś pomieszczenia Z")},
            {"SpinEdit5", QStringLiteral("Długość pomieszczenia X")},
            {"MaskEdit3", QStringLiteral("Opis pomieszczenia")},
            {"CheckBox1", QStringLiteral("Tworzy pomieszczenie zalane wodą")},
            {"CheckBox3", QStringLiteral("Tworzy powiewy wiatru TR2 i padający deszczTR3")},
            {"CheckBox4", QStringLiteral("Tworzy pomieszczenie zalane bagnem")},
            {"CheckBox2", QStringLiteral("Tworzy horyzont")},
            {"SpinEdit1", QString()},
            {"SpinEdit2", QString()},
            {"SpinEdit3", QStringLiteral("Oświetlenie przedmiotów w pomieszczeniu")},
            {"SpinEdit11", QStringLiteral("Oświetlenie podłogi/ścian")},
            {"SpinEdit7", QStringLiteral("Domyślny numer textury")},
            {"SpinEdit14", QStringLiteral("Domyślny numer textury")},
        };
        for (const auto& h : hints) {
            QCOMPARE(Child<QWidget>(form2, h.name)->toolTip(), h.hint);
        }
        // Labels are gathered by text instead of by object name, so this proves that each caption
        // is present but not where it stands.
        QStringList labels;
        for (const QLabel* label : form2->findChildren<QLabel*>()) {
            labels << label->text();
        }
        for (const char* text :
             {"Długość", "Szeokość", "Nazwa pomieszczenia", "Domyślna wysokość podłogi",
              "Domyślna wysokość sufitu", "Oświetlenie Rodo", "Oświetlenie pomieszczenia",
              "Podłoga", "Sufit", "Textura przodu", "Textura tyłu", "Textura lewa", "Textura prawa",
              "Texura góry/dołu"}) {
            QVERIFY2(labels.contains(QString::fromUtf8(text)), text);
        }
        // Arrows only: typing is refused, the arrows step by 4 up to the limit.
        auto* floor = Child<QSpinBox>(form2, "SpinEdit1");
        // The key is sent to the spin box itself. Were it accepted, the value would no longer be
        // the default 127.
        QTest::keyClicks(floor, QStringLiteral("9"));
        QCOMPARE(floor->value(), 127);
        QTest::keyClick(floor, Qt::Key_Up);
        QCOMPARE(floor->value(), 131);
        // One step of 4 from 219 would give 223; the box stops at its maximum of 220 instead of
        // refusing the step.
        floor->setValue(219);
        QTest::keyClick(floor, Qt::Key_Up);
        QCOMPARE(floor->value(), 220);
        floor->setValue(127);
        // As the default button it is what Enter presses in the dialog.
        QVERIFY(Child<QPushButton>(form2, "Button1")->isDefault());
    }

    // Checks each row by its place in the grid, so a label, an edit and a browse button that
    // drifted apart would be noticed even if all three still existed.
    void buildFilesDialogHasItsRowsAndFileDialogs() {
        TForm1& w = Start();
        QDialog* form5 = Child<QDialog>(&w, "TForm5");
        QCOMPARE(form5->windowTitle(), QStringLiteral("Plik Budowy Levelu"));
        QCOMPARE(Child<QPushButton>(form5, "Button3")->text(), QStringLiteral("Buduj Level"));
        QCOMPARE(Child<QPushButton>(form5, "Button4")->text(), QStringLiteral("Odwołaj"));
        for (const char* name : {"Button1", "Button2", "Button5", "Button6"}) {
            QCOMPARE(Child<QPushButton>(form5, name)->text(), QStringLiteral("Szukaj"));
        }
        // The file dialogs are looked up from the main window although this dialog's buttons open
        // them; FileDialog makes each one on first use.
        auto* base = FileDialog(&w, "OpenDialog2");
        QCOMPARE(base->windowTitle(), QStringLiteral("Open TR base file"));
        QCOMPARE(base->nameFilters().first(),
                 QStringLiteral("All Tomb Raiders Files (*.phd *.tub *.tr2 *.tr3)"));
        QCOMPARE(FileDialog(&w, "OpenDialog3")->defaultSuffix(), QStringLiteral("itm"));
        QCOMPARE(FileDialog(&w, "OpenDialog4")->defaultSuffix(), QStringLiteral("msh"));
        QCOMPARE(FileDialog(&w, "SaveDialog2")->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(Child<QGroupBox>(form5, "GroupBox1")->title(), QStringLiteral("Pliki Pomocnicze"));
        // Each row: its label, the edit the build reads, its browse button
        // and the file dialog that button shows.
        const struct {
            QString label;
            const char* edit;
            const char* button;
            const char* dialog;
            QString title;
            QStringList filters;
        } rows[] = {
            {QStringLiteral("Opis levelu"), "Edit1", nullptr, nullptr, {}, {}},
            {QStringLiteral("Komentarz"), "Edit2", nullptr, nullptr, {}, {}},
            {QStringLiteral("Level bazowy"),
             "Edit3",
             "Button1",
             "OpenDialog2",
             QStringLiteral("Open TR base file"),
             {QStringLiteral("All Tomb Raiders Files (*.phd *.tub *.tr2 *.tr3)"),
              QStringLiteral("Wszystkie pliki (*)")}},
            {QStringLiteral("Ust. przedmiotów"),
             "Edit5",
             "Button5",
             "OpenDialog3",
             QStringLiteral("Open ITM file"),
             {QStringLiteral("Items table Files (*.Itm)"), QStringLiteral("All files (*)")}},
            {QStringLiteral("Ust. świateł/textur"),
             "Edit6",
             "Button6",
             "OpenDialog4",
             QStringLiteral("Open MSH file"),
             {QStringLiteral("Mesh File (*.Msh)"), QStringLiteral("All files (*)")}},
            {QStringLiteral("Nazwa pliku"),
             "Edit4",
             "Button2",
             "SaveDialog2",
             QString(),
             {QStringLiteral("All Tomb Raider files (*.phd *.tub *.tr2)"),
              QStringLiteral("Tomb Raider 1 (*.Phd)"), QStringLiteral("Tomb Raider 1 Gold (*.tub)"),
              QStringLiteral("Tomb Raider 2 & 3 (*.tr2)")}},
        };
        // The cast and the check come first because the loop below goes through the grid by
        // position; a different kind of layout would give a null pointer here.
        auto* grid = qobject_cast<QGridLayout*>(Child<QGroupBox>(form5, "GroupBox1")->layout());
        QVERIFY(grid);
        // Row r of the table must be row r of the layout: 0 is the level description and 5 the
        // output file. A row inserted in the dialog has to be inserted at the same place in the
        // table.
        for (int r = 0; r < 6; ++r) {
            const auto& row = rows[r];
            auto* label = qobject_cast<QLabel*>(grid->itemAtPosition(r, 0)->widget());
            QCOMPARE(label->text(), row.label);
            QCOMPARE(label->font().pixelSize(), 13);
            QCOMPARE(grid->itemAtPosition(r, 1)->widget()->objectName(),
                     QString::fromLatin1(row.edit));
            if (!row.button) {
                // An empty grid cell gives a null item, so this proves that the row has no browse
                // button. The continue then keeps the null names below from being used.
                QVERIFY(!grid->itemAtPosition(r, 2));
                continue;
            }
            QCOMPARE(grid->itemAtPosition(r, 2)->widget()->objectName(),
                     QString::fromLatin1(row.button));
            auto* dialog = FileDialog(&w, row.dialog);
            if (!row.title.isNull()) { // the save dialog keeps the system's own title
                QCOMPARE(dialog->windowTitle(), row.title);
            }
            QCOMPARE(dialog->nameFilters(), row.filters);
        }
    }

    // The first check only works before any FileDialog call in this test, since that helper
    // creates the dialog it returns.
    void projectDialogsAndAboutBoxHaveTheirTitles() {
        TForm1& w = Start();
        // None is made before it is first needed.
        QVERIFY(w.findChildren<QFileDialog*>().isEmpty());
        auto* openVdl = FileDialog(&w, "OpenDialog1");
        auto* saveVdl = FileDialog(&w, "SaveDialog1");
        QCOMPARE(openVdl->windowTitle(), QStringLiteral("Open VDL file"));
        QCOMPARE(saveVdl->windowTitle(), QStringLiteral("Save VDL file"));
        QCOMPARE(openVdl->nameFilters(), QStringList{QStringLiteral("Vorandel (*.vdl)")});
        QCOMPARE(saveVdl->nameFilters(), QStringList{QStringLiteral("Vorandel (*.vdl)")});
        QCOMPARE(saveVdl->defaultSuffix(), QStringLiteral("vdl"));
        // With this option off the dialog asks before an existing project is overwritten.
        QVERIFY(!saveVdl->testOption(QFileDialog::DontConfirmOverwrite));

        QDialog* form4 = Child<QDialog>(&w, "TForm4");
        QCOMPARE(form4->windowTitle(), QStringLiteral("Informacje"));
        QCOMPARE(Child<QLabel>(form4, "Label1")->text(), QStringLiteral("Quillan's Vorandel"));
        QVERIFY(Child<QLabel>(form4, "Label1")->font().bold());
        QCOMPARE(Child<QLabel>(form4, "Label1")->font().pixelSize(), 19);
        QCOMPARE(Child<QPushButton>(form4, "Button1")->text(), QStringLiteral("Ok"));
        QCOMPARE(Child<QLabel>(form4, "Label2")->text(),
                 QStringLiteral("Release Date:22-Jun-2000"));
        QCOMPARE(Child<QLabel>(form4, "Image1")->size(), QSize(249, 170));

        // Every window goes by its class name.
        QCOMPARE(w.objectName(), QStringLiteral("TForm1"));
        // Finding each dialog under its name is the point here; the pointers are not used further.
        for (const char* name : {"TForm2", "TForm3", "TForm4", "TForm5"}) {
            Child<QDialog>(&w, name);
        }
    }

    // Follows two rooms through placing, dragging, selecting, cloning and deleting. The pixel
    // checks tell the current room from the others: texture index 90 is XORed with the sheet's 209
    // for the current room, giving 139, and ANDed with its complement for the rest, giving 10.
    void roomsAreMadeDraggedAndSelectedOnTheMap() {
        TForm1& w = Start();
        AddRoom(10, 10);
        QCOMPARE(P().RoomCount, 1);
        QCOMPARE(P().Rooms[0].MapX, 0);
        // The first room goes to the bottom left corner. Its picture is 10 * 10 + 2 = 102 pixels
        // high, and 962 - 102 = 860.
        QCOMPARE(P().Rooms[0].MapZ, 860);
        QCOMPARE(ListBox1()->item(0)->text(), QStringLiteral("Room #1"));
        QCOMPARE(MapPixel(w, 5, 865), 90 ^ 209); // current room XORed on the sheet

        // Insert is the same command.
        {
            ModalScript script;
            script.Then(RoomDialog(10, 10));
            Action("NewRoom1")->trigger();
            QVERIFY(script.Finished());
        }
        QCOMPARE(P().RoomCount, 2);
        QCOMPARE(P().CurrentRoom, 2);
        // Beside room 1, above it.
        QCOMPARE(P().Rooms[1].MapX, 0);
        // The new room stands 100 pixels higher, 860 - 100 = 760. Its picture is 102 high, so the
        // two overlap by a two-pixel edge.
        QCOMPARE(P().Rooms[1].MapZ, 760);
        QCOMPARE(ListBox1()->currentRow(), 1);
        // Making room 2 current has to redraw room 1 as well, from the XORed look to the merged
        // one.
        QCOMPARE(MapPixel(w, 5, 865), 90 & ~209); // room 1 merged into the sheet

        // A left press on empty map puts the pointer on the current room's corner...
        SendMouse(Image1(), QEvent::MouseButtonPress, QPoint(600, 300), Qt::LeftButton,
                  Qt::LeftButton);
        // The press moves the pointer and not the room, so the following drag starts with the
        // pointer on the room's corner rather than jumping to wherever the click was.
        QCOMPARE(QCursor::pos(), Image1()->mapToGlobal(QPoint(0, 760)));
        // ...and the drag snaps to 10 pixels.
        SendMouse(Image1(), QEvent::MouseMove, QPoint(127, 533), Qt::NoButton, Qt::LeftButton);
        // Snapping rounds down: 127 becomes 120, where the nearest step would be 130, and 533
        // becomes 530.
        QCOMPARE(P().Rooms[1].MapX, 120);
        QCOMPARE(P().Rooms[1].MapZ, 530);
        QCOMPARE(w.State().DragX, 120);
        QCOMPARE(w.State().DragZ, 530);
        // The label counts sectors, with Z rising from the bottom of the map: 120 / 10 = 12 and
        // (860 - 530) / 10 = 33 for a room whose lowest corner is at 860.
        QCOMPARE(Child<QLabel>(&w, "Label1")->text(), QStringLiteral("X=12  Z=33"));
        QCOMPARE(MapPixel(w, 125, 535), 90 ^ 209);
        QCOMPARE(MapPixel(w, 5, 765), 209); // the old place is clear again
        // Moving without the button moves nothing.
        SendMouse(Image1(), QEvent::MouseMove, QPoint(300, 300), Qt::NoButton, Qt::NoButton);
        QCOMPARE(P().Rooms[1].MapX, 120);

        // A right click on empty map changes nothing.
        SendMouse(Image1(), QEvent::MouseButtonPress, QPoint(600, 100), Qt::RightButton,
                  Qt::RightButton);
        QCOMPARE(P().CurrentRoom, 2);
        // A right click on room 1 makes it current.
        SendMouse(Image1(), QEvent::MouseButtonPress, QPoint(5, 865), Qt::RightButton,
                  Qt::RightButton);
        QCOMPARE(P().CurrentRoom, 1);
        QCOMPARE(ListBox1()->currentRow(), 0);
        // Selecting also sets the remembered corner to the chosen room's place; the list selection
        // further down must do the same.
        QCOMPARE(w.State().DragX, 0);
        QCOMPARE(w.State().DragZ, 860);
        QCOMPARE(MapPixel(w, 5, 865), 90 ^ 209);
        QCOMPARE(MapPixel(w, 125, 535), 90 & ~209);

        // Choosing room 2 in the list selects it too.
        ListBox1()->setCurrentRow(1);
        QCOMPARE(P().CurrentRoom, 2);
        QCOMPARE(w.State().DragX, 120);
        QCOMPARE(MapPixel(w, 125, 535), 90 ^ 209);

        // Clone and delete through their buttons.
        Child<QPushButton>(&w, "Button2")->click();
        QCOMPARE(P().RoomCount, 3);
        // The clone is appended as room 3, yet the current room stays room 2. Its corner is 530 -
        // 100 = 430, above the room it was copied from.
        QCOMPARE(P().CurrentRoom, 2);
        QCOMPARE(P().Rooms[2].MapX, 120); // above room 2
        QCOMPARE(P().Rooms[2].MapZ, 430);
        QCOMPARE(ListBox1()->item(2)->text(), QStringLiteral("Room #2 2"));
        QCOMPARE(ListBox1()->count(), 3);
        {
            // Deleting asks first, naming the room; Nie keeps it.
            ModalScript keep;
            // Message is called on the script itself because the script keeps the text it
            // answered, which Messages returns afterwards. Reject needs no such record and is
            // static.
            keep.Then(keep.Message(QMessageBox::No));
            Child<QPushButton>(&w, "Button1")->click();
            QVERIFY(keep.Finished());
            // Delete takes the last room and not the current one: room 2 is current, but the
            // question names the clone.
            QVERIFY(keep.Messages().first().contains(QStringLiteral("\"Room #2 2\"")));
            QCOMPARE(P().RoomCount, 3);
            ModalScript remove;
            remove.Then(remove.Message(QMessageBox::Yes));
            Child<QPushButton>(&w, "Button1")->click();
            QVERIFY(remove.Finished());
        }
        QCOMPARE(P().RoomCount, 2);
        QCOMPARE(ListBox1()->count(), 2);

        // EDYCJA opens the room editor on the current room.
        ModalScript editor;
        // Closing the editor without accepting is enough; the test is about the button reaching a
        // window that the script can answer.
        editor.Then(ModalScript::Reject());
        Child<QToolButton>(&w, "SpeedButton3")->click();
        QVERIFY(editor.Finished());
        QVERIFY(editor.Unexpected().isEmpty());
    }

    // Separates a change of defaults, which leaves the sectors alone, from a change of size, which
    // rebuilds them. The room is 20 sectors along Z and 7 along X, so swapped sides would show.
    void propertiesChangeTheRoomAndAResizeLaysOutItsSectors() {
        TForm1& w = Start();
        AddRoom(20, 7);
        // The reference is kept across every dialog below and reread after each one, so the test
        // depends on the room staying at its place in the project.
        Room& room = P().Rooms[0];
        // Written straight into the project. The value -8 differs from what the defaults give, so
        // it shows whether the sectors were kept or laid out again, and it makes the resize ask
        // first.
        room.Grid.Sectors[30].Floor = -8; // shaped in the room editor
        room.DefaultTextures[3] = -1;

        // Same size: defaults change, the sectors stay; the dialog shows the room.
        ModalScript same;
        // The start values lie outside what the dialog can show, -5 above all: a step that did not
        // run could otherwise pass for a texture field showing 0.
        int shownLength = 0, shownWidth = 0, shownTexture = -5;
        // Captures by reference, which works because the dialog opens and closes inside the click
        // below while these locals are alive.
        same.Then([&](QWidget* d) {
            shownLength = Child<QSpinBox>(d, "SpinEdit4")->value();
            shownWidth = Child<QSpinBox>(d, "SpinEdit5")->value();
            shownTexture = Child<QSpinBox>(d, "SpinEdit9")->value();
            // The field counts textures from 1 and the room from 0, so 40 is stored as 39. The
            // same shift shows a stored -1 as 0 and turns it back into -1 on OK.
            Child<QSpinBox>(d, "SpinEdit6")->setValue(40);
            Child<QSpinBox>(d, "SpinEdit1")->setValue(131);
            Child<QLineEdit>(d, "MaskEdit3")
                ->setText(QStringLiteral("A very long room name indeed"));
            Child<QCheckBox>(d, "CheckBox1")->setChecked(true);
            Child<QPushButton>(d, "Button1")->click();
        });
        Child<QToolButton>(&w, "SpeedButton2")->click();
        QVERIFY(same.Finished());
        QCOMPARE(shownLength, 20);
        QCOMPARE(shownWidth, 7);
        QCOMPARE(shownTexture, 0); // stored -1 shows as 0
        QCOMPARE(room.DefaultTextures[3], -1);
        QCOMPARE(room.DefaultTextures[0], 39);
        QCOMPARE(room.DefaultFloor, 131);
        QCOMPARE(room.Water, 1);
        QCOMPARE(room.Grid.Sectors[30].Floor, -8);
        // Set past the field's capacity by the program: the list still shows
        // only what the room holds.
        QCOMPARE(ListBox1()->item(0)->text(), QStringLiteral("A very long room nam"));
        QCOMPARE(ToStdString(room.Name), std::string("A very long room nam"));

        // Cancel changes nothing.
        ModalScript cancel;
        // The new width would force a resize if it were taken over, so an unchanged SectorsX and
        // sector 30 prove that Cancel read nothing back.
        cancel.Then([](QWidget* d) {
            Child<QSpinBox>(d, "SpinEdit5")->setValue(30);
            Child<QPushButton>(d, "Button2")->click();
        });
        Action("Properties1")->trigger();
        QVERIFY(cancel.Finished());
        QCOMPARE(room.Grid.SectorsX, 7);
        QCOMPARE(room.Grid.Sectors[30].Floor, -8);

        // A new width lays every sector out afresh from the new defaults; the
        // room has a shaped sector, so that is asked first. Nie keeps the
        // size and the sectors.
        const auto widen = [](QWidget* d) {
            Child<QSpinBox>(d, "SpinEdit5")->setValue(12);
            // Clicked once this step is over, for the question to be answered.
            QMetaObject::invokeMethod(Child<QPushButton>(d, "Button1"), "click",
                                      Qt::QueuedConnection);
        };
        {
            ModalScript keep;
            keep.Then(widen).Then(keep.Message(QMessageBox::No));
            Child<QToolButton>(&w, "SpeedButton2")->click();
            QVERIFY(keep.Finished());
            QCOMPARE(room.Grid.SectorsX, 7);
            QCOMPARE(room.Grid.Sectors[30].Floor, -8);
            // Still the old picture, 7 * 10 + 2 = 72 pixels wide; a redraw before the answer would
            // already have made it 122.
            QCOMPARE(room.Thumbnail.Width, 72u);
        }
        ModalScript wider;
        wider.Then(widen).Then(wider.Message(QMessageBox::Yes));
        Child<QToolButton>(&w, "SpeedButton2")->click();
        QVERIFY(wider.Finished());
        // Now 12 by 20 sectors, and the picture follows as 12 * 10 + 2 = 122 wide and 20 * 10 + 2
        // = 202 high.
        QCOMPARE(room.Grid.SectorsX, 12);
        QCOMPARE(room.Grid.SectorsZ, 20);
        QCOMPARE(room.Thumbnail.Width, 122u);
        QCOMPARE(room.Thumbnail.Height, 202u);
        // Sector heights are stored relative to 127 with up as negative, so the default floor of
        // 131 gives -4. The shaped value of -8 is gone.
        QCOMPARE(room.Grid.Sectors[30].Floor, 127 - 131);
        // The fresh sectors take their floor texture from the default set earlier, 40 in the
        // dialog and 39 in the room.
        QCOMPARE(room.RoomSectors[30].FloorTextures[TexFront], 39);
        // The room is 202 pixels high and so starts at 962 - 202 = 760. Column 115 lies beyond the
        // old width of 72 and inside the new 122, so this pixel belongs to the added part.
        QCOMPARE(MapPixel(w, 115, 765), 90 ^ 209); // the wider room is on the map
    }

    // A name has room for twenty bytes in a code page with one byte per letter. In UTF-8 the same
    // text would be longer, so a limit counted in the wrong encoding would cut it.
    void polishNamesAreStoredInWindows1250() {
        TForm1& w = Start();
        // Twenty Polish letters fill the twenty bytes of a name exactly; the
        // field takes no more, so what is typed, listed and stored agree.
        const QString twenty = QStringLiteral("Żółw źle łąka ćma ęś");
        {
            ModalScript named;
            named.Then([twenty](QWidget* d) {
                auto* name = Child<QLineEdit>(d, "MaskEdit3");
                name->clear();
                // Types 28 letters into a field that holds 20; the last eight have to be dropped
                // one by one as they arrive.
                TypeText(name, twenty + QStringLiteral(" i dalej"));
                QCOMPARE(name->text(), twenty);
                // A paste past the capacity is refused whole, not cut.
                name->clear();
                TypeText(name, QStringLiteral("Sala"));
                name->selectAll();
                // Replaces the selected text with 21 letters, one too many. The old "Sala" has to
                // survive, selection and all, while exactly twenty letters are accepted two lines
                // on.
                name->insert(twenty + QStringLiteral("!"));
                QCOMPARE(name->text(), QStringLiteral("Sala"));
                name->selectAll();
                name->insert(twenty);
                Child<QPushButton>(d, "Button1")->click();
            });
            Child<QToolButton>(&w, "SpeedButton1")->click();
            QVERIFY(named.Finished());
        }
        // The bytes are Windows-1250: Ż is AF, ó is F3, ł is B3, ź is 9F, ą is B9, ć is E6, ę is
        // EA and ś is 9C.
        QCOMPARE(StoredName(P().Rooms[0]), QByteArray("\xAF\xF3\xB3w \x9F" "le \xB3\xB9ka \xE6ma \xEA\x9C"));
        QCOMPARE(ListBox1()->item(0)->text(), twenty);

        // A character the code page cannot hold is refused in the dialog,
        // which stays open for the name to be mended.
        {
            ModalScript refused;
            refused
                .Then([](QWidget* d) {
                    Child<QLineEdit>(d, "MaskEdit3")->setText(QStringLiteral("Sala Ω"));
                    // Clicked once this step is over: the script answers no
                    // window while a step of its own still runs.
                    QMetaObject::invokeMethod(Child<QPushButton>(d, "Button1"), "click",
                                              Qt::QueuedConnection);
                })
                .Then(refused.Message())
                .Then([](QWidget* d) {
                    // Once the message is closed, the next window the script meets must be the
                    // properties dialog again. That is how the test knows it was not closed by the
                    // refused OK.
                    QCOMPARE(d->objectName(), QStringLiteral("TForm2"));
                    Child<QLineEdit>(d, "MaskEdit3")->setText(QStringLiteral("Sala ó"));
                    Child<QPushButton>(d, "Button1")->click();
                });
            Child<QToolButton>(&w, "SpeedButton2")->click();
            QVERIFY(refused.Finished());
            // The message has to quote the character that does not fit, so that the user can find
            // it in the name.
            QVERIFY(refused.Messages().first().contains(QStringLiteral("Ω")));
        }
        QCOMPARE(StoredName(P().Rooms[0]), QByteArray("Sala \xF3"));

        // Saved and opened again, the list shows the stored name.
        {
            ModalScript renamed;
            // Sets 22 letters from the program, past the limit that applies to typing. The room
            // keeps the first twenty, which the reopened file must show.
            renamed.Then(RoomDialog(10, 10, twenty + QStringLiteral("ąę")));
            Child<QToolButton>(&w, "SpeedButton2")->click();
            QVERIFY(renamed.Finished());
        }
        const QString path = folder_->File(QStringLiteral("polish.vdl"));
        ModalScript save;
        save.Then(ModalScript::ChooseFile(path));
        Action("Saveas1")->trigger();
        QVERIFY(save.Finished());
        // The project has just been saved, so New asks nothing and no script is needed. An empty
        // list then shows that the name below really comes from the file.
        Action("New1")->trigger();
        QCOMPARE(ListBox1()->count(), 0);
        // Entries 0 to 7 of the menu are commands and 8 is the separator, so 9 is the most recent
        // file.
        Child<QMenu>(&w, "File1")->actions()[9]->trigger();
        QCOMPARE(ListBox1()->item(0)->text(), twenty);
    }

    // Answering "Save" before a recent entry opens moves the saved project to
    // the front of the list; the entry that was chosen must still be the one
    // opened, also when the save pushed it off a full list.
    void aRecentEntryOpensTheChosenFileAfterSavingFirst_data() {
        // One column, the length of the recent list before the save. With 2 entries the chosen
        // file moves from second to third place; with 5 the list is full and the chosen file falls
        // off its end.
        QTest::addColumn<int>("entries");
        QTest::newRow("entry moved down") << 2;
        QTest::newRow("entry dropped from a full list") << 5;
    }
    // The command has to hold on to the path it was chosen for, because saving rebuilds the list
    // under it. Looking the entry up by position afterwards would open another file or none.
    void aRecentEntryOpensTheChosenFileAfterSavingFirst() {
        QFETCH(int, entries);
        const QString chosen = folder_->File(QStringLiteral("chosen.vdl"));
        WriteEmptyProject(chosen, "chosen project");
        {
            // The chosen file is the last entry; the others are never opened.
            std::ofstream config(folder_->File("config.cnf").toStdString(), std::ios::binary);
            // Writes entries - 1 other paths, so the chosen file ends up last. For 2 entries that
            // is other1.vdl and then chosen.vdl.
            for (int i = 1; i < entries; ++i) {
                config << folder_->File(QStringLiteral("other%1.vdl").arg(i)).toStdString()
                       << "\r\n";
            }
            config << chosen.toStdString() << "\r\n";
        }
        TForm1& w = Start();
        // Makes the project changed, so opening has to ask first. It also gives the old project a
        // room, which the chosen one lacks.
        AddRoom(10, 10);
        const QString saved = folder_->File(QStringLiteral("saved.vdl"));
        ModalScript script;
        script.Then(script.Message(QMessageBox::Save)).Then(ModalScript::ChooseFile(saved));
        // Entry number n sits at index 9 + n - 1: the last of 2 is at 10 and the last of 5 at 13.
        Child<QMenu>(&w, "File1")->actions()[9 + entries - 1]->trigger();
        QVERIFY(script.Finished());
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join('|')));
        QVERIFY(QFile::exists(saved));
        // The state keeps the path in the local 8-bit encoding, so it is converted before it is
        // compared with the Qt string.
        QCOMPARE(QString::fromLocal8Bit(w.State().ProjectPath), chosen);
        QCOMPARE(ToStdString(P().Description), std::string("chosen project"));
        // The unsaved project had one room, so zero shows that the chosen file replaced it and was
        // not merely put in the title.
        QCOMPARE(P().RoomCount, 0);
        QCOMPARE(w.windowTitle(), QStringLiteral("Quillan's Vorandel - ") + chosen);
    }

    void roomCommandsWithoutARoomSaySoInTheStatusBar() {
        TForm1& w = Start();
        ModalScript script; // no step: any window that opens is a failure
        // Each command is given through both its button and its menu action where it has both, as
        // a check for missing rooms in one of them would not prove the other.
        const std::function<void()> commands[] = {
            [&] { Child<QToolButton>(&w, "SpeedButton2")->click(); },
            [&] { Action("Properties1")->trigger(); },
            [&] { Child<QToolButton>(&w, "SpeedButton3")->click(); },
            [&] { Action("EditRoom1")->trigger(); },
            [&] { Child<QPushButton>(&w, "Button1")->click(); },
            [&] { Child<QPushButton>(&w, "Button2")->click(); },
        };
        for (const auto& command : commands) {
            // Cleared before each command, or the text left by the previous one would let a silent
            // command pass.
            w.statusBar()->clearMessage();
            command();
            QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Brak pomieszczeń"));
        }
        // A window opened by any of them would have been closed by the
        // script before its command returned.
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join('|')));
        QCOMPARE(P().RoomCount, 0);
    }

    // The marks are what the picture draws over the bitmap: a name, a rectangle and whether the
    // room is current. The bitmap itself stays free of labels.
    void theMapMarksEveryRoomAndADoubleClickOpensOne() {
        TForm1& w = Start();
        AddRoom(10, 10);
        AddRoom(5, 8);
        auto* map = Child<MapPicture>(&w, "Image1");
        // Held as a reference and read again after the double click, so the test relies on
        // RoomMarks handing out the live list and not a copy.
        const auto& marks = map->RoomMarks();
        QCOMPARE(marks.size(), std::size_t(2));
        QCOMPARE(marks[0].Name, QStringLiteral("Room #1"));
        QCOMPARE(marks[0].Area, QRect(0, 860, 102, 102));
        QVERIFY(!marks[0].Current && marks[1].Current);
        // Width comes before height: 8 sectors along X give 82 pixels and 5 along Z give 52.
        QCOMPARE(marks[1].Area, QRect(P().Rooms[1].MapX, P().Rooms[1].MapZ, 82, 52));
        // The shown map differs from the bitmap where the label stands.
        const QImage shown = map->Composed();
        QVERIFY(shown.pixel(10, 866) != w.MapBitmap().pixel(10, 866));

        // A double click on room 1 makes it current and opens the editor on it.
        ModalScript open;
        QString caption;
        open.Then([&](QWidget* d) {
            caption = d->windowTitle();
            Child<QPushButton>(d, "Button3")->click();
        });
        // A real double click starts with an ordinary press and release, so this also checks that
        // the first click does not disturb the second. The point lies inside room 1's rectangle,
        // which begins at (0, 860).
        QTest::mouseClick(Image1(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 900));
        QTest::mouseDClick(Image1(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 900));
        QVERIFY(open.Finished());
        // The caption ends with two spaces, which the comparison includes.
        QCOMPARE(caption, QStringLiteral("Editing Room #1  "));
        QCOMPARE(P().CurrentRoom, 1);
        QCOMPARE(ListBox1()->currentRow(), 0);
        QVERIFY(marks[0].Current);
    }

    // The label has to be refreshed by each path that changes the current room's place, not by
    // dragging alone: undo, redo, a new project and a loaded one.
    void thePositionLabelFollowsUndoNewAndOpen() {
        TForm1& w = Start();
        auto* label = Child<QLabel>(&w, "Label1");
        AddRoom(10, 10);
        QCOMPARE(label->text(), QStringLiteral("X=0  Z=0"));
        SendMouse(Image1(), QEvent::MouseButtonPress, QPoint(5, 865), Qt::LeftButton,
                  Qt::LeftButton);
        SendMouse(Image1(), QEvent::MouseMove, QPoint(127, 533), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(label->text(), QStringLiteral("X=12  Z=33"));
        // The menu names the step it would take back. After one undo, the move passes to Redo and
        // the room's creation is next for Undo.
        QCOMPARE(Action("Undo1")->text(), QStringLiteral("&Cofnij: przesunięcie pomieszczenia"));
        Action("Undo1")->trigger();
        QCOMPARE(label->text(), QStringLiteral("X=0  Z=0"));
        QCOMPARE(Action("Undo1")->text(), QStringLiteral("&Cofnij: dodanie pomieszczenia"));
        QCOMPARE(Action("Redo1")->text(), QStringLiteral("&Ponów: przesunięcie pomieszczenia"));
        Action("Redo1")->trigger();
        QCOMPARE(label->text(), QStringLiteral("X=12  Z=33"));

        const QString path = folder_->File(QStringLiteral("position.vdl"));
        {
            ModalScript save;
            save.Then(ModalScript::ChooseFile(path));
            Action("Saveas1")->trigger();
            QVERIFY(save.Finished());
        }
        Action("New1")->trigger();
        // The text for a project without rooms, the same as at start-up. It also clears the old
        // position, so the one read after opening must come from the file.
        QCOMPARE(label->text(), QStringLiteral("X:=    Z:="));
        ModalScript open;
        open.Then(ModalScript::ChooseFile(path));
        Action("Open1")->trigger();
        QVERIFY(open.Finished());
        QCOMPARE(label->text(), QStringLiteral("X=12  Z=33"));
    }

    // Resizing changes the bar's range, and a bar left alone would then no longer be at the end.
    // The window has to follow the bottom while it is there and stop once the user scrolls away.
    void theMapStaysAtItsBottomUntilScrolled() {
        TForm1& w = Start();
        w.resize(500, 400);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QScrollBar* bar = Child<QScrollArea>(&w, "ScrollBox1")->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
        // The picture's top lies above the viewport by exactly the scrolled distance. Comparing
        // the two catches a bar that has moved without the picture.
        QCOMPARE(-Image1()->y(), bar->value());
        // A taller window: still the bottom, the picture where the bar says.
        const int before = bar->maximum();
        // A taller viewport shows more of the map and so lowers the maximum. The wait is for that
        // change, since the resize takes effect in the event loop.
        w.resize(w.width(), w.height() + 150);
        QTRY_VERIFY2(bar->maximum() != before, qPrintable(QStringLiteral("%1 %2x%3").arg(before).arg(w.width()).arg(w.height())));
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(-Image1()->y(), bar->value());
        // Scrolled by the user, it stays where the user put it.
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        const int taller = bar->maximum();
        w.resize(w.width(), w.height() - 100);
        QTRY_VERIFY(bar->maximum() != taller);
        // The shorter window raises the maximum again; a window still holding on to the bottom
        // would have moved the bar there.
        QCOMPARE(bar->value(), 0);
    }

    // Three windows in turn, each built with another argument: one in range, one too large and one
    // that is not a number. Each Start ends the window before it.
    void theFirstArgumentPresetsBothLights() {
        Start(std::string("20"));
        AddRoom(10, 10);
        QCOMPARE(P().Rooms[0].ItemLight, 20);
        QCOMPARE(P().Rooms[0].RoomLight, 20);
        // The value reaches the sectors too and not just the room's own settings, since the
        // sectors are laid out from them.
        QCOMPARE(P().Rooms[0].RoomSectors[12].FloorLights[LightFront], 20);

        TForm1& clamped = Start(std::string("99"));
        // 99 is cut to the field's maximum of 32.
        QCOMPARE(Child<QSpinBox>(&clamped, "SpinEdit3")->value(), 32);
        QCOMPARE(Child<QSpinBox>(&clamped, "SpinEdit11")->value(), 32);

        TForm1& wrong = Start(std::string("abc"));
        // Text that is not a number leaves the default of 16. The complaint is kept back until
        // ReportStartupMessages, so building the window opens no message.
        QCOMPARE(Child<QSpinBox>(&wrong, "SpinEdit3")->value(), 16);
        ModalScript script;
        script.Then(script.Message());
        wrong.ReportStartupMessages();
        QCOMPARE(script.Messages(),
                 QStringList{QStringLiteral("'abc' is not a valid integer value")});
    }

    void aMissingTileStripIsReportedOnceAndTheRoomEditorStillRuns_data() {
        QTest::addColumn<QString>("strip");
        QTest::newRow("shapes1.bmp") << QStringLiteral("shapes1.bmp");
        QTest::newRow("shapes2.bmp") << QStringLiteral("shapes2.bmp");
    }
    // Runs once for each strip. The loss of a picture file has to cost a message and nothing more,
    // so the second half makes a room and opens the editor on it.
    void aMissingTileStripIsReportedOnceAndTheRoomEditorStillRuns() {
        QFETCH(QString, strip);
        // Replaces the folder from init by one without the named strip. It has to happen before
        // Start, because the window is built on the folder's path.
        folder_ = std::make_unique<ProgramFolder>(QStringList{strip});
        TForm1& w = Start();
        {
            ModalScript script;
            script.Then(script.Message());
            w.ReportStartupMessages();
            // The second call must stay silent. The script has one answer, so a repeated message
            // would turn up in Unexpected.
            w.ReportStartupMessages();
            QVERIFY(script.Finished());
            QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join('|')));
            QCOMPARE(script.Messages().size(), 1);
            const QString message = script.Messages().first();
            // The message has to name both the file and the folder it was looked for in.
            QVERIFY2(message.contains(strip), qPrintable(message));
            QVERIFY2(message.contains(QString::fromLocal8Bit(folder_->Path())),
                     qPrintable(message));
        }
        AddRoom(10, 10);
        ModalScript script; // the editor opens and closes with no message
        QString opened;
        script.Then([&opened](QWidget* editor) {
            opened = editor->objectName();
            // Button3 closes the room editor.
            Child<QPushButton>(editor, "Button3")->click();
        });
        Action("EditRoom1")->trigger();
        QVERIFY(script.Finished());
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join('|')));
        QCOMPARE(opened, QStringLiteral("TForm3"));
    }

    // Takes one project through saving, New, reopening, dragging and the loss of its file. The
    // steps build on each other, each starting from the state the one before left.
    void savesAndReopensThroughTheRecentMenu() {
        {
            std::ofstream config(folder_->File("config.cnf").toStdString(), std::ios::binary);
            config << "/old/one.vdl\r\n/old/two.vdl\r\n";
        }
        TForm1& w = Start();
        {
            ModalScript named;
            // The text is longer than the twenty bytes a room keeps, so it can show what survives
            // the trip through the file.
            named.Then(RoomDialog(10, 10, QStringLiteral("A very long room name indeed")));
            Child<QToolButton>(&w, "SpeedButton1")->click();
            QVERIFY(named.Finished());
        }
        AddRoom(6, 8);
        const QString path = folder_->File(QStringLiteral("level.vdl"));

        // Ctrl+S on a project without a file asks where to save it.
        ModalScript save;
        save.Then(ModalScript::ChooseFile(path));
        Action("Save1")->trigger();
        QVERIFY(save.Finished());
        QVERIFY(QFile::exists(path));
        QCOMPARE(w.windowTitle(), QStringLiteral("Quillan's Vorandel - ") + path);
        // Saving clears the changed mark, and New further down depends on that to ask nothing.
        QVERIFY(!w.ProjectChanged());
        // Two entries at start-up and a new path: three items, the new one first.
        const QList<QAction*> file = Child<QMenu>(&w, "File1")->actions();
        // Eight commands, a separator and three files. The new path pushes the two older ones down
        // by a place each.
        QCOMPARE(file.size(), 12);
        QCOMPARE(file[9]->text(), QStringLiteral("&1 ") + path);
        QCOMPARE(file[10]->text(), QStringLiteral("&2 /old/one.vdl"));
        QCOMPARE(file[11]->text(), QStringLiteral("&3 /old/two.vdl"));
        QFile config(folder_->File(QStringLiteral("config.cnf")));
        QVERIFY(config.open(QIODevice::ReadOnly));
        // The list is written to config.cnf as part of the save, one path per line with \r\n, and
        // not at exit; the window is still open here.
        QCOMPARE(config.readAll(),
                 (path + QStringLiteral("\r\n/old/one.vdl\r\n/old/two.vdl\r\n")).toLocal8Bit());

        // New on a saved project asks nothing.
        ModalScript none;
        Action("New1")->trigger();
        QCOMPARE(P().RoomCount, 0);
        QCOMPARE(w.windowTitle(), QStringLiteral("Quillan's Vorandel "));
        QVERIFY(none.Unexpected().isEmpty());

        // The recent entry opens it again.
        Child<QMenu>(&w, "File1")->actions()[9]->trigger();
        QCOMPARE(P().RoomCount, 2);
        // The current room is stored in the project: room 2 was made last and is current again
        // after loading.
        QCOMPARE(P().CurrentRoom, 2);
        QCOMPARE(ListBox1()->count(), 2);
        QCOMPARE(ListBox1()->currentRow(), 1);
        // Length 6 went to the Z side; the comparison would fail if saving or loading swapped the
        // sides.
        QCOMPARE(P().Rooms[1].Grid.SectorsZ, 6);
        // The list shows the name as stored: its first 20 characters.
        QCOMPARE(ListBox1()->item(0)->text(), QStringLiteral("A very long room nam"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Quillan's Vorandel - ") + path);
        QVERIFY(!w.ProjectChanged());
        QVERIFY(none.Unexpected().isEmpty());

        // The first movement after a load moves nothing, even with the button down.
        SendMouse(Image1(), QEvent::MouseMove, QPoint(400, 400), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(P().Rooms[1].MapX, 0);
        // The same movement repeated now drags the room, so the skipped one was the first after
        // loading and not a position the map refuses.
        SendMouse(Image1(), QEvent::MouseMove, QPoint(400, 400), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(P().Rooms[1].MapX, 400);
        QVERIFY(w.ProjectChanged());

        // A recent entry whose file is gone: the message, and the project stays.
        QVERIFY(QFile::rename(path, path + QStringLiteral(".moved")));
        ModalScript gone;
        gone.Then(gone.Message(QMessageBox::Discard)).Then(gone.Message());
        Child<QMenu>(&w, "File1")->actions()[9]->trigger();
        QVERIFY(gone.Finished());
        QCOMPARE(gone.Messages(), (QStringList{QStringLiteral("Zapisać zmiany?"),
                                               QStringLiteral(" File not Found! ")}));
        // The answer was Discard, yet both rooms remain: the old project may be given up only once
        // the new file has been read.
        QCOMPARE(P().RoomCount, 2);
        QCOMPARE(Child<QProgressBar>(&w, "ProgressBar1")->value(), 0);
    }

    // Goes through each answer to the save question for New, and through closing as well, on one
    // window. Each part leaves the project in the state that the next one needs.
    void aChangedProjectIsNotDroppedWithoutAsking() {
        TForm1& w = Start();
        AddRoom(10, 10);
        QVERIFY(w.ProjectChanged());

        // Cancel keeps everything.
        ModalScript cancel;
        cancel.Then(cancel.Message(QMessageBox::Cancel));
        Action("New1")->trigger();
        QVERIFY(cancel.Finished());
        QCOMPARE(cancel.Messages(), QStringList{QStringLiteral("Zapisać zmiany?")});
        QCOMPARE(P().RoomCount, 1);

        // Closing the window asks too; Cancel keeps it open.
        w.show();
        ModalScript closing;
        closing.Then(closing.Message(QMessageBox::Cancel));
        Action("Exit1")->trigger();
        QVERIFY(closing.Finished());
        QVERIFY(w.isVisible());

        // Save: the save dialog, then the project is written and New goes on.
        const QString path = folder_->File(QStringLiteral("kept.vdl"));
        ModalScript save;
        save.Then(save.Message(QMessageBox::Save)).Then(ModalScript::ChooseFile(path));
        Action("New1")->trigger();
        QVERIFY(save.Finished());
        QVERIFY(QFile::exists(path));
        // New continues after a successful save; the question is a stop on the way and not a
        // replacement for the command.
        QCOMPARE(P().RoomCount, 0);

        // Save, but the save dialog cancelled: nothing is dropped.
        AddRoom(10, 10);
        ModalScript saveCancelled;
        // Cancelling the second window has to count as cancelling the whole command. Taking "Save"
        // alone as permission to go on would lose the room.
        saveCancelled.Then(saveCancelled.Message(QMessageBox::Save)).Then(ModalScript::Reject());
        Action("New1")->trigger();
        QVERIFY(saveCancelled.Finished());
        QCOMPARE(P().RoomCount, 1);

        // Discard drops it; the emptied project then closes without a question.
        ModalScript discard;
        discard.Then(discard.Message(QMessageBox::Discard));
        Action("New1")->trigger();
        QVERIFY(discard.Finished());
        QCOMPARE(P().RoomCount, 0);
        // Set up before the exit, so a question at this point would be caught. The window is
        // closed but not destroyed, which is why it can still be asked whether it is visible.
        ModalScript quiet;
        Action("Exit1")->trigger();
        QVERIFY(!w.isVisible());
        QVERIFY(quiet.Unexpected().isEmpty());
    }

    void openRefusesAForeignFileAndKeepsTheProject() {
        TForm1& w = Start();
        AddRoom(10, 10);
        const QString foreign = folder_->File(QStringLiteral("foreign.vdl"));
        {
            QFile file(foreign);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Begins with the letter x where a project has the length byte 16 and its magic text.
            file.write(QByteArray(900, 'x'));
        }
        ModalScript open;
        // The question about unsaved changes comes before the choice of a file. Discard is
        // therefore answered while it is still unknown whether a new project can be loaded.
        open.Then(open.Message(QMessageBox::Discard))
            .Then(ModalScript::ChooseFile(foreign))
            .Then(open.Message());
        Action("Open1")->trigger();
        QVERIFY(open.Finished());
        QCOMPARE(open.Messages().last(), QStringLiteral("Error Opening the file!"));
        QCOMPARE(P().RoomCount, 1);
        // The path must not be taken from the refused file, or the next save would write the old
        // project over it.
        QVERIFY(w.State().ProjectPath.empty());
        QVERIFY(w.ProjectChanged()); // still unsaved work
    }

    void errorsEndTheCommandWithAMessage() {
        TForm1& w = Start();
        AddRoom(10, 10);
        const QString path = folder_->File(QStringLiteral("missing-folder/level.vdl"));
        ModalScript script;
        script.Then(script.Message());
        // A path set by hand lets Save go straight to writing, with no save dialog. The folder in
        // it does not exist, so opening the file fails.
        w.State().ProjectPath = path.toLocal8Bit().toStdString();
        Action("Save1")->trigger();
        QVERIFY(script.Finished());
        QCOMPARE(script.Messages().size(), 1);
        QVERIFY(!script.Messages().first().isEmpty());
        // A failed save must leave the project marked as changed, and the progress bar has to
        // return to 0 although the work was broken off.
        QVERIFY(w.ProjectChanged());
        QCOMPARE(Child<QProgressBar>(&w, "ProgressBar1")->value(), 0);
    }

    void everyDialogCanBeCancelled() {
        TForm1& w = Start();
        ModalScript script;
        // The order of the answers is the order of the commands below. A command that opened no
        // window would leave a step over, and one that opened two would use up its neighbour's.
        script
            .Then(ModalScript::Reject())  // new room
            .Then(ModalScript::Reject())  // open
            .Then(ModalScript::Reject())  // save
            .Then(ModalScript::Reject())  // save as
            .Then(ModalScript::Reject())  // build files
            .Then(ModalScript::Accept()); // about box, closed with Ok
        Child<QToolButton>(&w, "SpeedButton1")->click();
        QCOMPARE(P().RoomCount, 0);
        QVERIFY(ListBox1()->count() == 0);
        Action("Open1")->trigger();
        // The project has no file yet, so Save opens the save dialog just as Save as does.
        Action("Save1")->trigger();
        Action("Saveas1")->trigger();
        Action("MakePHD1")->trigger();
        Action("Abaout1")->trigger();
        QVERIFY(script.Finished());
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join('|')));
        QVERIFY(w.State().ProjectPath.empty());
        QCOMPARE(w.windowTitle(), QStringLiteral("Quillan's Vorandel v.PL"));
        // No file was opened or saved, so no recent list was written.
        QVERIFY(!QFile::exists(folder_->File(QStringLiteral("config.cnf"))));
    }

    // Drives the build dialog alone, without running a build. ShowBuildFilesDialog blocks until
    // the dialog closes and returns true when it was accepted.
    void theBuildDialogNeedsAnOutputName() {
        TForm1& w = Start();
        QDialog* form5 = Child<QDialog>(&w, "TForm5");
        auto* output = Child<QLineEdit>(form5, "Edit4");
        auto* build = Child<QPushButton>(form5, "Button3");
        bool stillOpen = false;
        ModalScript script;
        // Two steps for one dialog: the first is refused because the name is blank, so the dialog
        // is still there for the second. The flag records this from inside, as nothing can be
        // checked while the call blocks.
        script
            .Then([&](QWidget* d) {
                output->setText(QStringLiteral("   "));
                build->click();
                stillOpen = d->isVisible();
            })
            .Then([&](QWidget*) {
                output->setText(QStringLiteral("out.tr2"));
                build->click();
            });
        QCOMPARE(w.ShowBuildFilesDialog(), true);
        QVERIFY(script.Finished());
        QVERIFY(stillOpen);
        // The number given to BuildFilesText is that of the edit field: 3 is the base level, 4 the
        // output and 5 the items file.
        QCOMPARE(w.BuildFilesText(4), std::string("out.tr2"));

        // A text the project file's code page cannot hold is refused with a
        // message, and the dialog stays open to mend it.
        {
            ModalScript refused;
            refused
                .Then([&](QWidget*) {
                    Child<QLineEdit>(form5, "Edit2")->setText(QStringLiteral("Komentarz ☺"));
                    // Clicked once this step is over, for the message to be answered.
                    QMetaObject::invokeMethod(build, "click", Qt::QueuedConnection);
                })
                .Then(refused.Message())
                .Then([&](QWidget* d) {
                    // The step after the message has to meet the same dialog object again, still
                    // open with its text ready to be mended.
                    QCOMPARE(d, static_cast<QWidget*>(form5));
                    Child<QLineEdit>(form5, "Edit2")->setText(QStringLiteral("Komentarz żółw"));
                    build->click();
                });
            QCOMPARE(w.ShowBuildFilesDialog(), true);
            QVERIFY(refused.Finished());
            QVERIFY(refused.Messages().first().contains(QStringLiteral("☺")));
        }

        // Enter in a text field is the build button, never a "Szukaj".
        {
            QObject guard; // cancels the stray-window timers at the end
            QStringList opened;
            // Queued before each key press, because a file dialog opened by mistake would block
            // inside that press. The timer still fires in the blocked dialog's own event loop,
            // notes its name and closes it; with no such dialog it does nothing.
            auto closeStray = [&] {
                QTimer::singleShot(100, &guard, [&] {
                    QWidget* modal = QApplication::activeModalWidget();
                    if (modal && modal != form5) {
                        opened << modal->objectName();
                        qobject_cast<QDialog*>(modal)->reject();
                    }
                });
            };
            bool openAfterBlankEnter = false;
            ModalScript enter;
            enter.Then([&](QWidget* d) {
                // With the output name blank, Enter presses the build button, which refuses. The
                // dialog staying open shows the same rule as a click.
                output->clear();
                closeStray();
                QTest::keyClick(Child<QLineEdit>(d, "Edit1"), Qt::Key_Return);
                openAfterBlankEnter = d->isVisible();
                output->setText(QStringLiteral("out.tr2"));
                closeStray();
                QTest::keyClick(output, Qt::Key_Return);
            });
            QCOMPARE(w.ShowBuildFilesDialog(), true);
            QVERIFY2(opened.isEmpty(), qPrintable(opened.join('|')));
            QVERIFY(openAfterBlankEnter);
        }

        // A cancelled browse keeps the row's text.
        w.SetBuildFilesText(3, "base.phd");
        ModalScript browse;
        browse.Then(ModalScript::Reject());
        // The browse button works although the build dialog is not shown, so its row can be
        // checked without another script around it.
        Child<QPushButton>(form5, "Button1")->click();
        QVERIFY(browse.Finished());
        QCOMPARE(w.BuildFilesText(3), std::string("base.phd"));
        // A confirmed one takes the path.
        const QString items = folder_->File(QStringLiteral("set.itm"));
        // Creates an empty file so that the chosen path exists. The temporary object closes it at
        // the end of the statement.
        QFile(items).open(QIODevice::WriteOnly);
        ModalScript chosen;
        chosen.Then(ModalScript::ChooseFile(items));
        Child<QPushButton>(form5, "Button5")->click();
        QVERIFY(chosen.Finished());
        QCOMPARE(QString::fromLocal8Bit(w.BuildFilesText(5)), items);

        // The navigation choice is the dialog's check box, off until chosen.
        auto* navigation = Child<QCheckBox>(form5, "NavigationCheckBox");
        QCOMPARE(navigation->text(), QStringLiteral("Nawigacja przeciwników"));
        QVERIFY(!w.BuildNavigationChecked());
        navigation->click();
        QVERIFY(w.BuildNavigationChecked());
        // The setter is tried in the opposite direction to the click, so both ways between the box
        // and the window's value are covered.
        w.SetBuildNavigationChecked(false);
        QVERIFY(!navigation->isChecked());

        // New keeps the texts.
        Action("New1")->trigger();
        QCOMPARE(w.BuildFilesText(3), std::string("base.phd"));
        QCOMPARE(w.BuildFilesText(4), std::string("out.tr2"));
    }

    // Runs a whole build on a base level written for the test: the project is saved first, then
    // F10 opens the dialog and the build follows inside the same key press.
    void aBuildWritesTheLevelAndSavesTheProject() {
        TForm1& w = Start();
        AddRoom(10, 10);
        const QString base = folder_->File(QStringLiteral("base.phd"));
        const QString output = folder_->File(QStringLiteral("built.phd"));
        {
            // A TR1 level that loads, with object textures for every
            // texture the room's faces use.
            FixtureLevel level = MakeValidFixtureLevel(LevelVersionTr1);
            // Extends the table to 512 * 20 = 10240 elements, the new ones zero; a base with too
            // few textures would not cover the numbers in the room's faces.
            level.ObjectTextures.resize(512 * 20, 0);
            const std::vector<uint8_t> bytes = LevelFileBytes(level);
            // The stream is a temporary, closed at the end of the statement, so the level is
            // complete on disk before the build reads it.
            std::ofstream(base.toStdString(), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
        const QString project = folder_->File(QStringLiteral("built.vdl"));
        {
            ModalScript save;
            save.Then(ModalScript::ChooseFile(project));
            Action("Save1")->trigger();
            QVERIFY(save.Finished());
        }
        // Only the player stands in the project: there is no items file to write.
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Zapisano projekt: ") + project);
        QList<int> progress;
        // Connected after the project was saved, so the values collected come from the build and
        // not from that save.
        connect(Child<QProgressBar>(&w, "ProgressBar1"), &QProgressBar::valueChanged, this,
                [&](int value) { progress << value; });
        ModalScript script;
        // Queued before F10, because the key press does not return until the dialog is closed and
        // the build is done.
        script.Then([&](QWidget* d) {
            Child<QLineEdit>(d, "Edit1")->setText(QStringLiteral("Demo"));
            Child<QLineEdit>(d, "Edit3")->setText(base);
            Child<QLineEdit>(d, "Edit4")->setText(output);
            Child<QPushButton>(d, "Button3")->click();
        });
        w.show();
        // F10 is a window shortcut: it reaches the action only once the
        // closed save dialog has handed the activation back.
        QVERIFY(WaitUntilActive(&w));
        QTest::keyClick(&w, Qt::Key_F10);
        QVERIFY(script.Finished());
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join('|')));
        QVERIFY(QFile::exists(output));
        // The bar first moves to 10, reaches 100 and ends at 0. Checking both 100 and the last
        // value tells a finished build from one that merely reset the bar.
        QCOMPARE(progress.first(), 10);
        QCOMPARE(progress.last(), 0);
        QVERIFY(progress.contains(100));
        // The texts went into the project, and the build saved it.
        QCOMPARE(ToStdString(P().Description), std::string("Demo"));
        // Taking over the texts changes the project, so it would be marked as changed here if the
        // build had not saved it.
        QVERIFY(!w.ProjectChanged());
        // The status line names the level written.
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Poziom zapisany: ") + output +
                                                      QStringLiteral("; zapisano też projekt: ") +
                                                      project);
    }

    // The star in the title means that the project differs from its file, and the test follows it
    // through undo and redo as well as through edits.
    void undoAndRedoFollowTheTitleAndTheMenu() {
        TForm1& w = Start();
        QAction* undo = Action("Undo1");
        QAction* redo = Action("Redo1");
        QCOMPARE(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(redo->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
        QVERIFY(Child<QMenu>(&w, "Edit1")->actions().contains(undo));
        QVERIFY(!undo->isEnabled());
        AddRoom(10, 10);
        // An unsaved project has no path to show, so the star follows the start-up title.
        QCOMPARE(w.windowTitle(), QStringLiteral("Quillan's Vorandel v.PL*"));
        QVERIFY(undo->isEnabled());

        // A drag is one step, however many moves it takes.
        SendMouse(Image1(), QEvent::MouseButtonPress, QPoint(5, 865), Qt::LeftButton,
                  Qt::LeftButton);
        SendMouse(Image1(), QEvent::MouseMove, QPoint(200, 500), Qt::NoButton, Qt::LeftButton);
        SendMouse(Image1(), QEvent::MouseMove, QPoint(300, 400), Qt::NoButton, Qt::LeftButton);
        // It stops at the map's edges.
        SendMouse(Image1(), QEvent::MouseMove, QPoint(955, 955), Qt::NoButton, Qt::LeftButton);
        // 955 would snap to 950, but a picture 102 pixels wide then runs past 962. The corner is
        // held at 962 - 102 = 860 on both axes.
        QCOMPARE(P().Rooms[0].MapX, 860);
        QCOMPARE(P().Rooms[0].MapZ, 860);

        const QString path = folder_->File(QStringLiteral("undo.vdl"));
        {
            ModalScript save;
            save.Then(ModalScript::ChooseFile(path));
            Action("Saveas1")->trigger();
            QVERIFY(save.Finished());
        }
        QCOMPARE(w.windowTitle(), QStringLiteral("Quillan's Vorandel - ") + path);

        // Ctrl+Z undoes the drag: the project differs from the saved one.
        w.show();
        QVERIFY(WaitUntilActive(&w));
        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
        // One undo goes back over all three movements to the place before the press, and not to
        // the second-last position.
        QCOMPARE(P().Rooms[0].MapX, 0);
        QCOMPARE(P().Rooms[0].MapZ, 860);
        QCOMPARE(w.windowTitle(), QStringLiteral("Quillan's Vorandel - ") + path + QLatin1Char('*'));
        undo->trigger(); // the new room
        QCOMPARE(P().RoomCount, 0);
        QCOMPARE(ListBox1()->count(), 0);
        // Adding the room was the first step, so nothing is left to take back.
        QVERIFY(!undo->isEnabled());
        redo->trigger();
        QCOMPARE(P().RoomCount, 1);
        QCOMPARE(ListBox1()->count(), 1);
        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(P().Rooms[0].MapX, 860);
        // Redo returns to exactly the state that was saved, so the star goes away again. A flag
        // set by every change would have kept it.
        QCOMPARE(w.windowTitle(), QStringLiteral("Quillan's Vorandel - ") + path);
        QVERIFY(!w.ProjectChanged());

        // An undone step shows the project again with its current room.
        AddRoom(5, 5);
        AddRoom(5, 5);
        ListBox1()->setCurrentRow(1);
        QCOMPARE(P().CurrentRoom, 2);
        // Remembered instead of written as a number, since this test does not depend on where the
        // map puts the third and second rooms.
        const int x = P().Rooms[1].MapX;
        SendMouse(Image1(), QEvent::MouseButtonPress, QPoint(400, 100), Qt::LeftButton,
                  Qt::LeftButton);
        SendMouse(Image1(), QEvent::MouseMove, QPoint(400, 100), Qt::NoButton, Qt::LeftButton);
        undo->trigger();
        QCOMPARE(P().Rooms[1].MapX, x);
        // The last room made was room 3, but room 2 was current during the drag; undo has to bring
        // back that selection along with the position.
        QCOMPARE(P().CurrentRoom, 2);
        QCOMPARE(ListBox1()->currentRow(), 1);
        QCOMPARE(ListBox1()->count(), 3);

        // Deleting and undoing brings the room back whole, and its name.
        const QString name = ListBox1()->item(2)->text();
        {
            ModalScript remove;
            remove.Then(remove.Message(QMessageBox::Yes));
            Child<QPushButton>(&w, "Button1")->click();
            QVERIFY(remove.Finished());
        }
        QCOMPARE(P().RoomCount, 2);
        undo->trigger();
        QCOMPARE(P().RoomCount, 3);
        QCOMPARE(ListBox1()->item(2)->text(), name);
        // The picture has to come back with the room's data: 5 * 10 + 2 = 52 pixels wide.
        QCOMPARE(P().Rooms[2].Thumbnail.Width, 52u);

        // New starts a new history.
        ModalScript discard;
        discard.Then(discard.Message(QMessageBox::Discard));
        Action("New1")->trigger();
        QVERIFY(discard.Finished());
        // Undoing across New would bring rooms of the old project into the new one, so both
        // directions are closed.
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());
    }

    // The base level named here does not exist, so the build ends early. One message has to name
    // that file, the bar has to be back at 0, and no output may be left behind.
    void theBuildReportsEveryMessageAndItsProgress() {
        TForm1& w = Start();
        AddRoom(10, 10);
        ModalScript script;
        script
            .Then([&](QWidget* d) {
                // Only the path is set and no file is made for it.
                Child<QLineEdit>(d, "Edit3")->setText(folder_->File(QStringLiteral("none.phd")));
                Child<QLineEdit>(d, "Edit4")->setText(folder_->File(QStringLiteral("out.phd")));
                Child<QPushButton>(d, "Button3")->click();
            })
            .Then(script.Message());
        Action("MakePHD1")->trigger();
        QVERIFY(script.Finished());
        QCOMPARE(script.Messages().size(), 1);
        QVERIFY2(script.Messages().first().contains(QStringLiteral("none.phd")),
                 qPrintable(script.Messages().first()));
        QCOMPARE(Child<QProgressBar>(&w, "ProgressBar1")->value(), 0);
        QVERIFY(!QFile::exists(folder_->File(QStringLiteral("out.phd"))));
    }
};

// Supplies a main function that creates the application object the widgets need and runs the
// slots. The generated file is included afterwards because a class with Q_OBJECT that is declared
// in a source file needs its meta-object code in the same unit.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
