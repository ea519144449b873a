// The room editor's frame: its controls, what opening and reactivating the
// window shows, the caption with the coordinates under the mouse, and closing.

#include "room_editor_fixture.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

// Each slot builds a fixture of its own, so neither the project nor the window's state passes
// between tests. What is checked before Open() is the state the constructor leaves; showing the
// window then loads the limits and panels from the current room.
class RoomEditorFrame : public QObject {
    Q_OBJECT
  private slots:
    void controlsHaveTheirLimitsDefaultsAndHints();
    void captionsOfTabsButtonsAndGroups();
    void opensOnTheBackFrontTabWithTheRoomsPortalList();
    void sliceLimitsFollowTheRoomSize();
    void activationLoadsThePanelsFromTheRoomDefaults();
    void closingAMessageReactivatesTheWindow();
    void captionShowsTheRoomAndTheCoordinatesUnderTheMouse();
    void captionOfAFullLengthName();
    void scrollsTheTopViewToItsSouthEndAndTheSectionsToGround();
    void opensMaximisedEveryTime();
    void bothOkButtonsCloseAndTheStateSurvivesReopening();
    void escapeLeavesTheWindowOpenAndItsCloseCommandCloses();
    void aRoomWithoutSectorsOpensAndIgnoresClicks();
    void missingTileStripsAreReportedAtCreation();
    void viewPicturesHaveTheRoomsSize();
};

// The window is deliberately not opened here: activation replaces several of these values. The
// texture fields, for one, show 1 now and the room's defaults afterwards, and the slice fields'
// maximum of 32 becomes the room's size.
void RoomEditorFrame::controlsHaveTheirLimitsDefaultsAndHints() {
    RoomEditorFixture f;
    struct Spin {
        int number, minimum, maximum, value;
    };
    // The first number is the suffix of the object name: 51 stands for SpinEdit51.
    const Spin spins[] = {
        {51, 1, 254, 1}, {49, 1, 32, 1},  {50, 1, 32, 1},  {1, 1, 32, 1},   {46, 1, 32, 1},
        {2, 1, 32, 1},   {45, 1, 32, 1},  {53, 0, 254, 0}, {52, 0, 254, 0}, {23, 0, 254, 0},
        {24, 0, 254, 0}, {47, 0, 254, 0}, {48, 0, 254, 0},
    };
    for (const Spin& s : spins) {
        QSpinBox* spin = f.spin(s.number);
        QCOMPARE(spin->minimum(), s.minimum);
        QCOMPARE(spin->maximum(), s.maximum);
        QCOMPARE(spin->value(), s.value);
    }
    // The two texture and light panels: textures 0..9999 showing 1, lights 0..32 showing 16.
    for (int number : {3, 4, 5, 6, 7, 13, 14, 15, 16, 17, 25, 26, 27, 28, 29, 35, 36, 37, 38, 39}) {
        QCOMPARE(f.spin(number)->maximum(), 9999);
        QCOMPARE(f.spin(number)->value(), 1);
    }
    for (int number = 8; number <= 12; ++number)
        QCOMPARE(f.spin(number)->value(), 16);
    for (int number : {18, 19, 20, 21, 22, 30, 31, 32, 33, 34, 40, 41, 42, 43, 44}) {
        QCOMPARE(f.spin(number)->maximum(), 32);
        QCOMPARE(f.spin(number)->value(), 16);
    }

    struct Hint {
        const char* name;
        const char* text;
    };
    // These texts are shared because the link fields and the row counts exist once for each
    // section view.
    const char* const above = "Sektor jest niezgodny z numerem pomieszczenia powyżej";
    const char* const side = "Sektor jest niezgodny z numerem pomieszczenia z boku";
    const char* const below = "Sektor jest niezgodny z numerem pomieszczenia poniżej";
    const char* const run = "Zaznacz ile rzędów chcesz edytować w tym samym czasie";
    const Hint hints[] = {
        {"PageControl1", "Kliknij do edycji podłogi i sufitu"},
        {"Image1", "Wciśnij Shift i kliknij w miejscu gdzie ma być portal"},
        {"Image3", "Kliknij dla wybrania wysokości podłogi/sufitu"},
        {"ListBox1", "Zaznacz portal"},
        {"SpinEdit1", "Zaznacz kolumnę do edycji"},
        {"SpinEdit46", "Zaznacz rząd do edycji"},
        {"SpinEdit2", run},
        {"SpinEdit45", run},
        {"SpinEdit53", above},
        {"SpinEdit52", side},
        {"SpinEdit23", below},
        {"SpinEdit24", above},
        {"SpinEdit47", side},
        {"SpinEdit48", below},
        {"SpinEdit51", "Widok z portalu do pomieszczenia nr."},
        {"SpinEdit49", "Szerokość portalu"},
        {"SpinEdit50", "Długość/Wysokość portalu"},
        {"RadioButton1", "Widok z portalu przy północnej ścianie"},
        {"RadioButton2", "Widok z portalu przy południowej ścianie"},
        {"RadioButton3", "Widok z portalu przy zachodniej ścianie"},
        {"RadioButton4", "Widok z portalu przy wschodniej ścianie"},
        {"RadioButton5", "Widok z portalu na suficie"},
        {"RadioButton6", "Widok z portalu na podłodze"},
        {"Button1", "Dodaj nowy portal z aktualnymi wartościami"},
        {"Button5", "Zamień właściwości portalu na aktualne wartości"},
        {"Button4", "Usuń ostatni portal z listy"},
        {"SpeedButton1", "Kształt podłogi/sufitu"},
        {"SpeedButton11", "Kształt podłogi/sufitu"},
    };
    // find() without a type looks for a plain QWidget, so one loop serves tabs, pictures, lists,
    // fields and buttons alike.
    for (const Hint& h : hints)
        QCOMPARE(f.find(h.name)->toolTip(), QString::fromUtf8(h.text));
    // The panel's frame carries its hint for every field in it.
    for (int number : {3, 44}) {
        // The hint is not on the field itself: the walk goes up to the nearest ancestor with a
        // tooltip and ends at null if there is none. Fields 3 and 44 are a texture and a light
        // field from different panels.
        QWidget* w = f.spin(number);
        while (w != nullptr && w->toolTip().isEmpty())
            w = w->parentWidget();
        QVERIFY(w != nullptr);
        QCOMPARE(w->toolTip(), QStringLiteral("Wartości materiałów i świateł dla podłóg i sufitu"));
    }

    struct Track {
        const char* name;
        Qt::Orientation orientation;
        int maximum;
    };
    const Track tracks[] = {{"TrackBar1", Qt::Vertical, 50},
                            {"TrackBar2", Qt::Horizontal, 70},
                            {"TrackBar3", Qt::Vertical, 50},
                            {"TrackBar4", Qt::Horizontal, 70}};
    for (const Track& t : tracks) {
        auto* slider = f.find<QSlider>(t.name);
        QCOMPARE(slider->orientation(), t.orientation);
        QCOMPARE(slider->minimum(), 0);
        QCOMPARE(slider->maximum(), t.maximum);
    }
    QCOMPARE(f.find("TrackBar3")->toolTip(),
             QStringLiteral("Używaj do zaznaczania konkretnego kwadratu"));
    QCOMPARE(f.find("TrackBar1")->toolTip(),
             QStringLiteral("Używaj do zaznaczania kąkretnego kwadratu"));

    // One shape group per view, exactly one button down: shape 1.
    QVERIFY(f.find<QToolButton>("SpeedButton2")->isChecked());
    // Two buttons are down at once because each section view has its own group; buttons 3 to 20
    // are all the others, and they have to be up.
    QVERIFY(f.find<QToolButton>("SpeedButton1")->isChecked());
    for (int number = 3; number <= 20; ++number)
        QVERIFY(!f.find<QToolButton>(QStringLiteral("SpeedButton%1").arg(number).toLatin1())
                     ->isChecked());
    QVERIFY(f.find<QRadioButton>("RadioButton1")->isChecked());
    // The form answers these before it has ever been shown, so the selection is set up by its
    // constructor.
    QCOMPARE(f.form->SelectedPortalSide(), 1);
    QCOMPARE(f.form->SelectedShape(SectionView::LeftRight), 1);
    QCOMPARE(f.form->SelectedShape(SectionView::BackFront), 1);
}

void RoomEditorFrame::captionsOfTabsButtonsAndGroups() {
    RoomEditorFixture f;
    auto* pages = f.find<QTabWidget>("PageControl1");
    QCOMPARE(pages->tabText(0), QStringLiteral("Widok góra/dół"));
    QCOMPARE(pages->tabText(1), QStringLiteral("Widok tył/przód"));
    QCOMPARE(pages->tabText(2), QStringLiteral("Widok lewy/prawy"));
    QCOMPARE(pages->widget(0)->objectName(), QStringLiteral("TabSheet1"));
    QCOMPARE(pages->widget(2)->objectName(), QStringLiteral("TabSheet3"));
    // The numbers cross: Image3 belongs to the second tab and Image2 to the third. The tests that
    // click or move over a view rely on it through the fixture's show().
    QVERIFY(pages->widget(1)->isAncestorOf(f.find("Image3")));
    QVERIFY(pages->widget(2)->isAncestorOf(f.find("Image2")));
    QCOMPARE(f.find<QPushButton>("Button1")->text(), QStringLiteral("Dodaj widok"));
    QCOMPARE(f.find<QPushButton>("Button5")->text(), QStringLiteral("Zamień"));
    QCOMPARE(f.find<QPushButton>("Button4")->text(), QStringLiteral("Usuń widok"));
    QCOMPARE(f.find<QPushButton>("Button2")->text(), QStringLiteral("Ok."));
    QCOMPARE(f.find<QPushButton>("Button3")->text(), QStringLiteral("Ok."));
    const char* radios[] = {"Przód", "Tył", "Lewa", "Prawa", "Góra", "Dół"};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(
            f.find<QRadioButton>(QStringLiteral("RadioButton%1").arg(i + 1).toLatin1())->text(),
            QString::fromUtf8(radios[i]));
    // The labels are looked up by their text, not by object name, so this tells that each caption
    // is present but not where it stands or how often. The group titles below are checked the same
    // way.
    QStringList labels;
    for (QLabel* label : f.form->findChildren<QLabel*>())
        labels << label->text();
    for (const char* text :
         {"Północ",       "Południe", "Zachód",  "Wschód", "Góra",  "Dół",          "Room#",
          "Szer.",        "Dł./Wys.", "Kolumna", "Rząd",   "Zazn.", "Pom. powyżej", "Pom. z boku",
          "Pom. poniżej", "Textura",  "Światło", "Przód",  "Tył",   "Lewa",         "Prawa"})
        QVERIFY2(labels.contains(QString::fromUtf8(text)), text);
    QStringList groups;
    for (QGroupBox* group : f.form->findChildren<QGroupBox*>())
        groups << group->title();
    for (const char* title : {"Widok portali", "Podłoga/Sufit", "Podłoga", "Sufit"})
        QVERIFY2(groups.contains(QString::fromUtf8(title)), title);
}

void RoomEditorFrame::opensOnTheBackFrontTabWithTheRoomsPortalList() {
    RoomEditorFixture f;
    // Only the count is set, not the portals: the list's entries are numbered from 1 up to it. It
    // is set before Open() because opening is what fills the list.
    f.room().PortalCount = 3;
    QVERIFY(f.Open());
    QCOMPARE(f.find<QTabWidget>("PageControl1")->currentIndex(), 1);
    auto* list = f.find<QListWidget>("ListBox1");
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Door #1"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("Door #2"));
    QCOMPARE(list->item(2)->text(), QStringLiteral("Door #3"));
    // Opening selects no portal, even though the list has entries.
    QCOMPARE(list->currentRow(), -1);
    QVERIFY(list->selectedItems().isEmpty());
}

void RoomEditorFrame::sliceLimitsFollowTheRoomSize() {
    RoomEditorFixture f(5, 20); // SectorsX 5, SectorsZ 20
    // Set while the limit is still the constructor's 32. As 7 lies within the room's 20 rows,
    // opening must keep it and not go back to 1.
    f.set(46, 7);
    QVERIFY(f.Open());
    QCOMPARE(f.spin(1)->maximum(), 5);
    QCOMPARE(f.spin(46)->maximum(), 20);
    QCOMPARE(f.spin(1)->value(), 1);
    QCOMPARE(f.spin(46)->value(), 7);

    // A slice beyond a smaller room's size is brought into it, so no edit
    // reads a column the room does not have.
    f.set(46, 18);
    // The limits are taken from the room when the window is activated, so the room is changed
    // while it is hidden and the window then opened again.
    f.form->hide();
    // This goes before FillRoom because room() returns whichever room is current.
    f.project->CurrentRoom = 2;
    FillRoom(f.room(), 12, 4, "small");
    QVERIFY(f.Open());
    // One limit grows from 5 to 12 while the other shrinks from 20 to 4, and the 18 set above
    // comes down to 4, the last row of the small room.
    QCOMPARE(f.spin(1)->maximum(), 12);
    QCOMPARE(f.spin(46)->maximum(), 4);
    QCOMPARE(f.spin(46)->value(), 4);
}

void RoomEditorFrame::activationLoadsThePanelsFromTheRoomDefaults() {
    RoomEditorFixture f;
    // A field shows the stored texture plus one, so that 0 can stand for no texture: 41 appears as
    // 42 and -1 as 0. Entries 0..4 belong to the floor and 5..9 to the ceiling, which is why the
    // ceiling's first row, stored as 15, appears as 16.
    f.room().DefaultTextures[4] = 41; // floor top
    f.room().DefaultTextures[9] = -1; // ceiling bottom: no texture
    f.room().RoomLight = 7;
    QVERIFY(f.Open());
    // Rows front, back, left, right, top of each block.
    const int leftRightFloor[] = {3, 4, 5, 6, 7};
    const int backFrontCeiling[] = {35, 36, 37, 38, 39};
    for (int row = 0; row < 5; ++row) {
        QCOMPARE(f.spin(leftRightFloor[row])->value(), row == 4 ? 42 : 11 + row);
        QCOMPARE(f.spin(backFrontCeiling[row])->value(), row == 4 ? 0 : 16 + row);
    }
    // The first and the last light field of each of the four blocks. A light is shown as it is
    // stored, without the one added to textures.
    for (int number : {8, 12, 18, 22, 30, 34, 40, 44})
        QCOMPARE(f.spin(number)->value(), 7);
}

void RoomEditorFrame::closingAMessageReactivatesTheWindow() {
    RoomEditorFixture f;
    QVERIFY(f.Open());
    // Any value other than the room's default of 11 would do; it shows later whether the panel was
    // loaded again.
    f.set(3, 99); // left/right floor texture "Przód"
    f.set(52, 2); // side link: link mode 2
    QCOMPARE(f.form->LinkMode(SectionView::LeftRight), 2);
    // The link fields exclude one another: filling one empties the other, so the 2 in the side
    // field is gone before the click.
    f.set(53, 1); // above = the current room: invalid; clears the side field
    QCOMPARE(f.spin(52)->value(), 0);
    const LevelSector before = f.sector(5, 5);

    // The room number is judged only at the click: entering 1 above was accepted, and the edit is
    // then refused because a room cannot link to itself.
    f.click("Image2", 80, 600);
    QCOMPARE(f.ui.Messages, std::vector<std::string>{"Invalid Room above number!"});
    // The services only record the message and show no box, yet the panels have to be loaded as
    // they are when the window becomes active again. The reload covers the texture fields and the
    // link mode, but not the numbers typed into the link fields.
    QCOMPARE(f.spin(3)->value(), 11); // back to the room's default
    QCOMPARE(f.spin(53)->value(), 1); // the link fields keep their values
    QCOMPARE(f.form->LinkMode(SectionView::LeftRight), 1);
    QCOMPARE(std::memcmp(&before, &f.sector(5, 5), sizeof before), 0);
}

void RoomEditorFrame::captionShowsTheRoomAndTheCoordinatesUnderTheMouse() {
    RoomEditorFixture f;
    QVERIFY(f.Open());
    // The caption ends in two spaces, and the coordinates are put after them.
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Editing Room #1  "));

    // Top view 202 x 202: x = px div 20 + 1, z = (202 - py) div 20 + 1.
    f.move("Image1", 45, 150);
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Editing Room #1  X:3 Z:3"));
    // Back/front view 162 x 1026 near its left edge, lowest rows.
    f.move("Image3", 2, 1025);
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Editing Room #1  X:1 Y:3"));
    f.move("Image3", 100, 1011);
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Editing Room #1  X:7 Y:3"));
    f.move("Image3", 100, 1010);
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Editing Room #1  X:7 Y:7"));
    // The three topmost pixel rows give 259.
    for (int py : {0, 1, 2}) {
        f.move("Image3", 100, py);
        QCOMPARE(f.form->windowTitle(), QStringLiteral("Editing Room #1  X:7 Y:259"));
    }
    f.move("Image3", 100, 3);
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Editing Room #1  X:7 Y:255"));
    // Left/right view near its right edge: z = (162 - px) div 16 + 1.
    f.move("Image2", 160, 600);
    QVERIFY(f.form->windowTitle().startsWith(QStringLiteral("Editing Room #1  Z:1 Y:")));
    // This view runs from right to left: (162 - 160) div 16 + 1 = 1, while (162 - 3) div 16 + 1 =
    // 10. The height is left open because only Z is of interest here.
    f.move("Image2", 3, 600);
    QVERIFY(f.form->windowTitle().startsWith(QStringLiteral("Editing Room #1  Z:10 Y:")));

    // A tab change puts the plain caption back.
    f.find<QTabWidget>("PageControl1")->setCurrentIndex(0);
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Editing Room #1  "));
}

void RoomEditorFrame::captionOfAFullLengthName() {
    RoomEditorFixture f;
    SetShortString(f.room().Name, "ABCDEFGHIJKLMNOPQRST");
    QVERIFY(f.Open());
    // 8 characters for "Editing " with its space, 20 for the name and 2 closing spaces make 30, so
    // nothing of the name is cut off.
    QCOMPARE(f.form->windowTitle().size(), 30);
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Editing ABCDEFGHIJKLMNOPQRST  "));
}

void RoomEditorFrame::scrollsTheTopViewToItsSouthEndAndTheSectionsToGround() {
    // 32 rows of 20 pixels plus 2 make the top view 642 pixels high, the figure used for its
    // scroll range below.
    RoomEditorFixture f(32, 32);
    QVERIFY(f.Open());
    QScrollBar* top = f.find<QScrollArea>("ScrollBox1")->verticalScrollBar();
    QScrollBar* section = f.find<QScrollArea>("ScrollBox3")->verticalScrollBar();
    const int client = f.find<QScrollArea>("ScrollBox3")->viewport()->height();
    // The middle of the picture is brought to the middle of the viewport: with 400 visible rows
    // the bar would stand at 513 - 200 = 313.
    QCOMPARE(section->value(), 1026 / 2 - client / 2);
    // The top view's tab is shown later: its bar then gets its range and the
    // view its south end, and the picture stands where the bar says.
    f.find<QTabWidget>("PageControl1")->setCurrentIndex(0);
    QWidget* topViewport = f.find<QScrollArea>("ScrollBox1")->viewport();
    // The range is waited for because the scroll area gets its layout only after the tab has come
    // forward. Where the viewport is higher than the picture there is nothing to scroll, hence the
    // floor of 0.
    QTRY_COMPARE(top->maximum(), std::max(0, 642 - topViewport->height()));
    QCOMPARE(top->value(), top->maximum());
    QCOMPARE(-f.find<QWidget>("Image1")->y(), top->value());
}

void RoomEditorFrame::opensMaximisedEveryTime() {
    RoomEditorFixture f;
    // The second round is the real test: the first leaves the window at 600 x 400, and it must
    // still open maximised.
    for (int opening = 0; opening < 2; ++opening) {
        // As the main window opens it; a tab's "Ok." closes it.
        bool active = false, maximised = false;
        QRect frame;
        // ExecMaximised() does not return until the window closes, so the look at the open window
        // is queued beforehand and runs inside its event loop.
        QTimer::singleShot(0, f.form.get(), [&] {
            // The results are only stored here and compared after the loop. A failing QCOMPARE
            // returns from the function it is in, which would be this lambda: the click on Button3
            // would be skipped and the window would never close.
            active = QTest::qWaitForWindowActive(f.form.get());
            maximised = f.form->windowState() & Qt::WindowMaximized;
            frame = f.form->frameGeometry();
            f.form->resize(600, 400); // as a window manager that ignores the state might
            f.find<QAbstractButton>("Button3")->click();
        });
        QCOMPARE(f.form->ExecMaximised(), int(QDialog::Accepted));
        QVERIFY(active && maximised);
        QCOMPARE(frame, f.form->screen()->availableGeometry());
    }
}

void RoomEditorFrame::bothOkButtonsCloseAndTheStateSurvivesReopening() {
    RoomEditorFixture f;
    QVERIFY(f.Open());
    f.press("SpeedButton9");  // left/right shape 8
    f.press("SpeedButton17"); // back/front shape 13
    // Each section tab has its own "Ok.": Button2 is on this one, Button3 on the tab with index 1.
    f.find<QTabWidget>("PageControl1")->setCurrentIndex(2);
    f.press("Button2");
    QVERIFY(!f.form->isVisible());
    QCOMPARE(f.form->result(), int(QDialog::Accepted));

    QVERIFY(f.Open());
    // The first opening shows the tab with index 1; a later one keeps the tab on which the window
    // was closed.
    QCOMPARE(f.find<QTabWidget>("PageControl1")->currentIndex(), 2);
    // Button numbers are not shape numbers: SpeedButton9 is shape 8 and SpeedButton17 shape 13,
    // each in its own view's group.
    QCOMPARE(f.form->SelectedShape(SectionView::LeftRight), 8);
    QCOMPARE(f.form->SelectedShape(SectionView::BackFront), 13);
    QVERIFY(f.find<QToolButton>("SpeedButton9")->isChecked());
    f.find<QTabWidget>("PageControl1")->setCurrentIndex(1);
    f.press("Button3");
    QVERIFY(!f.form->isVisible());
}

void RoomEditorFrame::escapeLeavesTheWindowOpenAndItsCloseCommandCloses() {
    RoomEditorFixture f;
    QVERIFY(f.Open());
    // A QDialog closes on Escape by default, so the window has to take the key itself for this to
    // hold.
    QTest::keyClick(f.form.get(), Qt::Key_Escape);
    QVERIFY(f.form->isVisible());
    // Nor from inside a field, where the key travels up to the window.
    QLineEdit* text = f.spin(46)->findChild<QLineEdit*>();
    // The key is sent to the line edit inside the spin box, where the focus is while typing.
    QTest::keyClick(text, Qt::Key_Escape);
    QVERIFY(f.form->isVisible());
    // close() returns true only if the window accepted it, so ignoring Escape must not be done by
    // refusing every close.
    QVERIFY(f.form->close());
    QVERIFY(!f.form->isVisible());
}

void RoomEditorFrame::aRoomWithoutSectorsOpensAndIgnoresClicks() {
    // An empty project: the editor shows the first slot, which has no sectors.
    RoomEditorFixture f(0, 0, 0);
    QVERIFY(f.Open());
    // No sectors leave 20 * 0 + 2 pixels each way, so the clicks below at 0 and 1 still land on
    // the picture.
    QCOMPARE(f.find<RoomViewImage>("Image1")->Picture().size(), QSize(2, 2));
    // The Project is ~9 MB: a copy goes on the heap.
    const auto before = std::make_unique<Project>(*f.project);
    f.click("Image1", 0, 0);
    f.click("Image1", 1, 1, Qt::RightButton);
    f.click("Image3", 1, 600);
    f.click("Image2", 1, 600, Qt::RightButton);
    f.click("Image3", 1, 600, Qt::LeftButton, Qt::ShiftModifier);
    // Comparing all the bytes catches a write anywhere in the project, not just in the room shown,
    // for left, right and Shift clicks.
    QCOMPARE(std::memcmp(before.get(), f.project.get(), sizeof(Project)), 0);
}

void RoomEditorFrame::missingTileStripsAreReportedAtCreation() {
    RoomEditorFixture f;
    // The fixture's own form was made with the proper folder; only the second form, constructed
    // after this change, looks in the missing one.
    f.state.ProgramDir = "/nonexistent/";
    TForm3 form(f.editor);
    // Both strips named with their folder, for the main window to show.
    const QString problem = QString::fromStdString(form.TilesProblem());
    QVERIFY2(problem.contains(QStringLiteral("shapes1.bmp")), qPrintable(problem));
    QVERIFY2(problem.contains(QStringLiteral("shapes2.bmp")), qPrintable(problem));
    QVERIFY2(problem.contains(QStringLiteral("/nonexistent/")), qPrintable(problem));
    // The problem is kept by each form for itself, so the first one still reports none.
    QVERIFY(f.form->TilesProblem().empty());
    // The window still opens: the top view works, the sections lack the
    // tiles, the shape buttons have no pictures.
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // The form puts up no message of its own about the strips; TilesProblem() is the only way to
    // learn of them.
    QVERIFY(f.ui.Messages.empty());
    QCOMPARE(form.findChild<RoomViewImage*>("Image3")->Picture().size(), QSize(162, 1026));
    QVERIFY(form.findChild<QToolButton*>("SpeedButton1")->icon().isNull());
}

void RoomEditorFrame::viewPicturesHaveTheRoomsSize() {
    // The sides differ so that a swap of X and Z would show in each of the sizes.
    RoomEditorFixture f(13, 26);
    QVERIFY(f.Open());
    // The top view has 20 pixels a sector and 2 more: 20 * 13 + 2 = 262 by 20 * 26 + 2 = 522. The
    // sections have 16 a sector, Image2 along Z and Image3 along X, and a height that does not
    // depend on the room.
    QCOMPARE(f.find<RoomViewImage>("Image1")->Picture().size(), QSize(262, 522));
    QCOMPARE(f.find<RoomViewImage>("Image2")->Picture().size(), QSize(16 * 26 + 2, 1026));
    QCOMPARE(f.find<RoomViewImage>("Image3")->Picture().size(), QSize(16 * 13 + 2, 1026));
    QCOMPARE(f.find<RoomViewImage>("Image1")->Picture().format(), QImage::Format_Indexed8);
    // The widget is as large as its picture, so a mouse position in it is a pixel of the picture;
    // the fixture's click() and move() count on that.
    QCOMPARE(f.find("Image1")->size(), QSize(262, 522));
}

QTEST_MAIN(RoomEditorFrame)
#include "room_editor_frame.moc"
