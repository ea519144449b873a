/*
 * Runs the panels beside the top view and the marks drawn over it: which sector is chosen, what it
 * does, and which sectors trigger the selected item. SelectSector stores the choice and
 * ShowSectorSettings loads it into the trigger panel; edits come back through
 * SectorSettingsEdited, which stores them in the items and repaints. The panel can also ask for an
 * item, and then the top view and the 3D view both wait for a click. sectorX_ = 0 means that no
 * sector is chosen.
 */
#include "editor3.h"

#include "flip_view.h"
#include "model/flip_rooms.h"

#include "../level/object_models.h"
#include "model/items_edits.h"
#include "model/items_rooms.h"
#include "model/items_triggers.h"
#include "model/object_catalogue.h"
#include "model/project.h"
#include "model/wall_sector.h"
#include "object_panel.h"
#include "room_editor_side.h"
#include "room_view_3d.h"
#include "trigger_panel.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int ObjectsTab = 0;
// Has to match the order of the addTab calls in BuildSidePanels, where the sector page comes
// second.
constexpr int SectorTab = 1;
constexpr int PanelMinimumWidth = 300;
// How far from an item's marker a click still takes that item, in pixels.
constexpr int PickReach = 8;

// The top view's rectangle of sector (x, z), 1-based; north is up.
QRectF SectorRect(int x, int z, int viewHeight) {
    // Painter coordinates grow downwards and z grows north, so z = 1 is the bottom row, with its
    // top edge one TopCell above viewHeight.
    return QRectF((x - 1) * TopCell, viewHeight - z * TopCell, TopCell, TopCell);
}

} // namespace

// ---- the side panels: objects, and the selected sector

QWidget* TForm3::BuildSidePanels(QWidget* page) {
    sidePanels_ = new QTabWidget(page);
    sidePanels_->setObjectName(QStringLiteral("SidePanels"));
    // A low screen scrolls the object panel rather than squeezing its list
    // and catalogue to nothing.
    auto* objectScroll = new QScrollArea;
    objectScroll->setObjectName(QStringLiteral("ObjectPanelScroll"));
    // The scroll area takes ownership of the panel, which BuildTopTab has created by now.
    objectScroll->setWidget(objects_);
    objectScroll->setWidgetResizable(true);
    objectScroll->setFrameShape(QFrame::NoFrame);
    objectScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sidePanels_->addTab(objectScroll, QStringLiteral("Obiekty"));

    triggers_ = new TriggerPanel;
    // The panel gets a function and not a list, so names are looked up in the items as they are at
    // the time of the call. An index outside the items gives an empty name.
    triggers_->SetItemNames([this](int index) {
        const std::vector<PlacedItem>& items = editor_.state.Items.Items;
        if (index < 0 || std::size_t(index) >= items.size())
            return QString();
        return QString::fromStdString(
            NameOfObjectType(triggerGame_, items[std::size_t(index)].Type).Name);
    });
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("SectorPanelScroll"));
    scroll->setWidget(triggers_);
    scroll->setWidgetResizable(true);
    sidePanels_->addTab(scroll, QStringLiteral("Sektor"));
    sidePanels_->setTabToolTip(SectorTab, QStringLiteral("Ctrl+klik w widoku z góry wybiera sektor"));
    // Stays disabled until ShowSectorSettings finds a chosen sector.
    triggers_->setEnabled(false);
    connect(triggers_, &TriggerPanel::SettingsEdited, this, [this] { SectorSettingsEdited(); });
    connect(triggers_, &TriggerPanel::ItemPickRequested, this, [this] { StartItemPick(); });
    if (RoomView3D* view = side_->View()->View()) {
        // Ctrl+click in the 3D view chooses a sector as in the top view.
        connect(view, &RoomView3D::SectorChosen, this,
                [this](int x, int z) { SelectSector(x, z); });
        connect(view, &RoomView3D::ItemPicked, this, [this](int item) {
            EndItemPick();
            // A click beside every item (camera) ends the waiting and leaves the field alone.
            if (item >= 0)
                triggers_->SetPickedItem(item);
        });
    }
    // The marks of the sectors naming the selected item follow the selection,
    // and a line names them in every room.
    itemTriggers_ = new QLabel(page);
    itemTriggers_->setObjectName(QStringLiteral("ItemTriggers"));
    itemTriggers_->setWordWrap(true);
    connect(objects_, &ObjectPanel::SelectionChanged, this, [this] {
        image1_->update();
        ShowItemTriggers();
    });
    auto* column = new QWidget(page);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sidePanels_, 1);
    layout->addWidget(itemTriggers_);
    // Wide enough for the panels' fields and the catalogue's names; the
    // splitter beside it gives it more.
    const int scrollBar = objectScroll->verticalScrollBar()->sizeHint().width();
    // The object panel scrolls only vertically, so its minimum width and the scroll bar's must
    // both fit, or its right edge would be cut off.
    column->setMinimumWidth(
        std::max(PanelMinimumWidth, objects_->minimumSizeHint().width() + scrollBar));
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return column;
}

void TForm3::ShowItemTriggers() {
    const ThingRef pick = objects_->Selected();
    if (pick.Kind != ThingKind::Item || pick.Index < 0) {
        itemTriggers_->clear();
        return;
    }
    const std::vector<SectorPlace> places =
        SectorsTriggeringItem(editor_.state.Items, editor_.project, pick.Index);
    if (places.empty()) {
        itemTriggers_->setText(QStringLiteral("Obiektu %1 nie wyzwala żaden sektor.").arg(pick.Index));
        return;
    }
    QStringList names;
    for (const SectorPlace& p : places)
        names << QStringLiteral("pomieszczenie %1 (X:%2 Z:%3)").arg(p.Room).arg(p.X).arg(p.Z);
    itemTriggers_->setText(QStringLiteral("Obiekt %1 wyzwalają sektory: ").arg(pick.Index) +
                           names.join(QStringLiteral(", ")));
}

// Starts a new choice: both corners become (x, z), which drops an earlier extended rectangle. A
// place outside the room returns false and leaves the old choice alone. The room is stored too, so
// that a later change of room can be noticed.
bool TForm3::SelectSector(int x, int z) {
    if (RoomSectorIndex(CurrentRoom(), x, z) < 0)
        return false;
    sectorRoom_ = editor_.project.CurrentRoom;
    sectorX_ = x;
    sectorZ_ = z;
    selectionEndX_ = x;
    selectionEndZ_ = z;
    pages_->setCurrentIndex(0);
    sidePanels_->setCurrentIndex(SectorTab);
    ShowSectorSettings();
    image1_->update();
    return true;
}

void TForm3::ShowSectorSettings() {
    if (!triggers_)
        return;
    const auto objects = objects_->BaseObjectsShown();
    // The version of the base objects on show decides the game; when there are none, or their
    // version is 0, the items' floor data version is used.
    const int32_t game = objects && objects->LevelVersion != 0
                             ? objects->LevelVersion
                             : FloorDataVersionOf(editor_.state.Items);
    if (game != triggerGame_)
        triggers_->SetGame(game);
    triggerGame_ = game;
    triggers_->SetFlipSlots(FlipSlotTexts(editor_.project), FlipSlotsOfRooms(editor_.project));
    // A sector of another room, or one a resize took away, is no longer shown.
    if (sectorRoom_ != editor_.project.CurrentRoom ||
        RoomSectorIndex(CurrentRoom(), sectorX_, sectorZ_) < 0)
        sectorX_ = sectorZ_ = 0;
    // A far corner that no longer fits the room falls back to the first one. With no sector chosen
    // both become 0.
    if (RoomSectorIndex(CurrentRoom(), selectionEndX_, selectionEndZ_) < 0 || sectorX_ == 0) {
        selectionEndX_ = sectorX_;
        selectionEndZ_ = sectorZ_;
    }
    const bool selected = sectorX_ > 0;
    triggers_->setEnabled(selected);
    ShowSectorWall();
    if (!selected) {
        // Empty settings clear the previous sector's values from the disabled panel.
        triggers_->ShowSettings(SectorSettings{});
        return;
    }
    triggers_->ShowSettings(SettingsOfSector(SectorFunctionsOf(editor_.state.Items),
                                             uint16_t(sectorRoom_),
                                             SectorNumberOf(CurrentRoom(), sectorX_, sectorZ_)));
}

void TForm3::ShowSectorWall() {
    if (!triggers_)
        return;
    const bool shown = sectorX_ > 0 && sectorRoom_ == editor_.project.CurrentRoom;
    triggers_->SetWallSector(shown && IsWallSector(CurrentRoom(), sectorX_, sectorZ_));
}

void TForm3::SectorSettingsEdited() {
    if (sectorX_ == 0)
        return;
    // The settings are applied to a separate document. An empty text from ApplySectorSettings ends
    // the edit with the items untouched; otherwise the text goes to EditItems together with the
    // changed functions.
    SectorFunctionsDocument functions = SectorFunctionsOf(editor_.state.Items);
    const std::string text =
        ApplySectorSettings(functions, uint16_t(sectorRoom_),
                            SectorNumberOf(CurrentRoom(), sectorX_, sectorZ_), triggers_->Settings());
    if (text.empty())
        return;
    EditItems(editor_, text, {}, [&](ItemsDocument& items) { StoreSectorFunctions(items, functions); });
    image1_->update();
    ShowItemTriggers();
    ItemsChanged();
}

// The top view and the 3D view wait together: the first click in either
// answers, and ends the waiting of both.
void TForm3::StartItemPick() {
    pickingItem_ = true;
    image1_->setCursor(Qt::CrossCursor);
    // The 3D view is told now whether a camera or an item is wanted; PickTriggerItem asks the
    // panel when the click comes.
    if (RoomView3D* view = side_->View()->View())
        view->SetPickingItem(true, triggers_->PicksCamera());
}

void TForm3::EndItemPick() {
    pickingItem_ = false;
    image1_->unsetCursor();
    if (RoomView3D* view = side_->View()->View())
        view->SetPickingItem(false);
}

// Returns whether the click was used up by the waiting, not whether an item was found. A click
// with another button cancels the waiting and is used up as well.
bool TForm3::PickTriggerItem(QMouseEvent* event) {
    if (!pickingItem_)
        return false;
    EndItemPick();
    if (event->button() != Qt::LeftButton)
        return true;
    const RoomArea area = AreaOfRoom(CurrentRoom());
    const int height = static_cast<int>(views_.Top.Height);
    const QPointF at = event->position();
    const ThingKind wanted = triggers_->PicksCamera() ? ThingKind::Camera : ThingKind::Item;
    int nearest = -1;
    // Distances are compared squared, which saves the root: the limit is 8 * 8 = 64. A marker 5
    // pixels across and 6 down gives 61 and is taken, one at 6 and 6 gives 72 and is not.
    double best = PickReach * PickReach;
    for (const ThingMarker& m : objects_->Markers()) {
        if (m.Ref.Kind != wanted)
            continue;
        // 1024 world units make one cell, so a marker 1536 units from X0 lies one and a half cells
        // from the left edge. The z offset is taken from the height because north is up.
        const double dx = (m.X - area.X0) * double(TopCell) / 1024.0 - at.x();
        const double dz = height - (m.Z - area.Z0) * double(TopCell) / 1024.0 - at.y();
        // Lowering the limit with each hit leaves the nearest marker; at equal distance the later
        // one wins.
        if (dx * dx + dz * dz <= best) {
            best = dx * dx + dz * dz;
            nearest = m.Ref.Index;
        }
    }
    // A click beside every item (camera) ends the waiting and leaves the field alone.
    if (nearest >= 0)
        triggers_->SetPickedItem(nearest);
    return true;
}

void TForm3::PaintSectorMarks(QPainter& painter) {
    if (!viewsReady_)
        return;
    const Room& room = CurrentRoom();
    const ThingRef pick = objects_->Selected();
    // -1 stands for no selected item, also when a thing of another kind is selected.
    const int item = pick.Kind == ThingKind::Item ? pick.Index : -1;
    const int slot = editor_.project.CurrentRoom - 1;
    const std::vector<SectorFunctionMark> marks =
        SectorMarksOfRoom(editor_.state.Items, room, slot, item);
    const int height = static_cast<int>(views_.Top.Height);
    QFont font = painter.font();
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    for (int x = 1; x <= RoomColumnsX(room); ++x)
        for (int z = 1; z <= RoomRowsZ(room); ++z) {
            const int index = RoomSectorIndex(room, x, z);
            if (index < 0 || std::size_t(index) >= marks.size())
                continue;
            const SectorFunctionMark& m = marks[std::size_t(index)];
            // The widest frame pen is 3 pixels and is centred on the rectangle's edge, so an inset
            // of 1.5 keeps it inside its own cell.
            const QRectF cell = SectorRect(x, z, height).adjusted(1.5, 1.5, -1.5, -1.5);
            // The filled yellow mark of the selected item takes the place of the plain trigger
            // frame; the letters below are drawn in either case.
            if (m.TriggersSelected) {
                painter.setPen(QPen(QColor(255, 220, 0), 3));
                painter.setBrush(QColor(255, 220, 0, 70));
                painter.drawRect(cell);
            } else if (m.Trigger) {
                painter.setPen(QPen(QColor(200, 0, 200), 2));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(cell);
            }
            // One letter each: W(yzwalacz) is the frame; Z(abija), S(ciany do
            // wspinaczki), M(ałpi chwyt).
            QString letters;
            letters += m.Kills ? QStringLiteral("Z") : QString();
            letters += m.Climb ? QStringLiteral("S") : QString();
            letters += m.Monkey ? QStringLiteral("M") : QString();
            if (!letters.isEmpty()) {
                painter.setPen(QColor(200, 0, 0));
                painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop, letters);
            }
        }
    // united spans both cells whichever corner lies further north or east, and gives a single cell
    // when the corners are the same.
    if (sectorX_ > 0 && sectorRoom_ == editor_.project.CurrentRoom) {
        painter.setPen(QPen(QColor(0, 220, 255), 2, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        // The chosen rectangle: one sector, or the run a doorway is made of.
        painter.drawRect(SectorRect(sectorX_, sectorZ_, height)
                             .united(SectorRect(selectionEndX_, selectionEndZ_, height)));
    }
}

void TForm3::ItemsChanged() {
    editor_.ui.ShowUnsavedState();
}
