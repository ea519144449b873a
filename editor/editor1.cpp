#include "editor1.h"

#include "../images/zolgraph.h"
#include "../images/zolgraph_qt.h"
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

#include "../builder/build_driver.h"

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
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

const char* const kAppTitle = "Quillan's Vorandel";

// The pictures of the two speed buttons: a room with a plus, and a room with
// a pencil.
QIcon RoomIcon(bool properties) {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 48), 1));
    p.setBrush(QColor(250, 190, 60));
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

QString RecentCaption(int index, const std::string& path) {
    QString text = QString::fromLocal8Bit(path);
    text.replace(QLatin1Char('&'), QStringLiteral("&&")); // a path's own "&" is no mnemonic
    return QStringLiteral("&%1 %2").arg(index + 1).arg(text);
}

std::string WithTrailingSeparator(std::string dir) {
    if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') {
        dir += '/';
    }
    return dir;
}

} // namespace

TForm1::TForm1(const std::string& programDir, const std::optional<std::string>& firstArgument,
               QWidget* parent)
    : QMainWindow(parent), editor_{TheProject(), state_, *this} {
    setObjectName("TForm1");
    setFont(QFont(QStringLiteral("Arial")));
    setWindowTitle(QStringLiteral("Quillan's Vorandel v.PL"));

    CreateMenus();
    auto* central = new QWidget(this);
    auto* columns = new QHBoxLayout;
    columns->addWidget(CreateSidePanel());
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
    state_.ProgramDir = WithTrailingSeparator(programDir);
    state_.ProjectPath.clear();
    NewGridImage(10, 10, 96, 96, 253, 209, mapGrid_);
    // One Project serves the whole run; empty it (releasing any thumbnails
    // an earlier window left) before the window shows it.
    ClearProject(editor_);
    SetCaption("Quillan's Vorandel v.PL");
    LoadBmpPalette(state_.ProgramDir + "paleta.bmp", state_.Palette);
    mapGrid_.Palette = new uint8_t[768];
    std::memcpy(mapGrid_.Palette, state_.Palette, 768);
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
    file1_->addSeparator();
    RefreshRecentMenu();

    // The other windows, in the order the program creates them.
    form2_ = new TForm2(firstArgument, this);
    form3_ = new TForm3(editor_, this);
    form4_ = new TForm4(this);
    form5_ = new TForm5(this);
    for (const std::string& message : {form2_->ArgumentError(), form3_->TilesProblem()})
        if (!message.empty())
            startupMessages_.push_back(message);
}

TForm1::~TForm1() {
    // Release the room thumbnails while the room list still exists.
    ClearProject(editor_);
    FreeImage(mapView_);
    FreeImage(mapGrid_);
}

void TForm1::ReportStartupMessages() {
    const std::vector<std::string> messages = std::move(startupMessages_);
    startupMessages_.clear();
    for (const std::string& message : messages)
        ShowMessage(message);
}

void TForm1::CreateMenus() {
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
    item(edit, "NewRoom1", QStringLiteral("&Dodaj pomieszczenie"), QKeySequence(Qt::Key_Insert),
         &TForm1::SpeedButton1Click);
    item(edit, "Properties1", QStringLiteral("&Właściwości"),
         QKeySequence(Qt::SHIFT | Qt::Key_Insert), &TForm1::SpeedButton2Click);
    edit->addSeparator();
    item(edit, "EditRoom1", QStringLiteral("&Edytuj pomieszczenie"),
         QKeySequence(Qt::CTRL | Qt::Key_Insert), &TForm1::SpeedButton3Click);
    edit->addSeparator();
    undo1_ = item(edit, "Undo1", QStringLiteral("&Cofnij"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                  &TForm1::Undo1Click);
    redo1_ = item(edit, "Redo1", QStringLiteral("&Ponów"), QKeySequence(Qt::CTRL | Qt::Key_Y),
                  &TForm1::Redo1Click);
    redo1_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y),
                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});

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
    connect(listBox1_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!listUpdating_ && row >= 0) {
            ListBox1Click();
        }
    });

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
    layout->addWidget(listBox1_, 1);
    return panel;
}

QWidget* TForm1::CreateMapPanel() {
    auto* panel = new QWidget(this);
    scrollBox1_ = new QScrollArea(panel);
    scrollBox1_->setObjectName("ScrollBox1");
    scrollBox1_->setWidgetResizable(false);
    scrollBox1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image1_ = new MapPicture;
    image1_->setObjectName("Image1");
    image1_->setToolTip(QStringLiteral("Lewym przyciskiem myszy przesuń pomieszczenie"));
    scrollBox1_->setWidget(image1_);
    connect(image1_, &MapPicture::Pressed, this, &TForm1::Image1MouseDown);
    connect(image1_, &MapPicture::Moved, this, &TForm1::Image1MouseMove);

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
    layout->addWidget(compass("LabelNorth", "N"), 0, 1);
    layout->addWidget(compass("LabelWest", "W"), 1, 0);
    layout->addWidget(scrollBox1_, 1, 1);
    layout->addWidget(compass("LabelEast", "E"), 1, 2);
    layout->addWidget(compass("LabelSouth", "S"), 2, 1);
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(1, 1);
    return panel;
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!scrolledToBottom_) {
        scrolledToBottom_ = true;
        // The first room goes to the map's south-west corner: show that part.
        QTimer::singleShot(0, this, [this] {
            QScrollBar* bar = scrollBox1_->verticalScrollBar();
            bar->setValue(bar->maximum());
        });
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (MaySetProjectAside()) {
        event->accept();
    } else {
        event->ignore();
    }
}

// --- window services ---

void TForm1::SetProgress(int value) {
    progressBar1_->setValue(value);
    progressBar1_->repaint(); // a build blocks the event loop
}

void TForm1::RedrawMap() {
    DrawGrid(10, 10, 96, 96, 253, 209, mapGrid_);
    const Project& project = editor_.project;
    for (int n = 1; n <= project.RoomCount; ++n) {
        if (n != project.CurrentRoom) {
            MergeRoomIntoMap(project.Rooms[n - 1]);
        }
    }
    RefreshMapView();
}

void TForm1::RefreshMapView() {
    CopyImage(mapGrid_, mapView_);
    BlitXor(editor_.project.Current().Thumbnail, mapView_, state_.DragX, state_.DragZ);
    RefreshBitmap(mapView_, bitmap_);
    image1_->SetBitmap(&bitmap_);
    image1_->repaint();
}

void TForm1::MergeRoomIntoMap(const Room& room) {
    BlitXor(room.Thumbnail, mapGrid_, room.MapX, room.MapZ);
    BlitAnd(room.Thumbnail, mapGrid_, room.MapX, room.MapZ);
}

int TForm1::MapHeight() {
    return static_cast<int>(mapGrid_.Height);
}

void TForm1::RoomListAppend(const std::string& text) {
    listBox1_->addItem(QString::fromStdString(text));
}

void TForm1::RoomListRemoveLast() {
    if (listBox1_->count() > 0) {
        listUpdating_ = true;
        delete listBox1_->takeItem(listBox1_->count() - 1);
        listUpdating_ = false;
    }
}

void TForm1::RoomListClear() {
    listUpdating_ = true;
    listBox1_->clear();
    listUpdating_ = false;
}

void TForm1::RoomListSelect(int index) {
    listUpdating_ = true;
    listBox1_->setCurrentRow(index);
    listUpdating_ = false;
}

void TForm1::RoomListSetSelectedText(const std::string& text) {
    if (QListWidgetItem* item = listBox1_->currentItem()) {
        item->setText(QString::fromStdString(text));
    }
}

int TForm1::RoomListSelectedIndex() {
    return listBox1_->currentRow();
}

std::string TForm1::RoomListSelectedText() {
    const QListWidgetItem* item = listBox1_->currentItem();
    return item ? item->text().toStdString() : std::string();
}

void TForm1::SetCaption(const std::string& text) {
    caption_ = QString::fromStdString(text);
    ShowUnsavedState();
}

void TForm1::ShowUnsavedState() {
    const UndoHistory& history = state_.History;
    setWindowTitle(caption_ + (IsSaved(history) ? QString() : QStringLiteral("*")));
    if (undo1_ != nullptr) {
        undo1_->setEnabled(CanUndo(history));
        undo1_->setText(QStringLiteral("&Cofnij ") + QString::fromStdString(UndoText(history)));
        redo1_->setEnabled(CanRedo(history));
        redo1_->setText(QStringLiteral("&Ponów ") + QString::fromStdString(RedoText(history)));
    }
}

bool TForm1::AskYesNo(const std::string& question) {
    QMessageBox box(QMessageBox::Question, QString::fromLatin1(kAppTitle),
                    QString::fromStdString(question), QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName("QuestionBox");
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Tak"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Nie"));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void TForm1::RefreshRecentMenu() {
    const auto& list = state_.RecentFiles;
    while (recentItems_.size() < static_cast<qsizetype>(list.size())) {
        QAction* action = file1_->addAction(QString());
        action->setObjectName(QStringLiteral("Recent%1").arg(recentItems_.size() + 1));
        connect(action, &QAction::triggered, this, [this, action] {
            Open_dinamic(static_cast<int>(file1_->actions().indexOf(action)));
        });
        recentItems_.append(action);
    }
    for (qsizetype i = 0; i < recentItems_.size(); ++i) {
        const bool used = i < static_cast<qsizetype>(list.size());
        recentItems_[i]->setVisible(used);
        if (used) {
            recentItems_[i]->setText(RecentCaption(static_cast<int>(i), list[i]));
        }
    }
}

void TForm1::ShowMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kAppTitle),
                    QString::fromStdString(text), QMessageBox::Ok, this);
    box.exec();
}

bool TForm1::FileExists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

bool TForm1::ShowRoomPropertiesDialog() {
    return form2_->exec() == QDialog::Accepted;
}

RoomDialogValues TForm1::RoomDialog() {
    return form2_->Values();
}

void TForm1::SetRoomDialog(const RoomDialogValues& values) {
    form2_->SetValues(values);
}

bool TForm1::ShowBuildFilesDialog() {
    return form5_->exec() == QDialog::Accepted;
}

std::string TForm1::BuildFilesText(int field) {
    return form5_->Text(field);
}

void TForm1::SetBuildFilesText(int field, const std::string& text) {
    form5_->SetText(field, text);
}

bool TForm1::BuildNavigationChecked() {
    return form5_->Navigation();
}

void TForm1::SetBuildNavigationChecked(bool on) {
    form5_->SetNavigation(on);
}

// --- commands ---

void TForm1::Command(const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& error) {
        SetProgress(0);
        ShowMessage(error.what());
    }
    ShowUnsavedState();
}

bool TForm1::ProjectChanged() const {
    return !IsSaved(state_.History);
}

bool TForm1::MaySetProjectAside() {
    if (!ProjectChanged()) {
        return true;
    }
    QMessageBox box(QMessageBox::Question, QString::fromLatin1(kAppTitle),
                    QStringLiteral("Zapisać zmiany?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName("SaveChangesBox");
    box.button(QMessageBox::Save)->setText(QStringLiteral("&Zapisz"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("&Nie zapisuj"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Anuluj"));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveCommand();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

bool TForm1::SaveCommand() {
    std::string path = state_.ProjectPath;
    if (path.empty()) {
        const QString chosen = RunFileDialog(saveDialog1_);
        if (chosen.isEmpty()) {
            return false;
        }
        path = chosen.toLocal8Bit().toStdString();
    }
    bool saved = false;
    Command([&] {
        SaveProjectTo(editor_, path);
        saved = true;
    });
    return saved;
}

void TForm1::New1Click() {
    if (!MaySetProjectAside()) {
        return;
    }
    Command([&] {
        ClearProject(editor_);
        RedrawMap();
    });
}

void TForm1::Open1Click() {
    if (!MaySetProjectAside()) {
        return;
    }
    const QString chosen = RunFileDialog(openDialog1_);
    if (chosen.isEmpty()) {
        return;
    }
    Command([&] { OpenProjectPath(editor_, chosen.toLocal8Bit().toStdString()); });
}

void TForm1::Open_dinamic(int position) {
    const int entry = position - 9 + 1; // the items stand after the 8 designed ones and a separator
    if (entry < 1 || entry > static_cast<int>(state_.RecentFiles.size())) {
        return;
    }
    const std::string chosen = state_.RecentFiles[static_cast<std::size_t>(entry - 1)];
    if (!MaySetProjectAside()) {
        return;
    }
    // Saving the project first puts its path at the front of the list, which
    // moves the other entries down (and can push the chosen one off a full
    // list): open the file that was chosen, wherever it stands now.
    const auto& list = state_.RecentFiles;
    const auto found = std::find(list.begin(), list.end(), chosen);
    Command([&] {
        if (found != list.end()) {
            OpenRecentEntry(editor_, static_cast<int>(found - list.begin()) + 1);
        } else if (!FileExists(chosen)) {
            ShowMessage(" File not Found! ");
            SetProgress(0);
        } else {
            OpenProjectPath(editor_, chosen);
        }
    });
}

void TForm1::Save1Click() {
    SaveCommand();
}

void TForm1::Saveas1Click() {
    const QString chosen = RunFileDialog(saveDialog1_);
    if (chosen.isEmpty()) {
        return;
    }
    Command([&] { SaveProjectTo(editor_, chosen.toLocal8Bit().toStdString()); });
}

void TForm1::MakePHD1Click() {
    Command([&] {
        if (MakeLevel(editor_)) {
            statusBar()->showMessage(QStringLiteral("Level written: ") +
                                     QString::fromStdString(BuildFilesText(4)));
        } else {
            statusBar()->clearMessage();
        }
    });
}

void TForm1::Undo1Click() {
    Command([&] { UndoCommand(editor_); });
}

void TForm1::Redo1Click() {
    Command([&] { RedoCommand(editor_); });
}

void TForm1::Exit1Click() {
    close();
}

void TForm1::SpeedButton1Click() {
    Command([&] {
        NewRoom(editor_);
    });
}

void TForm1::SpeedButton2Click() {
    if (!image1_->HasBitmap()) {
        return;
    }
    Command([&] { EditRoomProperties(editor_); });
}

void TForm1::SpeedButton3Click() {
    if (editor_.project.RoomCount == 0) {
        return;
    }
    Command([&] { form3_->exec(); });
}

void TForm1::Button1Click() {
    Command([&] { DeleteLastRoom(editor_); });
}

void TForm1::Button2Click() {
    Command([&] { CloneRoom(editor_); });
}

void TForm1::ListBox1Click() {
    const int index = listBox1_->currentRow();
    Project& project = editor_.project;
    if (index < 0 || index >= project.RoomCount) {
        return;
    }
    Command([&] {
        project.CurrentRoom = static_cast<uint8_t>(index + 1);
        state_.DragX = project.Current().MapX;
        state_.DragZ = project.Current().MapZ;
        RedrawMap();
    });
}

void TForm1::Abaout1Click() {
    form4_->exec();
}

void TForm1::Image1MouseDown(QPoint position, Qt::MouseButtons buttons) {
    Command([&] {
        if (buttons & Qt::LeftButton) {
            ++dragSerial_; // the moves of one drag make one undo step
        }
        if ((buttons & Qt::LeftButton) && state_.DragX >= 0 && state_.DragZ >= 0) {
            // The drag then moves the room by its top-left corner.
            QCursor::setPos(image1_->mapToGlobal(QPoint(state_.DragX, state_.DragZ)));
        }
        if (buttons & Qt::RightButton) {
            Project& project = editor_.project;
            const int n = RoomAtPoint(project, position.x(), position.y());
            if (n != 0) {
                project.CurrentRoom = static_cast<uint8_t>(n);
                state_.DragX = project.Current().MapX;
                state_.DragZ = project.Current().MapZ;
                RedrawMap();
                RoomListSelect(n - 1);
            }
        }
    });
}

void TForm1::Image1MouseMove(QPoint position, Qt::MouseButtons buttons) {
    if (state_.IgnoreNextMove) {
        state_.IgnoreNextMove = false;
        return;
    }
    if (!image1_->HasBitmap() || !(buttons & Qt::LeftButton)) {
        return;
    }
    Room& room = editor_.project.Current();
    // The room stops at the map's edges.
    const MapPosition clamped =
        ClampedMapPosition(room, position.x() / 10 * 10, position.y() / 10 * 10, MapHeight());
    const int x = clamped.X;
    const int y = clamped.Z;
    const MapSector at = MapToSector(x, y, room.Thumbnail.Height);
    label1_->setText(QStringLiteral("X=%1  Z=%2").arg(at.X).arg(at.Z));
    PendingStep pending = BeginStep(editor_.project, "Przesuń pomieszczenie",
                                    {editor_.project.CurrentRoom - 1});
    state_.DragX = x;
    state_.DragZ = y;
    room.MapX = x;
    room.MapZ = y;
    CommitStep(state_.History, editor_.project, std::move(pending), dragSerial_);
    Command([&] { RefreshMapView(); });
}
