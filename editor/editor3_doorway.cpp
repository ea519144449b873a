/*
 * Turns the sectors marked in the top view into a passage to the neighbouring room, recorded as
 * one step in the undo history. The menu, its shortcut and the top view's context menu share one
 * QAction, so they all lead to JoinNeighbouringRoomClick. That plans first, changes the project
 * only when the plan carries no refusal, and then refreshes the views.
 */
#include "editor3.h"

#include "model/room_doorway.h"
#include "model/undo_history.h"
#include "room_editor_side.h"

#include <QAction>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>

#include <algorithm>

// ---- a doorway in one step

const char* const DoorwayStepText = "przejście do sąsiedniego pomieszczenia";

void TForm3::BuildDoorwayCommand(QLayout* layout) {
    joinRooms_ = new QAction(QStringLiteral("Połącz z sąsiednim pomieszczeniem"), this);
    joinRooms_->setObjectName(QStringLiteral("JoinRooms"));
    joinRooms_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
    joinRooms_->setToolTip(QStringLiteral(
        "Zaznaczone sektory (Ctrl+klik, Ctrl+Shift+klik na drugim końcu) przy ścianie, w podłodze "
        "lub w suficie stają się przejściem do pomieszczenia za nimi, w obu pomieszczeniach"));
    connect(joinRooms_, &QAction::triggered, this, [this] { JoinNeighbouringRoomClick(); });
    addAction(joinRooms_);
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("RoomEditorMenu"));
    QMenu* menu = bar->addMenu(QStringLiteral("&Przejścia"));
    menu->setObjectName(QStringLiteral("DoorwayMenu"));
    menu->addAction(joinRooms_);
    layout->setMenuBar(bar);
}

void TForm3::ShowTopViewMenu(const QPoint& globalAt) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("TopViewMenu"));
    menu.addAction(joinRooms_);
    menu.exec(globalAt);
}

// Moves the far corner and leaves the first one, so (x, z) may lie on either side of it. Without a
// chosen sector in this room, or with a place outside the room, the old corner stays.
bool TForm3::ExtendSelection(int x, int z) {
    if (sectorX_ == 0 || sectorRoom_ != editor_.project.CurrentRoom ||
        RoomSectorIndex(CurrentRoom(), x, z) < 0)
        return false;
    selectionEndX_ = x;
    selectionEndZ_ = z;
    image1_->update();
    return true;
}

void TForm3::JoinNeighbouringRoomClick() {
    if (sectorX_ == 0 || sectorRoom_ != editor_.project.CurrentRoom) {
        Message("Zaznacz sektory przejścia w widoku z góry: Ctrl+klik na pierwszym, "
                "Ctrl+Shift+klik na ostatnim");
        return;
    }
    // CurrentRoom counts from 1 and the plan from 0: room 5 goes in as 4.
    const int room = editor_.project.CurrentRoom - 1;
    const SectorArea area{sectorX_, sectorZ_, selectionEndX_, selectionEndZ_};
    const DoorwayPlan plan = PlanDoorway(editor_.project, room, area);
    if (!plan.Refusal.empty()) {
        Message(plan.Refusal);
        return;
    }
    // The step has to begin before MakeDoorway changes the two rooms it names, and is committed
    // after.
    PendingStep pending =
        BeginStep(editor_.project, editor_.state.Items, DoorwayStepText, {room, plan.Other});
    MakeDoorway(editor_.project, &editor_.state.Items, area, plan);
    CommitStep(editor_.state.History, editor_.project, std::move(pending), 0, &editor_.state.Items);
    RoomsChanged();
    ItemsChanged();
}

void TForm3::RoomsChanged() {
    RedrawRoomViews();
    RefillPortalList();
    // The other room changed too (and may have moved): the 3D view takes the
    // project again, and the map behind shows where the rooms are.
    side_->Activate();
    ShowObjectsIn3D();
    editor_.ui.RedrawMap();
}

void TForm3::RefillPortalList() {
    // Without the blocker, clearing the list could run ListBox1Click in the middle of the refill.
    const QSignalBlocker blocker(list_);
    list_->clear();
    const int count = std::clamp(CurrentRoom().PortalCount, 0, MaxPortalViews);
    for (int i = 1; i <= count; ++i)
        list_->addItem(QStringLiteral("Door #%1").arg(i));
    list_->setCurrentRow(-1);
}
