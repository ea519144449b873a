/*
 * Builds the form's pages: the top view with its portal controls and side panels, and a section
 * page that serves both section views. The builders create the widgets, store them in the form's
 * fields or in a SectionControls, and connect them to handlers that do the work. For the section
 * pages c.View picks the captions, object numbers and shape set. The order of building matters,
 * since later steps use widgets that earlier ones stored.
 */
#include "editor3.h"

#include "form_fields.h"
#include "object_panel.h"
#include "room_editor_side.h"
#include "texture_window.h"
#include "top_view_marks.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Panel rows, top to bottom.
const char* const PanelRows[5] = {"Przód", "Tył", "Lewa", "Prawa", "Góra"};

} // namespace

// ---- the tabs

QWidget* TForm3::BuildTopTab() {
    auto* page = new QWidget;
    auto* pageLayout = new QHBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    // The view with the portal views under it, and the panels beside, each
    // keeping a width it can be used at; the user moves the handle between.
    topSplitter_ = new QSplitter(Qt::Horizontal, page);
    topSplitter_->setObjectName(QStringLiteral("TopSplitter"));
    topSplitter_->setChildrenCollapsible(false);
    pageLayout->addWidget(topSplitter_);

    auto* viewBox = new QWidget(topSplitter_);
    auto* grid = new QGridLayout(viewBox);
    // Has to come first: it creates image1_ and sets the OnPaint callback that the end of this
    // method wraps.
    AddTopView(grid, viewBox);
    viewBox->setMinimumWidth(240);
    auto* portals = new QHBoxLayout;
    portals->addWidget(BuildPortalGroup(viewBox));
    auto* list = new QVBoxLayout;
    AddPortalList(list, viewBox);
    portals->addLayout(list, 1);
    grid->addLayout(portals, 4, 0, 1, 3);

    // Needed before BuildSidePanels, which puts this panel in a scroll area, connects to its
    // selection signal and asks it for its minimum width.
    objects_ = new ObjectPanel(editor_, page);
    // An edit in the panel shows in the top view, the room's side and the 3D view; ItemsChanged
    // comes last and updates the unsaved state.
    connect(objects_, &ObjectPanel::Edited, this, [this] {
        image1_->update();
        side_->RoomEdited();
        ShowObjectsIn3D();
        ItemsChanged();
    });
    side_->AttachObjects(objects_);
    topSplitter_->addWidget(viewBox);
    topSplitter_->addWidget(BuildSidePanels(page));
    topSplitter_->setStretchFactor(0, 3);
    topSplitter_->setStretchFactor(1, 2);
    // The sectors' function marks and the objects' markers go over the
    // height marks.
    image1_->OnPaint = [this, marks = image1_->OnPaint](QPainter& painter) {
        if (marks)
            marks(painter);
        PaintSectorMarks(painter);
        PaintObjectMarkers(painter);
    };
    return page;
}

// The top view in its scroll box, with the compass round it.
void TForm3::AddTopView(QGridLayout* grid, QWidget* page) {
    scroll1_ = new QScrollArea(page);
    scroll1_->setObjectName(QStringLiteral("ScrollBox1"));
    image1_ = new RoomViewImage;
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setToolTip(QStringLiteral("Wciśnij Shift i kliknij w miejscu gdzie ma być portal"));
    image1_->OnPress = [this](QMouseEvent* e) { Guarded([&] { Image1MouseDown(e); }); };
    image1_->OnMove = [this](QMouseEvent* e) { Guarded([&] { Image1MouseMove(e); }); };
    scroll1_->setWidget(image1_);
    KeepInitialScroll(scroll1_);
    auto* shades = new QCheckBox(QStringLiteral("Wysokości podłóg odcieniem"), page);
    shades->setObjectName(QStringLiteral("HeightShades"));
    shades->setToolTip(QStringLiteral("Wysokość podłogi każdego sektora jako odcień (jaśniejszy "
                                      "wyżej) zamiast liczby; strzałki pokazują spadek"));
    // The check box is read at each paint, so toggling it needs no more than a repaint.
    image1_->OnPaint = [this, shades](QPainter& painter) {
        PaintTopViewMarks(painter, CurrentRoom(),
                          shades->isChecked() ? HeightMarks::Shades : HeightMarks::Numbers);
    };
    // QWidget::update has several overloads; qOverload<>() picks the one without arguments, and
    // the signal's bool is dropped.
    connect(shades, &QCheckBox::toggled, image1_, qOverload<>(&QWidget::update));

    grid->addWidget(NewLabel(QStringLiteral("Północ"), page), 0, 1);
    grid->addWidget(NewLabel(QStringLiteral("Zachód"), page), 1, 0);
    grid->addWidget(scroll1_, 1, 1);
    grid->addWidget(NewLabel(QStringLiteral("Wschód"), page), 1, 2);
    grid->addWidget(NewLabel(QStringLiteral("Południe"), page), 2, 1);
    grid->addWidget(shades, 3, 1);
    grid->addWidget(BuildFlipToggle(page), 4, 1);
    // Cell (1, 1) holds the scroll box. With the stretch on its row and column, extra space goes
    // to the picture and the compass labels stay close to its edges.
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
}

// The side of the next portal view and its target room and size.
QGroupBox* TForm3::BuildPortalGroup(QWidget* page) {
    auto* group = new QGroupBox(QStringLiteral("Widok portali"), page);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* groupLayout = new QGridLayout(group);
    const QString captions[6] = {QStringLiteral("Przód"), QStringLiteral("Tył"),
                                 QStringLiteral("Lewa"),  QStringLiteral("Prawa"),
                                 QStringLiteral("Góra"),  QStringLiteral("Dół")};
    const QString hints[6] = {QStringLiteral("Widok z portalu przy północnej ścianie"),
                              QStringLiteral("Widok z portalu przy południowej ścianie"),
                              QStringLiteral("Widok z portalu przy zachodniej ścianie"),
                              QStringLiteral("Widok z portalu przy wschodniej ścianie"),
                              QStringLiteral("Widok z portalu na suficie"),
                              QStringLiteral("Widok z portalu na podłodze")};
    // Button i stands for side i + 1, the numbering that SelectPortalSide and ListBox1Click use.
    // The fourth button, i = 3, is side 4 and lies in row 1, column 1.
    for (int i = 0; i < 6; ++i) {
        sides_[i] = new QRadioButton(captions[i], group);
        sides_[i]->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        sides_[i]->setToolTip(hints[i]);
        // clicked comes from the user and not from setChecked, so ListBox1Click can check a button
        // to show a stored portal without running SelectPortalSide.
        connect(sides_[i], &QRadioButton::clicked, this,
                [this, i] { Guarded([&] { SelectPortalSide(i + 1); }); });
        groupLayout->addWidget(sides_[i], i / 2, i % 2);
    }
    // Sets the look of the group alone: no clicked is emitted, so portalSide_ is not written here.
    sides_[0]->setChecked(true);

    portalRoom_ =
        NewSpin(group, 51, 1, 254, 1, QStringLiteral("Widok z portalu do pomieszczenia nr."));
    portalWidth_ = NewSpin(group, 49, 1, 32, 1, QStringLiteral("Szerokość portalu"));
    portalLength_ = NewSpin(group, 50, 1, 32, 1, QStringLiteral("Długość/Wysokość portalu"));
    groupLayout->addWidget(NewLabel(QStringLiteral("Room#"), group, Qt::AlignRight), 3, 0);
    groupLayout->addWidget(portalRoom_, 3, 1);
    groupLayout->addWidget(NewLabel(QStringLiteral("Szer."), group, Qt::AlignRight), 4, 0);
    groupLayout->addWidget(portalWidth_, 4, 1);
    groupLayout->addWidget(NewLabel(QStringLiteral("Dł./Wys."), group, Qt::AlignRight), 5, 0);
    groupLayout->addWidget(portalLength_, 5, 1);
    return group;
}

// The room's portal views and the buttons that add, replace and delete them.
void TForm3::AddPortalList(QVBoxLayout* side, QWidget* page) {
    list_ = new QListWidget(page);
    list_->setObjectName(QStringLiteral("ListBox1"));
    list_->setToolTip(QStringLiteral("Zaznacz portal"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Two signals lead to the same handler. currentRowChanged covers the keyboard and a change of
    // row, but stays silent on a click on the row that is already current; itemClicked loads that
    // portal's values again. A click on another row runs the handler twice with the same row, and
    // the second run sets the same values.
    connect(list_, &QListWidget::currentRowChanged, this,
            [this](int row) { Guarded([&] { ListBox1Click(row); }); });
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Guarded([&] { ListBox1Click(list_->row(item)); }); });
    side->addWidget(list_, 1);

    auto addButton = [&](int number, const QString& caption, const QString& hint,
                         void (TForm3::*handler)()) {
        auto* button = new QPushButton(caption, page);
        button->setObjectName(QStringLiteral("Button%1").arg(number));
        button->setToolTip(hint);
        // In a dialog push buttons are auto-default, so Enter in a spin box could press one of
        // them and change the portal list.
        button->setAutoDefault(false);
        // The member pointer is captured by value because the connection outlives addButton and
        // its parameters.
        connect(button, &QPushButton::clicked, this,
                [this, handler] { Guarded([&] { (this->*handler)(); }); });
        side->addWidget(button);
    };
    addButton(1, QStringLiteral("Dodaj widok"),
              QStringLiteral("Dodaj nowy portal z aktualnymi wartościami"), &TForm3::Button1Click);
    addButton(5, QStringLiteral("Zamień"),
              QStringLiteral("Zamień właściwości portalu na aktualne wartości"),
              &TForm3::Button5Click);
    addButton(4, QStringLiteral("Usuń widok"), QStringLiteral("Usuń ostatni portal z listy"),
              &TForm3::Button4Click);
}

// Fills c with the page's widgets. The handlers connected by the helpers keep a reference to c and
// not a copy, so c has to stay in place for as long as the page can send signals.
QWidget* TForm3::BuildSectionTab(SectionControls& c) {
    const bool lr = c.View == SectionView::LeftRight;
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    AddSectionView(c, grid, page);
    auto* side = new QVBoxLayout;
    side->addLayout(BuildSliceFields(c, page));
    side->addWidget(BuildShapeButtons(c, page));
    side->addLayout(BuildLinkFields(c, page));

    // Floor texture, floor light, ceiling texture, ceiling light, by row.
    static const int leftRightNumbers[4][5] = {
        {3, 4, 5, 6, 7}, {8, 9, 10, 11, 12}, {13, 14, 15, 16, 17}, {18, 19, 20, 21, 22}};
    // The last row runs backwards: the ceiling light of "Przód" is 44 and that of "Góra" is 40.
    // Sorting it would give the fields other numbers.
    static const int backFrontNumbers[4][5] = {
        {25, 26, 27, 28, 29}, {30, 31, 32, 33, 34}, {35, 36, 37, 38, 39}, {44, 43, 42, 41, 40}};
    side->addWidget(BuildPanel(c, lr ? leftRightNumbers : backFrontNumbers));

    auto* ok = new QPushButton(QStringLiteral("Ok."), page);
    ok->setObjectName(lr ? QStringLiteral("Button2") : QStringLiteral("Button3"));
    // Keeps Enter in one of the page's fields from pressing the button and closing the dialog.
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept); // Button2Click
    side->addWidget(ok);
    side->addStretch(1);
    // AddSectionView fills columns 0 to 3 and rows 0 to 3; the controls take column 4 beside all
    // four rows.
    grid->addLayout(side, 0, 4, 4, 1);
    return page;
}

// The section view in its scroll box, with the track bars that pick a sector
// and the compass round it.
void TForm3::AddSectionView(SectionControls& c, QGridLayout* grid, QWidget* page) {
    const bool lr = c.View == SectionView::LeftRight;
    c.Scroll = new QScrollArea(page);
    c.Scroll->setObjectName(lr ? QStringLiteral("ScrollBox2") : QStringLiteral("ScrollBox3"));
    c.Image = new RoomViewImage;
    c.Image->setObjectName(lr ? QStringLiteral("Image2") : QStringLiteral("Image3"));
    if (!lr)
        c.Image->setToolTip(QStringLiteral("Kliknij dla wybrania wysokości podłogi/sufitu"));
    // c is read when the mouse event comes, so the handlers work with the shape, slice and run set
    // at that moment.
    c.Image->OnPress = [this, &c](QMouseEvent* e) { Guarded([&] { SectionMouseDown(c, e); }); };
    c.Image->OnMove = [this, &c](QMouseEvent* e) { Guarded([&] { SectionMouseMove(c, e); }); };
    c.Scroll->setWidget(c.Image);
    KeepInitialScroll(c.Scroll);

    const QString trackHint = lr ? QStringLiteral("Używaj do zaznaczania kąkretnego kwadratu")
                                 : QStringLiteral("Używaj do zaznaczania konkretnego kwadratu");
    // The left-right page has track bars 1 and 2, the other page 3 and 4; the odd one is vertical
    // and the even one horizontal.
    grid->addWidget(NewTrackBar(lr ? 1 : 3, Qt::Vertical, 50, trackHint, page), 1, 0);
    grid->addWidget(NewLabel(QStringLiteral("Góra"), page), 0, 2);
    grid->addWidget(NewLabel(lr ? QStringLiteral("Północ") : QStringLiteral("Zachód"), page), 1, 1);
    grid->addWidget(c.Scroll, 1, 2);
    grid->addWidget(NewLabel(lr ? QStringLiteral("Południe") : QStringLiteral("Wschód"), page), 1,
                    3);
    grid->addWidget(NewLabel(QStringLiteral("Dół"), page), 2, 2);
    grid->addWidget(NewTrackBar(lr ? 2 : 4, Qt::Horizontal, 70, trackHint, page), 3, 2);
    // Cell (1, 2) holds the scroll box, so the picture takes the extra space and the track bars
    // and labels keep theirs.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(1, 1);
}

// The column or row the view shows and how many it edits at once.
QLayout* TForm3::BuildSliceFields(SectionControls& c, QWidget* page) {
    const bool lr = c.View == SectionView::LeftRight;
    auto* slices = new QGridLayout;
    // The slice is a column on the left-right page and a row on the other, counted from 1 in both.
    c.Slice = lr ? NewSpin(page, 1, 1, 32, 1, QStringLiteral("Zaznacz kolumnę do edycji"))
                 : NewSpin(page, 46, 1, 32, 1, QStringLiteral("Zaznacz rząd do edycji"));
    c.Run = NewSpin(page, lr ? 2 : 45, 1, 32, 1,
                    QStringLiteral("Zaznacz ile rzędów chcesz edytować w tym samym czasie"));
    slices->addWidget(
        NewLabel(lr ? QStringLiteral("Kolumna") : QStringLiteral("Rząd"), page, Qt::AlignRight), 0,
        0);
    slices->addWidget(c.Slice, 0, 1);
    slices->addWidget(NewLabel(QStringLiteral("Zazn."), page, Qt::AlignRight), 1, 0);
    slices->addWidget(c.Run, 1, 1);
    // Both slice fields share one handler: redraw the two sections.
    OnTextChange(c.Slice, this, [this] {
        // Changes that arrive before viewsReady_ is set are dropped, so a field that gets its
        // value early draws nothing. Later a change on either page redraws both sections.
        Guarded([&] {
            if (!viewsReady_)
                return;
            DrawSectionViews();
            PresentRoomViews();
        });
    });
    return slices;
}

// The floor and ceiling shapes that a click applies.
QGroupBox* TForm3::BuildShapeButtons(SectionControls& c, QWidget* page) {
    const bool lr = c.View == SectionView::LeftRight;
    auto* shapes = new QGroupBox(QStringLiteral("Podłoga/Sufit"), page);
    shapes->setToolTip(QStringLiteral("Kształt podłogi/sufitu"));
    auto* shapesLayout = new QGridLayout(shapes);
    // The group belongs to the form and not to the page. It has no look of its own: it keeps one
    // button checked at a time and maps buttons to shape ids.
    c.Shapes = new QButtonGroup(this);
    c.Shapes->setExclusive(true);
    for (int i = 0; i < 10; ++i) {
        // The left-right page offers shapes 1 to 10; the other offers 1 to 4 and then 11 to 16, so
        // i = 4 gives 11 and i = 9 gives 16.
        const int shape = lr ? i + 1 : (i < 4 ? i + 1 : i + 7);
        // The object numbers do not overlap between the pages: 2 to 11 on the left-right page, and
        // 1 followed by 12 to 20 on the other. There i = 1 gives 12 and i = 9 gives 20.
        const int number = lr ? i + 2 : (i == 0 ? 1 : i + 11);
        auto* button = new QToolButton(shapes);
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(number));
        button->setCheckable(true);
        // Qt shows this text for as long as the button has no icon, in spite of the icon-only
        // style.
        button->setText(QString::number(shape));
        button->setIconSize(QSize(24, 24));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setToolTip(QStringLiteral("Kształt podłogi/sufitu"));
        // Checking a button from code emits no idClicked, so this line does not write c.Shape.
        button->setChecked(shape == 1);
        // The shape serves as the button's id, so idClicked hands c.Shape its value with no table
        // between.
        c.Shapes->addButton(button, shape);
        shapesLayout->addWidget(button, i / 2, i % 2);
    }
    connect(c.Shapes, &QButtonGroup::idClicked, this,
            [&c](int shape) { c.Shape = static_cast<uint8_t>(shape); });
    return shapes;
}

// The rooms above, beside and below that the picked sector links to.
QLayout* TForm3::BuildLinkFields(SectionControls& c, QWidget* page) {
    const bool lr = c.View == SectionView::LeftRight;
    auto* links = new QGridLayout;
    // The three link fields take 0 as well as room numbers up to 254, unlike portalRoom_, whose
    // range begins at 1.
    c.Above = NewSpin(page, lr ? 53 : 24, 0, 254, 0,
                      QStringLiteral("Sektor jest niezgodny z numerem pomieszczenia powyżej"));
    c.Side = NewSpin(page, lr ? 52 : 47, 0, 254, 0,
                     QStringLiteral("Sektor jest niezgodny z numerem pomieszczenia z boku"));
    c.Below = NewSpin(page, lr ? 23 : 48, 0, 254, 0,
                      QStringLiteral("Sektor jest niezgodny z numerem pomieszczenia poniżej"));
    links->addWidget(NewLabel(QStringLiteral("Pom. powyżej"), page, Qt::AlignRight), 0, 0);
    links->addWidget(c.Above, 0, 1);
    links->addWidget(NewLabel(QStringLiteral("Pom. z boku"), page, Qt::AlignRight), 1, 0);
    links->addWidget(c.Side, 1, 1);
    links->addWidget(NewLabel(QStringLiteral("Pom. poniżej"), page, Qt::AlignRight), 2, 0);
    links->addWidget(c.Below, 2, 1);
    // One handler serves the three fields, and the captured pointer tells it which one changed. It
    // is captured by value, as the loop variable is gone when the signal comes.
    for (QSpinBox* field : {c.Above, c.Side, c.Below})
        // A cleared field is a change to 0 as well.
        OnTextChange(field, this,
                     [this, &c, field] { Guarded([&] { LinkFieldChanged(c, field); }); });
    return links;
}

// Builds the floor block and then the ceiling block and stores their spin boxes in c's arrays, one
// per row of PanelRows. The rows of numbers go in pairs, textures at block * 2 and lights at block
// * 2 + 1. For the left-right page the ceiling's third row, "Lewa", has block = 1 and row = 2,
// which gives texture field 15 and light field 20.
QWidget* TForm3::BuildPanel(SectionControls& c, const int numbers[4][5]) {
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setToolTip(QStringLiteral("Wartości materiałów i świateł dla podłóg i sufitu"));
    // Floor and ceiling side by side keep the window within a laptop screen.
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(2, 2, 2, 2);
    for (int block = 0; block < 2; ++block) {
        auto* group =
            new QGroupBox(block == 0 ? QStringLiteral("Podłoga") : QStringLiteral("Sufit"), frame);
        auto* grid = new QGridLayout(group);
        grid->addWidget(NewLabel(QStringLiteral("Textura"), group), 0, 1);
        grid->addWidget(NewLabel(QStringLiteral("Światło"), group), 0, 2);
        // These point at c's own arrays, so storing through them below fills c itself.
        QSpinBox** textures = block == 0 ? c.FloorTextures : c.CeilingTextures;
        QSpinBox** lights = block == 0 ? c.FloorLights : c.CeilingLights;
        for (int row = 0; row < 5; ++row) {
            // The captions are plain char strings with Polish letters, which fromUtf8 decodes as
            // UTF-8.
            grid->addWidget(NewLabel(QString::fromUtf8(PanelRows[row]), group, Qt::AlignRight),
                            row + 1, 0);
            // The array index is the panel row, so the order of PanelRows also fixes which element
            // of c belongs to which side.
            textures[row] = NewSpin(group, numbers[block * 2][row], 0, 9999, 1);
            lights[row] = NewSpin(group, numbers[block * 2 + 1][row], 0, 32, 16);
            // The layout gets the widget that AttachField returns, while c keeps the spin box
            // itself. side_ and its texture window must exist before a section page is built.
            grid->addWidget(side_->Textures()->AttachField(textures[row]), row + 1, 1);
            grid->addWidget(lights[row], row + 1, 2);
        }
        layout->addWidget(group);
    }
    return frame;
}
