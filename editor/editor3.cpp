#include "editor3.h"

#include "form_fields.h"
#include "data_files.h"

#include "../images/zolgraph.h"
#include "../images/zolgraph_qt.h"
#include "model/project.h"
#include "model/windows1250.h"
#include "object_panel.h"
#include "room_editor_side.h"
#include "room_view_3d.h"
#include "texture_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <optional>

namespace {
// Set on a view's scroll bar from the activation until the user scrolls it.
const char* const PinnedScroll = "pinnedToInitialPlace";
} // namespace

// ---- construction

int TForm3::ExecMaximised() {
    if (QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen())
        setGeometry(screen->availableGeometry());
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    return exec();
}

int TForm3::ExecOnSector(int x, int z) {
    openOnX_ = x;
    openOnZ_ = z;
    const int result = ExecMaximised();
    openOnX_ = openOnZ_ = 0;
    return result;
}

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
    BuildDoorwayCommand(layout);

    LoadTiles();
}

TForm3::~TForm3() {
    // QWidget's own destructor hides the children before it deletes them, and
    // a spin box hidden with an edit pending emits its value then: by that
    // time nothing of this window may answer, so its children fall silent now.
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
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
            BeginStep(editor_.project, "edycja pomieszczenia", {editor_.project.CurrentRoom - 1}));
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
    // A doorway changes the room beside as well, and is undone here too.
    const bool doorway = redo ? CanRedo(history) && RedoText(history) == DoorwayStepText
                              : CanUndo(history) && UndoText(history) == DoorwayStepText;
    if (!doorway && (redo ? !RedoStaysInRoom(history, slot) : !UndoStaysInRoom(history, slot))) {
        return;
    }
    if (redo) {
        RedoProjectStep(history, editor_.project, &editor_.state.Items);
    } else {
        UndoProjectStep(history, editor_.project, &editor_.state.Items);
    }
    Guarded([&] { FormActivate(); });
    if (doorway)
        RoomsChanged();
    ItemsChanged();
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

void TForm3::setVisible(bool visible) {
    // The 3D view asks for OpenGL here, before the window is first made,
    // rather than at the editor's start.
    if (visible)
        side_->View()->CheckOpenGl();
    QDialog::setVisible(visible);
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
    if (flipped_) {
        const QSignalBlocker quiet(flipped_);
        flipped_->setChecked(editor_.state.ShowFlipped);
    }
    const int columnsX = RoomColumnsX(room);
    const int rowsZ = RoomRowsZ(room);

    // The slice limits follow the room; a room without sectors still keeps a
    // valid range, and its slices are ignored by the edits.
    {
        const QSignalBlocker a(leftRight_.Slice);
        const QSignalBlocker b(backFront_.Slice);
        leftRight_.Slice->setRange(1, std::max(1, columnsX));
        backFront_.Slice->setRange(1, std::max(1, rowsZ));
        if (openOnX_ > 0 && openOnZ_ > 0) {
            leftRight_.Slice->setValue(openOnX_);
            backFront_.Slice->setValue(openOnZ_);
            pages_->setCurrentIndex(1);
            // The sector panel shows the same sector.
            sectorRoom_ = editor_.project.CurrentRoom;
            sectorX_ = openOnX_;
            sectorZ_ = openOnZ_;
            openOnX_ = openOnZ_ = 0;
        }
    }

    CreateRoomViews(room, editor_.state.Palette, views_);
    viewsReady_ = true;
    ImageToBitmap(views_.Top, topBitmap_);
    ImageToBitmap(views_.LeftRight, leftRightBitmap_);
    ImageToBitmap(views_.BackFront, backFrontBitmap_);
    RedrawRoomViews();

    for (QScrollArea* scroll : {scroll1_, leftRight_.Scroll, backFront_.Scroll})
        scroll->verticalScrollBar()->setProperty(PinnedScroll, true);
    ApplyInitialScroll();

    for (SectionControls* c : {&leftRight_, &backFront_}) {
        for (int row = 0; row < 5; ++row) {
            c->FloorTextures[row]->setValue(room.DefaultTextures[row] + 1);
            c->CeilingTextures[row]->setValue(room.DefaultTextures[5 + row] + 1);
            c->FloorLights[row]->setValue(room.RoomLight);
            c->CeilingLights[row]->setValue(room.RoomLight);
        }
    }

    RefillPortalList();

    leftRight_.LinkMode = 1;
    backFront_.LinkMode = 1;
    side_->Activate();
    objects_->Activate(side_->Textures()->SharedTextures());
    side_->SetBaseObjects(objects_->BaseObjectsShown());
    ShowObjectsIn3D();
    EndItemPick(); // a wait left open when the editor was closed
    ShowSectorSettings();
    ShowItemTriggers();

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
    // The scroll area owns the bar's range; a range set here as well would
    // disagree with where the picture stands until the area corrects it.
    auto scrollTo = [](QScrollArea* scroll, int contentHeight, bool middle) {
        QScrollBar* bar = scroll->verticalScrollBar();
        if (!bar->property(PinnedScroll).toBool())
            return;
        const int client = scroll->viewport()->height();
        bar->setValue(middle ? contentHeight / 2 - client / 2 : contentHeight - client);
    };
    scrollTo(scroll1_, static_cast<int>(views_.Top.Height), false);
    scrollTo(leftRight_.Scroll, static_cast<int>(views_.LeftRight.Height), true);
    scrollTo(backFront_.Scroll, static_cast<int>(views_.BackFront.Height), true);
}

void TForm3::KeepInitialScroll(QScrollArea* scroll) {
    QScrollBar* bar = scroll->verticalScrollBar();
    // A new picture, window size or a tab shown for the first time changes
    // the range: the view goes back to its initial place until the user
    // scrolls it.
    connect(bar, &QScrollBar::rangeChanged, this, &TForm3::ApplyInitialScroll);
    connect(bar, &QScrollBar::actionTriggered, this,
            [bar](int) { bar->setProperty(PinnedScroll, false); });
}

void TForm3::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Escape never closes the editor; it ends the waiting for an item.
        if (pickingItem_)
            EndItemPick();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm3::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The window reaches its maximised size after it was activated; until the
    // user scrolls, the views keep the places the activation gave them.
    ApplyInitialScroll();
}

void TForm3::ShowObjectsIn3D() {
    if (!objects_ || !side_)
        return;
    const ThingRef pick = objects_->Lit();
    const int item = pick.Kind == ThingKind::Item ? pick.Index : -1;
    const int stat = pick.Kind == ThingKind::Static ? pick.Index : -1;
    const int camera = pick.Kind == ThingKind::Camera ? pick.Index : -1;
    side_->ShowObjects(item, stat >= 0 ? editor_.project.CurrentRoom - 1 : -1, stat, camera);
}
