/*
 * Keeps the room's portal views, the list that names them and the controls that hold the next
 * view's values in step. Adding and replacing read the controls and check the target room first,
 * while choosing a row writes the stored values back to them. Changes to the room are followed by
 * a redraw.
 */
#include "editor3.h"

#include "form_fields.h"
#include "model/project.h"

#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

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
        Message("Pomieszczenie mieści najwyżej 20 widoków portali!");
        return;
    }
    {
        // Selecting the new row would otherwise call ListBox1Click and load the controls again.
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
        // takeItem hands the item over to the caller, so it has to be deleted here.
        if (list_->count() > 0)
            delete list_->takeItem(list_->count() - 1);
        list_->setCurrentRow(list_->count() - 1);
    }
    RedrawRoomViews();
}

void TForm3::ListBox1Click(int row) {
    Room& room = CurrentRoom();
    // Row -1 means that no row is current.
    if (row < 0 || row >= std::min(room.PortalCount, MaxPortalViews))
        return;
    const PortalView& portal = room.Portals[row];
    portalSide_ = portal.Side;
    if (portal.Side >= 1 && portal.Side <= 6) {
        sides_[portal.Side - 1]->setChecked(true);
    } else {
        // An auto-exclusive button that is checked cannot be unchecked, so exclusivity is lifted
        // for a moment to show a side outside 1 to 6 as no choice.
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
