/*
 * Builds the main window and ties its controls to the project logic, which reaches the screen
 * through the window's WindowServices side. The constructor creates the menus and panels first,
 * since the later steps fill the map picture and the recent files menu, then loads the palette,
 * prepares the map images and creates the other windows. Start-up problems are collected on the
 * way and shown by ReportStartupMessages. The map starts scrolled to its bottom, which the scroll
 * bar handlers and showEvent maintain together until the user scrolls.
 */
#include "editor1.h"

#include "data_files.h"

#include "../images/zolgraph.h"
#include "../images/zolgraph_qt.h"
#include "build_warnings_window.h"
#include "../builder/room_limits.h"
#include "model/build_inputs.h"
#include "editor2.h"
#include "editor3.h"
#include "editor4.h"
#include "editor5.h"
#include "file_dialogs.h"
#include "map_picture.h"
#include "model/project_commands.h"
#include "model/project_file.h"
#include "model/project_global.h"
#include "model/room_operations.h"
#include "model/undo_commands.h"
#include "room_properties.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

// The pictures of the two speed buttons: a room with a plus, and a room with
// a pencil.
QIcon RoomIcon(bool properties) {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 48), 1));
    p.setBrush(QColor(250, 190, 60));
    // The square and its two middle lines make a room of four tiles, common to both pictures; the
    // branch below adds the pencil or the plus.
    p.drawRect(2, 6, 14, 14);
    p.drawLine(9, 6, 9, 20);
    p.drawLine(2, 13, 16, 13);
    if (properties) {
        p.setPen(QPen(QColor(30, 90, 170), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(12, 21, 21, 4);
    } else {
        p.setPen(QPen(QColor(20, 140, 50), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(19, 2, 19, 12);
        p.drawLine(14, 7, 24, 7);
    }
    return QIcon(pixmap);
}

// Lets file names be appended directly: "data" becomes "data/", while "data/" and "data\" stay as
// they are. An empty string stays empty, because a lone "/" would point to the root directory.
std::string WithTrailingSeparator(std::string dir) {
    if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') {
        dir += '/';
    }
    return dir;
}

} // namespace

// The member state_ is declared before editor_ in the class and so is already constructed when
// editor_ is initialised from it. Keep that order.
TForm1::TForm1(const std::string& programDir, const std::optional<std::string>& firstArgument,
               QWidget* parent)
    : QMainWindow(parent), editor_{TheProject(), state_, *this} {
    setObjectName("TForm1");
    setFont(QFont(QStringLiteral("Arial")));
    setWindowTitle(QStringLiteral("Quillan's Vorandel v.PL"));

    // This sets file1_, which the recent files steps further down use.
    CreateMenus();
    auto* central = new QWidget(this);
    auto* columns = new QHBoxLayout;
    columns->addWidget(CreateSidePanel());
    // The stretch factor gives the spare width to the map, while the side panel keeps its fixed
    // width.
    columns->addWidget(CreateMapPanel(), 1);
    progressBar1_ = new QProgressBar(central);
    progressBar1_->setObjectName("ProgressBar1");
    progressBar1_->setRange(0, 100);
    progressBar1_->setValue(0);
    progressBar1_->setTextVisible(false);
    auto* layout = new QVBoxLayout(central);
    layout->addLayout(columns, 1);
    layout->addWidget(progressBar1_);
    setCentralWidget(central);

    openDialog1_ = NewOpenDialog(this, "OpenDialog1", QStringLiteral("Open VDL file"),
                                 {QStringLiteral("Vorandel (*.vdl)")}, QStringLiteral("vdl"));
    saveDialog1_ = NewSaveDialog(this, "SaveDialog1", QStringLiteral("Save VDL file"),
                                 {QStringLiteral("Vorandel (*.vdl)")}, QStringLiteral("vdl"));

    // Start-up proper.
    state_.IgnoreNextMove = false;
    // Must be set before the palette is loaded and before the data file checks at the end, which
    // all build their paths from it.
    state_.ProgramDir = WithTrailingSeparator(programDir);
    state_.ProjectPath.clear();
    NewGridImage(10, 10, 96, 96, 253, 209, mapGrid_);
    // One Project serves the whole run; empty it (releasing any thumbnails
    // an earlier window left) before the window shows it.
    ClearProject(editor_);
    SetCaption("Quillan's Vorandel v.PL");
    // An unreadable palette raises an error here, which leaves the constructor before the other
    // windows exist.
    LoadBmpPalette(state_.ProgramDir + "paleta.bmp", state_.Palette);
    // Each map image gets a palette array of its own, copied from state_, so neither image shares
    // memory with the other or with state_.
    mapGrid_.Palette = new uint8_t[768];
    std::memcpy(mapGrid_.Palette, state_.Palette, 768);
    // The view takes the grid's size before the grid is copied into it, and is then converted to
    // the bitmap that the map widget displays.
    CreateImage(mapView_, mapGrid_.Width, mapGrid_.Height);
    mapView_.Palette = new uint8_t[768];
    std::memcpy(mapView_.Palette, state_.Palette, 768);
    CopyImage(mapGrid_, mapView_);
    ImageToBitmap(mapView_, bitmap_);
    image1_->SetBitmap(&bitmap_);
    state_.DragX = -1;
    state_.DragZ = -1;
    state_.RecentFiles.clear();
    LoadRecentFiles(state_);
    // The separator follows the fixed entries of the File menu, and the recent files must already
    // be loaded when the menu is refreshed.
    file1_->addSeparator();
    RefreshRecentMenu();

    // The other windows, in the order the program creates them.
    form2_ = new TForm2(firstArgument, this);
    // Each of these windows has this one as its parent, so Qt deletes them along with it.
    form3_ = new TForm3(editor_, this);
    form4_ = new TForm4(this);
    form5_ = new TForm5(this);
    // The game whose limits a room is held to: the base level's, named in
    // the build files dialog. An edited room is judged by its own sectors.
    form2_->SetLimitCheck([this](const RoomDialogValues& values) {
        // The base level is looked up each time the check runs, so a different choice in the build
        // files dialog counts at the next check. A null dialogRoom_ stands for a new room.
        return RoomLimitMessage(values, LevelVersionOfFile(BuildFilesText(FieldBaseLevel)),
                                dialogRoom_);
    });
    warnings_ = new BuildWarningsWindow(
        [this](const WarningPlace& place) {
            // Going through Command means that an error during the jump ends in a message box.
            Command([&] { GoToWarningPlace(editor_, place); });
        },
        this);
    // The messages are only gathered here, in the order they will be shown, because the window is
    // not visible yet. Empty strings mean no problem and are dropped.
    for (const std::string& message :
         {form2_->ArgumentError(), form3_->TilesProblem(), FloorDatProblem(state_.ProgramDir),
          PicturesProblem(state_.ProgramDir)})
        if (!message.empty())
            startupMessages_.push_back(message);
}

TForm1::~TForm1() {
    // Release the room thumbnails while the room list still exists.
    ClearProject(editor_);
    // The map images are released by hand; the widgets are left to Qt's parent and child
    // ownership.
    FreeImage(mapView_);
    FreeImage(mapGrid_);
}

void TForm1::ReportStartupMessages() {
    // The list is taken over before the first message appears, so a call made while a message is
    // open would not show the same ones again. The clear() is needed because a moved-from vector
    // has no guaranteed contents.
    const std::vector<std::string> messages = std::move(startupMessages_);
    startupMessages_.clear();
    for (const std::string& message : messages)
        ShowMessage(message);
}

void TForm1::CreateMenus() {
    // Adds one entry, connects it to a member function and returns the action, so callers can keep
    // those they must change later. An empty {} shortcut leaves the entry without a key.
    auto item = [this](QMenu* menu, const char* name, const QString& caption,
                       const QKeySequence& shortcut, void (TForm1::*handler)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        if (!shortcut.isEmpty()) {
            action->setShortcut(shortcut);
        }
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    file1_ = menuBar()->addMenu(QStringLiteral("&Plik"));
    file1_->setObjectName("File1");
    item(file1_, "New1", QStringLiteral("&Nowy"), {}, &TForm1::New1Click);
    item(file1_, "Open1", QStringLiteral("&Otwórz"), QKeySequence(Qt::Key_F3), &TForm1::Open1Click);
    item(file1_, "Save1", QStringLiteral("&Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_S),
         &TForm1::Save1Click);
    item(file1_, "Saveas1", QStringLiteral("Zapisz &jako"), {}, &TForm1::Saveas1Click);
    file1_->addSeparator();
    item(file1_, "MakePHD1", QStringLiteral("&Buduj Level"), QKeySequence(Qt::Key_F10),
         &TForm1::MakePHD1Click);
    file1_->addSeparator();
    item(file1_, "Exit1", QStringLiteral("Z&akończ"), QKeySequence(Qt::CTRL | Qt::Key_X),
         &TForm1::Exit1Click);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edycja"));
    edit->setObjectName("Edit1");
    // This and the next two entries use the same handlers as the side panel's buttons, so menu and
    // panel cannot drift apart.
    item(edit, "NewRoom1", QStringLiteral("&Dodaj pomieszczenie"), QKeySequence(Qt::Key_Insert),
         &TForm1::SpeedButton1Click);
    item(edit, "Properties1", QStringLiteral("&Właściwości"),
         QKeySequence(Qt::SHIFT | Qt::Key_Insert), &TForm1::SpeedButton2Click);
    edit->addSeparator();
    item(edit, "EditRoom1", QStringLiteral("&Edytuj pomieszczenie"),
         QKeySequence(Qt::CTRL | Qt::Key_Insert), &TForm1::SpeedButton3Click);
    edit->addSeparator();
    // The undo and redo actions are kept in members because they have to follow the undo history.
    undo1_ = item(edit, "Undo1", QStringLiteral("&Cofnij"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                  &TForm1::Undo1Click);
    redo1_ = item(edit, "Redo1", QStringLiteral("&Ponów"), QKeySequence(Qt::CTRL | Qt::Key_Y),
                  &TForm1::Redo1Click);
    // setShortcuts replaces the key given in the call above, so Ctrl+Y has to be listed again
    // beside Ctrl+Shift+Z.
    redo1_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y),
                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    CreateFlipActions(edit);

    QMenu* about = menuBar()->addMenu(QStringLiteral("&Informacje"));
    about->setObjectName("About1");
    item(about, "Abaout1", QStringLiteral("&Informacje..."), {}, &TForm1::Abaout1Click);
}

QWidget* TForm1::CreateSidePanel() {
    auto* panel = new QWidget(this);
    panel->setFixedWidth(210);

    auto* add = new QToolButton(panel);
    add->setObjectName("SpeedButton1");
    add->setIcon(RoomIcon(false));
    add->setIconSize(QSize(24, 24));
    add->setToolTip(QStringLiteral("Dodaj nowe pomieszczenie"));
    connect(add, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);

    auto* properties = new QToolButton(panel);
    properties->setObjectName("SpeedButton2");
    properties->setIcon(RoomIcon(true));
    properties->setIconSize(QSize(24, 24));
    properties->setToolTip(QStringLiteral("Edytuj właściwości pomieszczenia"));
    connect(properties, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);

    auto* clone = new QPushButton(QStringLiteral("KLONUJ"), panel);
    clone->setObjectName("Button2");
    clone->setToolTip(QStringLiteral("Klonuj aktualne pomieszczenie"));
    connect(clone, &QPushButton::clicked, this, &TForm1::Button2Click);

    auto* remove = new QPushButton(QStringLiteral("USUŃ"), panel);
    remove->setObjectName("Button1");
    remove->setToolTip(QStringLiteral("Usuń ostatni pokój"));
    connect(remove, &QPushButton::clicked, this, &TForm1::Button1Click);

    auto* position = new QGroupBox(QStringLiteral("   Pozycja"), panel);
    position->setObjectName("GroupBox1");
    label1_ = new QLabel(QStringLiteral("X:=    Z:="), position);
    label1_->setObjectName("Label1");
    auto* positionLayout = new QVBoxLayout(position);
    positionLayout->addWidget(label1_);

    auto* editRoom = new QToolButton(panel);
    editRoom->setObjectName("SpeedButton3");
    editRoom->setText(QStringLiteral("EDYCJA"));
    editRoom->setToolTip(QStringLiteral("Edytuj zaznaczone pomieszczenie"));
    editRoom->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(editRoom, &QToolButton::clicked, this, &TForm1::SpeedButton3Click);

    listBox1_ = new QListWidget(panel);
    listBox1_->setObjectName("ListBox1");
    listBox1_->setToolTip(QStringLiteral("Wybierz pomieszczenie"));
    listBox1_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Qt emits currentRowChanged for changes made by code as well as by the user. The
    // listUpdating_ flag keeps the program's own updates from acting as a click, and a row of -1
    // means that no row is current.
    connect(listBox1_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!listUpdating_ && row >= 0) {
            ListBox1Click();
        }
    });

    // Two rows of two: add and properties above, clone and remove below.
    auto* buttons = new QGridLayout;
    buttons->addWidget(add, 0, 0);
    buttons->addWidget(properties, 0, 1);
    buttons->addWidget(clone, 1, 0);
    buttons->addWidget(remove, 1, 1);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(position);
    layout->addWidget(editRoom);
    // The room list takes the height the other controls leave.
    layout->addWidget(listBox1_, 1);
    return panel;
}

QWidget* TForm1::CreateMapPanel() {
    auto* panel = new QWidget(this);
    scrollBox1_ = new QScrollArea(panel);
    scrollBox1_->setObjectName("ScrollBox1");
    // The map keeps its own size instead of being fitted to the viewport, so a larger map brings
    // up the scroll bars. A smaller one sits in the top left corner.
    scrollBox1_->setWidgetResizable(false);
    scrollBox1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image1_ = new MapPicture;
    image1_->setObjectName("Image1");
    image1_->setToolTip(QStringLiteral("Lewym przyciskiem myszy przesuń pomieszczenie"));
    // The scroll area takes ownership of the picture, which is why it is created without a parent.
    scrollBox1_->setWidget(image1_);
    connect(image1_, &MapPicture::Pressed, this, &TForm1::Image1MouseDown);
    connect(image1_, &MapPicture::Released, this, &TForm1::Image1MouseUp);
    connect(image1_, &MapPicture::Moved, this, &TForm1::Image1MouseMove);
    connect(image1_, &MapPicture::DoubleClicked, this, &TForm1::Image1DoubleClick);
    // The first room goes to the map's south-west corner: show that part, and
    // keep showing it while the window finds its size (a window manager
    // maximises it after it is shown), so the scroll bar's range, its handle
    // and the map's place always agree. Scrolling by the user ends it.
    QScrollBar* bar = scrollBox1_->verticalScrollBar();
    // If the range grows from 0..300 to 0..500 while the map is pinned, the bar moves to 500, the
    // new bottom.
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
        if (pinMapToBottom_)
            bar->setValue(maximum);
    });
    // Qt emits actionTriggered for the user's scrolling but not for setValue, so the handler above
    // does not end the pinning itself.
    connect(bar, &QScrollBar::actionTriggered, this, [this](int) { pinMapToBottom_ = false; });

    // Makes a bold, centred letter for one side of the map.
    auto compass = [panel](const char* name, const char* text) {
        auto* label = new QLabel(QString::fromLatin1(text), panel);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignCenter);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        return label;
    };
    auto* layout = new QGridLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    // The letters and the map form a grid of three by three with the map in the middle cell and
    // the corners empty.
    layout->addWidget(compass("LabelNorth", "N"), 0, 1);
    layout->addWidget(compass("LabelWest", "W"), 1, 0);
    layout->addWidget(scrollBox1_, 1, 1);
    layout->addWidget(compass("LabelEast", "E"), 1, 2);
    layout->addWidget(compass("LabelSouth", "S"), 2, 1);
    // Only the middle row and column stretch, so the letters keep to the edges when the window
    // grows.
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(1, 1);
    return panel;
}

// Handles a scroll range that was settled before the window appeared, when no further range change
// may come to move the bar. Once the user has scrolled, showing the window again leaves the
// position alone.
void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (pinMapToBottom_) {
        QScrollBar* bar = scrollBox1_->verticalScrollBar();
        bar->setValue(bar->maximum());
    }
}

// MaySetProjectAside may ask about unsaved changes. When it returns false the event is ignored,
// which keeps the window open.
void TForm1::closeEvent(QCloseEvent* event) {
    if (MaySetProjectAside()) {
        event->accept();
    } else {
        event->ignore();
    }
}

