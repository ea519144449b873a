// The main window's flip room commands: "Utwórz wersję alternatywną" on the
// current room, the pair's flip slot, and "Stan przełączony", which shows
// the partners in their bases' places on the map and in the 3D views.

#include "editor1.h"

#include "map_picture.h"
#include "model/flip_rooms.h"
#include "model/windows1250.h"

#include <QAction>
#include <QInputDialog>
#include <QMenu>
#include <QSignalBlocker>
#include <QStatusBar>

void TForm1::CreateFlipActions(QMenu* edit) {
    edit->addSeparator();
    QAction* make = edit->addAction(QStringLiteral("Utwórz wersję &alternatywną"));
    make->setObjectName("MakeAlternate1");
    make->setToolTip(QStringLiteral("Kopia pomieszczenia, którą gra podstawia po przełączeniu mapy"));
    connect(make, &QAction::triggered, this, &TForm1::MakeAlternateClick);
    QAction* slot = edit->addAction(QStringLiteral("&Przełącznik wersji alternatywnej..."));
    slot->setObjectName("FlipSlot1");
    connect(slot, &QAction::triggered, this, &TForm1::FlipSlotClick);
    flipped1_ = edit->addAction(QStringLiteral("&Stan przełączony"));
    flipped1_->setObjectName("Flipped1");
    flipped1_->setCheckable(true);
    flipped1_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    // This action listens to toggled, which setChecked fires as well, while the two above listen
    // to triggered, which it does not. Code that sets the mark therefore switches the state too,
    // unless it blocks the signal as FollowRoomEditorState does.
    connect(flipped1_, &QAction::toggled, this, &TForm1::ShowFlippedState);
}

void TForm1::MakeAlternateClick() {
    if (!image1_->HasBitmap() || !HasRooms())
        return;
    Command([&] {
        // FlipBaseOf is nonzero for a room that is a partner. Setting the check mark runs
        // ShowFlippedState through toggled, so the state and the map follow from that one call.
        MakeFlipPartner(editor_);
        // The partner is current: the state that shows it follows.
        if (FlipBaseOf(editor_.project, editor_.project.CurrentRoom) && !state_.ShowFlipped)
            flipped1_->setChecked(true);
    });
}

void TForm1::FlipSlotClick() {
    if (!HasRooms())
        return;
    const Project& project = editor_.project;
    const int room = project.CurrentRoom;
    // The slot is read from the partner's record: the room itself when it has a base, otherwise
    // its partner, with 0 for a room outside a pair. If 2 is the base of 5, either one gives
    // partner 5, found at Rooms[4].
    const int partner = FlipBaseOf(project, room) ? room : FlipPartnerOf(project, room);
    if (partner == 0) {
        ShowMessage("To pomieszczenie nie ma wersji alternatywnej.");
        return;
    }
    bool ok = false;
    const int slot = QInputDialog::getInt(
        this, QStringLiteral("Przełącznik wersji alternatywnej"),
        QStringLiteral("Numer przełącznika (0–9), którego wyzwalacze przełączają pomieszczenie „%1”:")
            .arg(QString::fromStdString(ProjectText(project.Rooms[partner - 1].Name))),
        project.Rooms[partner - 1].FlipSlot, 0, FlipSlotCount - 1, 1, &ok);
    // SetFlipSlot gets the current room's number, which may be the base and not the partner.
    if (ok)
        Command([&] { SetFlipSlot(editor_, room, slot); });
}

void TForm1::ShowFlippedState(bool flipped) {
    // Set first, because RedrawMap and RoomMarks read it to decide which room of a pair is shown.
    state_.ShowFlipped = flipped;
    Project& project = editor_.project;
    // The current room becomes the one of its pair the state shows.
    if (project.RoomCount > 0) {
        const int current = project.CurrentRoom;
        // RoomInState is asked about the base. With 5 the partner of 2 and 5 current, base is 2; a
        // room without a base stands for itself.
        const int base = FlipBaseOf(project, current) ? FlipBaseOf(project, current) : current;
        const int shown = RoomInState(project, base, flipped);
        if (shown != current) {
            // MakeRoomCurrent redraws the map itself, so the redraw below serves the case where
            // the current room stays.
            MakeRoomCurrent(shown);
            return;
        }
    }
    RedrawMap();
    statusBar()->showMessage(flipped ? QStringLiteral("Stan przełączony: mapa po przełączeniu")
                                     : QStringLiteral("Stan zwykły"),
                             3000);
}

void TForm1::FollowRoomEditorState() {
    // The state may have been switched while the room editor was open, which leaves the menu mark
    // behind. When the two agree there is nothing to update.
    if (flipped1_->isChecked() == state_.ShowFlipped)
        return;
    {
        // Without the blocker, toggled would run ShowFlippedState, which could make the other room
        // of a pair current. The inner braces end the blocking before the map is redrawn.
        const QSignalBlocker quiet(flipped1_);
        flipped1_->setChecked(state_.ShowFlipped);
    }
    // Chosen again although it is already current: this reloads its drag position, redraws the map
    // for the new state and selects its row.
    if (editor_.project.RoomCount > 0)
        MakeRoomCurrent(editor_.project.CurrentRoom);
}
