#include "editor3.h"

#include "data_files.h"

#include "../images/zolgraph.h"
#include "../images/zolgraph_qt.h"
#include "model/project.h"
#include "model/windows1250.h"
#include "room_editor_side.h"
#include "texture_window.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <optional>

// ---- RoomViewImage

RoomViewImage::RoomViewImage(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFixedSize(0, 0);
}

void RoomViewImage::SetPicture(const QImage& picture) {
    picture_ = picture;
    setFixedSize(picture_.size());
    update();
}

void RoomViewImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

void RoomViewImage::mousePressEvent(QMouseEvent* event) {
    if (OnPress)
        OnPress(event);
}

void RoomViewImage::mouseMoveEvent(QMouseEvent* event) {
    if (OnMove)
        OnMove(event);
}

// ---- helpers

namespace {

QSpinBox* NewSpin(QWidget* parent, int number, int minimum, int maximum, int value,
                  const QString& hint = QString()) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QStringLiteral("SpinEdit%1").arg(number));
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    // Text left cleared or half typed becomes the minimum when the field is
    // left, as it has been read meanwhile (TypedValue).
    spin->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    if (!hint.isEmpty())
        spin->setToolTip(hint);
    return spin;
}

// What the field shows, read at the moment of use: while its text is cleared
// or half typed, a spin box keeps its last valid value, but the editor acts on
// the text, and text that is not a whole number counts as the minimum.
int TypedValue(const QSpinBox* spin) {
    bool whole = false;
    const int typed = spin->cleanText().toInt(&whole);
    return whole ? typed : spin->minimum();
}

// Runs the handler on every change of what the field shows: a new value, and
// also text the user left cleared or half typed, which the spin box itself
// does not report until it becomes a valid value.
void OnTextChange(QSpinBox* spin, QObject* context, const std::function<void()>& handler) {
    QObject::connect(spin, &QSpinBox::textChanged, context,
                     [handler](const QString&) { handler(); });
    if (auto* text = spin->findChild<QLineEdit*>())
        QObject::connect(text, &QLineEdit::textEdited, context,
                         [handler](const QString&) { handler(); });
}

QLabel* NewLabel(const QString& text, QWidget* parent, Qt::Alignment alignment = Qt::AlignCenter) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(alignment);
    return label;
}

QSlider* NewTrackBar(int number, Qt::Orientation orientation, int maximum, const QString& hint,
                     QWidget* parent) {
    auto* slider = new QSlider(orientation, parent);
    slider->setObjectName(QStringLiteral("TrackBar%1").arg(number));
    slider->setRange(0, maximum);
    slider->setToolTip(hint);
    return slider;
}

// Panel rows, top to bottom.
const char* const PanelRows[5] = {"Przód", "Tył", "Lewa", "Prawa", "Góra"};

} // namespace

// ---- construction

TForm3::TForm3(Editor& editor, QWidget* parent) : QDialog(parent), editor_(editor) {
    setObjectName(QStringLiteral("TForm3"));
    setWindowState(windowState() | Qt::WindowMaximized);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    leftRight_.View = SectionView::LeftRight;
    backFront_.View = SectionView::BackFront;

    auto* undo = new QAction(this);
    undo->setObjectName(QStringLiteral("Undo1"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    connect(undo, &QAction::triggered, this, [this] { UndoInRoom(false); });
    addAction(undo);
    auto* redo = new QAction(this);
    redo->setObjectName(QStringLiteral("Redo1"));
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(redo, &QAction::triggered, this, [this] { UndoInRoom(true); });
    addAction(redo);

    // Made first: the texture fields of the tabs are attached to it.
    side_ = new RoomEditorSide(editor_);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->setToolTip(QStringLiteral("Kliknij do edycji podłogi i sufitu"));

    QWidget* top = BuildTopTab();
    top->setObjectName(QStringLiteral("TabSheet1"));
    pages_->addTab(top, QStringLiteral("Widok góra/dół"));
    QWidget* backFront = BuildSectionTab(backFront_);
    backFront->setObjectName(QStringLiteral("TabSheet2"));
    pages_->addTab(backFront, QStringLiteral("Widok tył/przód"));
    QWidget* leftRight = BuildSectionTab(leftRight_);
    leftRight->setObjectName(QStringLiteral("TabSheet3"));
    pages_->addTab(leftRight, QStringLiteral("Widok lewy/prawy"));
    pages_->setCurrentIndex(1);
    connect(pages_, &QTabWidget::currentChanged, this, [this](int) { SetCaptionText(); });

    auto* layout = new QVBoxLayout(this);
    splitter_ = new QSplitter(Qt::Horizontal, this);
    QSplitter* splitter = splitter_;
    splitter->addWidget(pages_);
    splitter->addWidget(side_);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter);

    LoadTiles();
}

TForm3::~TForm3() {
    FreeRoomViews(views_);
    FreeRoomTiles(tiles_);
}

void TForm3::LoadTiles() {
    // Without a strip the editor still opens: the top view and the portal
    // views work, the section views and shape buttons lack that strip's tiles.
    FreeRoomTiles(tiles_);
    const std::string& folder = editor_.state.ProgramDir;
    for (const bool ceiling : {false, true}) {
        const std::string name = ceiling ? "shapes2.bmp" : "shapes1.bmp";
        try {
            LoadTileStrip(folder + name, ceiling, tiles_);
        } catch (const std::exception& error) {
            if (!tilesProblem_.empty())
                tilesProblem_ += "\n";
            tilesProblem_ += DataFileFault(folder, name, error.what()) +
                             ". The room editor draws its section views without these tiles.";
        }
    }
}

QWidget* TForm3::BuildTopTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    AddTopView(grid, page);
    auto* side = new QVBoxLayout;
    side->addWidget(BuildPortalGroup(page));
    AddPortalList(side, page);
    grid->addLayout(side, 0, 3, 3, 1);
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
    connect(scroll1_->verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int) { keepInitialScroll_ = false; });

    grid->addWidget(NewLabel(QStringLiteral("Północ"), page), 0, 1);
    grid->addWidget(NewLabel(QStringLiteral("Zachód"), page), 1, 0);
    grid->addWidget(scroll1_, 1, 1);
    grid->addWidget(NewLabel(QStringLiteral("Wschód"), page), 1, 2);
    grid->addWidget(NewLabel(QStringLiteral("Południe"), page), 2, 1);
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
    for (int i = 0; i < 6; ++i) {
        sides_[i] = new QRadioButton(captions[i], group);
        sides_[i]->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        sides_[i]->setToolTip(hints[i]);
        connect(sides_[i], &QRadioButton::clicked, this,
                [this, i] { Guarded([&] { SelectPortalSide(i + 1); }); });
        groupLayout->addWidget(sides_[i], i / 2, i % 2);
    }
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
        button->setAutoDefault(false);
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
    static const int backFrontNumbers[4][5] = {
        {25, 26, 27, 28, 29}, {30, 31, 32, 33, 34}, {35, 36, 37, 38, 39}, {44, 43, 42, 41, 40}};
    side->addWidget(BuildPanel(c, lr ? leftRightNumbers : backFrontNumbers));

    auto* ok = new QPushButton(QStringLiteral("Ok."), page);
    ok->setObjectName(lr ? QStringLiteral("Button2") : QStringLiteral("Button3"));
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept); // Button2Click
    side->addWidget(ok);
    side->addStretch(1);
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
    c.Image->OnPress = [this, &c](QMouseEvent* e) { Guarded([&] { SectionMouseDown(c, e); }); };
    c.Image->OnMove = [this, &c](QMouseEvent* e) { Guarded([&] { SectionMouseMove(c, e); }); };
    c.Scroll->setWidget(c.Image);
    connect(c.Scroll->verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int) { keepInitialScroll_ = false; });

    const QString trackHint = lr ? QStringLiteral("Używaj do zaznaczania kąkretnego kwadratu")
                                 : QStringLiteral("Używaj do zaznaczania konkretnego kwadratu");
    grid->addWidget(NewTrackBar(lr ? 1 : 3, Qt::Vertical, 50, trackHint, page), 1, 0);
    grid->addWidget(NewLabel(QStringLiteral("Góra"), page), 0, 2);
    grid->addWidget(NewLabel(lr ? QStringLiteral("Północ") : QStringLiteral("Zachód"), page), 1, 1);
    grid->addWidget(c.Scroll, 1, 2);
    grid->addWidget(NewLabel(lr ? QStringLiteral("Południe") : QStringLiteral("Wschód"), page), 1,
                    3);
    grid->addWidget(NewLabel(QStringLiteral("Dół"), page), 2, 2);
    grid->addWidget(NewTrackBar(lr ? 2 : 4, Qt::Horizontal, 70, trackHint, page), 3, 2);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(1, 1);
}

// The column or row the view shows and how many it edits at once.
QLayout* TForm3::BuildSliceFields(SectionControls& c, QWidget* page) {
    const bool lr = c.View == SectionView::LeftRight;
    auto* slices = new QGridLayout;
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
    c.Shapes = new QButtonGroup(this);
    c.Shapes->setExclusive(true);
    for (int i = 0; i < 10; ++i) {
        const int shape = lr ? i + 1 : (i < 4 ? i + 1 : i + 7);
        const int number = lr ? i + 2 : (i == 0 ? 1 : i + 11);
        auto* button = new QToolButton(shapes);
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(number));
        button->setCheckable(true);
        button->setText(QString::number(shape));
        button->setIconSize(QSize(24, 24));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setToolTip(QStringLiteral("Kształt podłogi/sufitu"));
        button->setChecked(shape == 1);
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
    for (QSpinBox* field : {c.Above, c.Side, c.Below})
        // A cleared field is a change to 0 as well.
        OnTextChange(field, this,
                     [this, &c, field] { Guarded([&] { LinkFieldChanged(c, field); }); });
    return links;
}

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
        QSpinBox** textures = block == 0 ? c.FloorTextures : c.CeilingTextures;
        QSpinBox** lights = block == 0 ? c.FloorLights : c.CeilingLights;
        for (int row = 0; row < 5; ++row) {
            grid->addWidget(NewLabel(QString::fromUtf8(PanelRows[row]), group, Qt::AlignRight),
                            row + 1, 0);
            textures[row] = NewSpin(group, numbers[block * 2][row], 0, 9999, 1);
            lights[row] = NewSpin(group, numbers[block * 2 + 1][row], 0, 32, 16);
            grid->addWidget(side_->Textures()->AttachField(textures[row]), row + 1, 1);
            grid->addWidget(lights[row], row + 1, 2);
        }
        layout->addWidget(group);
    }
    return frame;
}

// ---- state

int TForm3::SelectedShape(SectionView view) const {
    return view == SectionView::LeftRight ? leftRight_.Shape : backFront_.Shape;
}

int TForm3::LinkMode(SectionView view) const {
    return view == SectionView::LeftRight ? leftRight_.LinkMode : backFront_.LinkMode;
}

Room& TForm3::CurrentRoom() {
    // CurrentRoom is 1-based; a damaged value never indexes outside the rooms.
    const int number = std::clamp<int>(editor_.project.CurrentRoom, 1, MaxProjectRooms);
    return editor_.project.Rooms[number - 1];
}

void TForm3::Guarded(const std::function<void()>& handler) {
    // Whatever the handler changes in the room becomes one undo step; a
    // handler that runs another through a control's signal makes no second.
    const bool outermost = !recording_;
    std::optional<PendingStep> pending;
    if (outermost) {
        recording_ = true;
        pending.emplace(
            BeginStep(editor_.project, "Edycja pomieszczenia", {editor_.project.CurrentRoom - 1}));
    }
    try {
        handler();
    } catch (const std::exception& error) {
        Message(error.what());
    }
    if (outermost) {
        recording_ = false;
        CommitStep(editor_.state.History, editor_.project, std::move(*pending));
    }
}

void TForm3::UndoInRoom(bool redo) {
    UndoHistory& history = editor_.state.History;
    const int slot = editor_.project.CurrentRoom - 1;
    // Only the edits of the open room: a step that adds, removes or selects
    // rooms waits for the main window.
    if (redo ? !RedoStaysInRoom(history, slot) : !UndoStaysInRoom(history, slot)) {
        return;
    }
    if (redo) {
        RedoProjectStep(history, editor_.project);
    } else {
        UndoProjectStep(history, editor_.project);
    }
    Guarded([&] { FormActivate(); });
}

void TForm3::Message(const std::string& text) {
    editor_.ui.ShowMessage(text);
    // The message box took the activation; getting it back runs the
    // activation sequence again, whichever way the box was shown.
    if (isVisible()) {
        try {
            FormActivate();
        } catch (const std::exception& error) {
            editor_.ui.ShowMessage(error.what());
        }
    }
}

// ---- frame events

bool TForm3::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        try {
            FormActivate();
        } catch (const std::exception& error) {
            editor_.ui.ShowMessage(error.what());
        }
    }
    return QDialog::event(event);
}

void TForm3::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    side_->ShareWidth(splitter_, pages_);
    // Opening always activates; platforms that leave the window active
    // between two openings send no activation event of their own.
    try {
        FormActivate();
    } catch (const std::exception& error) {
        editor_.ui.ShowMessage(error.what());
    }
    SetCaptionText();
}

void TForm3::SetCaptionText(const QString& coordinates) {
    const QString name = QString::fromStdString(ProjectText(CurrentRoom().Name));
    setWindowTitle(QStringLiteral("Editing ") + name + QStringLiteral("  ") + coordinates);
}

void TForm3::FormActivate() {
    Room& room = CurrentRoom();
    const int columnsX = RoomColumnsX(room);
    const int rowsZ = RoomRowsZ(room);

    // The slice limits follow the room; a room without sectors still keeps a
    // valid range, and its slices are ignored by the edits.
    {
        const QSignalBlocker a(leftRight_.Slice);
        const QSignalBlocker b(backFront_.Slice);
        leftRight_.Slice->setRange(1, std::max(1, columnsX));
        backFront_.Slice->setRange(1, std::max(1, rowsZ));
    }

    CreateRoomViews(room, editor_.state.Palette, views_);
    viewsReady_ = true;
    ImageToBitmap(views_.Top, topBitmap_);
    ImageToBitmap(views_.LeftRight, leftRightBitmap_);
    ImageToBitmap(views_.BackFront, backFrontBitmap_);
    RedrawRoomViews();

    keepInitialScroll_ = true;
    ApplyInitialScroll();

    for (SectionControls* c : {&leftRight_, &backFront_}) {
        for (int row = 0; row < 5; ++row) {
            c->FloorTextures[row]->setValue(room.DefaultTextures[row] + 1);
            c->CeilingTextures[row]->setValue(room.DefaultTextures[5 + row] + 1);
            c->FloorLights[row]->setValue(room.RoomLight);
            c->CeilingLights[row]->setValue(room.RoomLight);
        }
    }

    {
        const QSignalBlocker blocker(list_);
        list_->clear();
        const int count = std::clamp(room.PortalCount, 0, MaxPortalViews);
        for (int i = 1; i <= count; ++i)
            list_->addItem(QStringLiteral("Door #%1").arg(i));
        list_->setCurrentRow(-1);
    }

    leftRight_.LinkMode = 1;
    backFront_.LinkMode = 1;
    side_->Activate();

    // The shape buttons show the floor tiles in the editor palette.
    for (SectionControls* c : {&leftRight_, &backFront_}) {
        for (QAbstractButton* button : c->Shapes->buttons()) {
            const int shape = c->Shapes->id(button);
            if (shape < 1 || shape > ShapeCount || !ImageIsValid(tiles_.Floor[shape]))
                continue;
            IndexedImage glyph{};
            CreateImage(glyph, 16, 16);
            ClearImage(glyph, ViewBackground);
            BlitXor(tiles_.Floor[shape], glyph, 0, 0);
            glyph.Palette = editor_.state.Palette;
            QImage picture;
            ImageToBitmap(glyph, picture);
            glyph.Palette = nullptr;
            FreeImage(glyph);
            button->setIcon(QIcon(QPixmap::fromImage(picture.scaled(24, 24))));
        }
    }
}

void TForm3::ApplyInitialScroll() {
    if (!viewsReady_)
        return;
    // The top view scrolled to its south end, the sections to ground level.
    auto scrollTo = [](QScrollArea* scroll, int contentHeight, bool middle) {
        const int client = scroll->viewport()->height();
        QScrollBar* bar = scroll->verticalScrollBar();
        bar->setRange(0, std::max(0, contentHeight - client));
        bar->setValue(middle ? contentHeight / 2 - client / 2 : contentHeight - client);
    };
    scrollTo(scroll1_, static_cast<int>(views_.Top.Height), false);
    scrollTo(leftRight_.Scroll, static_cast<int>(views_.LeftRight.Height), true);
    scrollTo(backFront_.Scroll, static_cast<int>(views_.BackFront.Height), true);
}

void TForm3::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm3::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The window reaches its maximised size after it was activated; until the
    // user scrolls, the views keep the places the activation gave them.
    if (keepInitialScroll_)
        ApplyInitialScroll();
}

// ---- drawing

void TForm3::RedrawRoomViews() {
    if (!viewsReady_)
        return;
    DrawTopView(CurrentRoom(), views_);
    DrawSectionViews();
    PresentRoomViews();
    side_->RoomEdited();
}

void TForm3::DrawSectionViews() {
    if (!viewsReady_)
        return;
    ::DrawSectionViews(CurrentRoom(), tiles_, TypedValue(leftRight_.Slice),
                       TypedValue(backFront_.Slice), views_);
}

void TForm3::PresentRoomViews() {
    if (!viewsReady_)
        return;
    RefreshBitmap(views_.LeftRight, leftRightBitmap_);
    RefreshBitmap(views_.BackFront, backFrontBitmap_);
    DrawPortalViews(CurrentRoom(), views_);
    RefreshBitmap(views_.Top, topBitmap_);
    image1_->SetPicture(topBitmap_);
    leftRight_.Image->SetPicture(leftRightBitmap_);
    backFront_.Image->SetPicture(backFrontBitmap_);
}

// ---- mouse over the views

void TForm3::Image1MouseMove(QMouseEvent* event) {
    if (!viewsReady_)
        return;
    const QPoint p = event->position().toPoint();
    const int height = static_cast<int>(views_.Top.Height);
    SetCaptionText(
        QStringLiteral("X:%1 Z:%2").arg(p.x() / TopCell + 1).arg((height - p.y()) / TopCell + 1));
}

void TForm3::SectionMouseMove(SectionControls& c, QMouseEvent* event) {
    if (!viewsReady_)
        return;
    const QPoint p = event->position().toPoint();
    const IndexedImage& image =
        c.View == SectionView::LeftRight ? views_.LeftRight : views_.BackFront;
    const int position = SectionPosition(c.View, static_cast<int>(image.Width), p.x());
    const int y = 4 * SectionRow(static_cast<int>(image.Height), p.y()) - 1;
    const QString axis =
        c.View == SectionView::LeftRight ? QStringLiteral("Z:") : QStringLiteral("X:");
    SetCaptionText(axis + QString::number(position) + QStringLiteral(" Y:") + QString::number(y));
}

void TForm3::Image1MouseDown(QMouseEvent* event) {
    if (!viewsReady_)
        return;
    Room& room = CurrentRoom();
    const QPoint p = event->position().toPoint();
    const bool left = event->button() == Qt::LeftButton;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    int x = 0;
    int z = 0;
    const bool inGrid =
        TopViewSector(room, static_cast<int>(views_.Top.Height), p.x(), p.y(), x, z);
    if (!shift) {
        if (!inGrid)
            return;
        SetTopViewSector(room, x, z, left);
        RedrawRoomViews();
    } else if (left) {
        // Places the selected portal view; with none selected there is nothing to move.
        if (PlacePortalView(room, list_->currentRow(), x, z))
            RedrawRoomViews();
    }
}

SectionPanel TForm3::ReadPanel(const SectionControls& c) const {
    SectionPanel panel{};
    for (int row = 0; row < 5; ++row) {
        panel.FloorTextures[row] = TypedValue(c.FloorTextures[row]);
        panel.FloorLights[row] = TypedValue(c.FloorLights[row]);
        panel.CeilingTextures[row] = TypedValue(c.CeilingTextures[row]);
        panel.CeilingLights[row] = TypedValue(c.CeilingLights[row]);
    }
    panel.Above = TypedValue(c.Above);
    panel.Side = TypedValue(c.Side);
    panel.Below = TypedValue(c.Below);
    return panel;
}

void TForm3::SectionMouseDown(SectionControls& c, QMouseEvent* event) {
    if (!viewsReady_)
        return;
    const SectionPanel panel = ReadPanel(c);
    const std::string error = SectionLinkError(editor_.project, panel);
    if (!error.empty()) {
        Message(error);
        return;
    }

    Room& room = CurrentRoom();
    const Qt::MouseButtons buttons = event->buttons() | event->button();
    const bool left = buttons & Qt::LeftButton;
    const bool right = buttons & Qt::RightButton;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const IndexedImage& image =
        c.View == SectionView::LeftRight ? views_.LeftRight : views_.BackFront;
    const QPoint p = event->position().toPoint();

    SectionEdit edit{};
    edit.View = c.View;
    edit.Slice = TypedValue(c.Slice);
    edit.RunLength = TypedValue(c.Run);
    edit.Position = SectionPosition(c.View, static_cast<int>(image.Width), p.x());
    edit.Row = SectionRow(static_cast<int>(image.Height), p.y());
    edit.Shape = c.Shape;
    edit.LinkMode = c.LinkMode;
    edit.Floor = left && !shift;
    edit.Ceiling = right;
    edit.Appearance = ctrl;

    const bool editing = edit.Floor || edit.Ceiling;
    if (editing)
        ApplySectionEdit(room, edit, panel);

    if (left && shift) {
        const int x = c.View == SectionView::LeftRight ? edit.Slice : edit.Position;
        const int z = c.View == SectionView::LeftRight ? edit.Position : edit.Slice;
        SectorPick pick{};
        if (PickSector(room, x, z, pick))
            ShowPick(c, pick);
    }

    if (editing)
        RedrawRoomViews();
    else
        PresentRoomViews();
}

void TForm3::ShowPick(SectionControls& c, const SectorPick& pick) {
    for (int row = 0; row < 5; ++row) {
        c.FloorTextures[row]->setValue(pick.Panel.FloorTextures[row]);
        c.FloorLights[row]->setValue(pick.Panel.FloorLights[row]);
        c.CeilingTextures[row]->setValue(pick.Panel.CeilingTextures[row]);
        c.CeilingLights[row]->setValue(pick.Panel.CeilingLights[row]);
    }
    c.LinkMode = pick.LinkMode;
    // Each field set to a new value runs the link rule, as a user's edit would.
    if (pick.LinkMode == 1) {
        c.Side->setValue(pick.Panel.Side);
        c.Above->setValue(pick.Panel.Above);
        c.Below->setValue(pick.Panel.Below);
    } else {
        c.Above->setValue(pick.Panel.Above);
        c.Below->setValue(pick.Panel.Below);
        c.Side->setValue(pick.Panel.Side);
    }
}

void TForm3::LinkFieldChanged(SectionControls& c, QSpinBox* field) {
    // The fields this rule clears do not run it again.
    if (inLinkRule_)
        return;
    inLinkRule_ = true;
    if (field == c.Side) {
        c.Above->setValue(0);
        c.Below->setValue(0);
        c.LinkMode = TypedValue(c.Side) != 0 ? 2 : 1;
    } else {
        c.Side->setValue(0);
        c.LinkMode = 1;
    }
    inLinkRule_ = false;
}

// ---- portal views

PortalValues TForm3::PortalControls() const {
    return PortalValues{portalSide_, TypedValue(portalRoom_), TypedValue(portalWidth_),
                        TypedValue(portalLength_)};
}

void TForm3::Button1Click() {
    const std::string error = PortalTargetError(editor_.project, TypedValue(portalRoom_));
    if (!error.empty()) {
        Message(error);
        return;
    }
    Room& room = CurrentRoom();
    if (!AppendPortalView(room, PortalControls())) {
        Message("A room holds at most 20 portal views!");
        return;
    }
    {
        const QSignalBlocker blocker(list_);
        list_->addItem(QStringLiteral("Door #%1").arg(room.PortalCount));
        list_->setCurrentRow(list_->count() - 1);
    }
    RedrawRoomViews();
}

void TForm3::Button5Click() {
    const std::string error = PortalTargetError(editor_.project, TypedValue(portalRoom_));
    if (!error.empty()) {
        Message(error);
        return;
    }
    if (ReplacePortalView(CurrentRoom(), list_->currentRow(), PortalControls()))
        RedrawRoomViews();
}

void TForm3::Button4Click() {
    Room& room = CurrentRoom();
    if (!RemoveLastPortalView(room))
        return;
    {
        const QSignalBlocker blocker(list_);
        if (list_->count() > 0)
            delete list_->takeItem(list_->count() - 1);
        list_->setCurrentRow(list_->count() - 1);
    }
    RedrawRoomViews();
}

void TForm3::ListBox1Click(int row) {
    Room& room = CurrentRoom();
    if (row < 0 || row >= std::min(room.PortalCount, MaxPortalViews))
        return;
    const PortalView& portal = room.Portals[row];
    portalSide_ = portal.Side;
    if (portal.Side >= 1 && portal.Side <= 6) {
        sides_[portal.Side - 1]->setChecked(true);
    } else {
        for (QRadioButton* button : sides_) {
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
    }
    portalRoom_->setValue(portal.TargetRoom);
    portalWidth_->setValue(portal.Width);
    portalLength_->setValue(portal.Height);
}

void TForm3::SelectPortalSide(int side) {
    portalSide_ = side;
}
