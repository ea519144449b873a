// The room editor's "Stan przełączony": with the map flipped, the room of a
// flip pair the game shows is the partner, so the editor turns to it (and
// back to the base in the normal state); the 3D view shows the state.

#include "editor3.h"

#include "model/flip_rooms.h"
#include "room_editor_side.h"
#include "room_view_3d.h"

#include <QCheckBox>

QCheckBox* TForm3::BuildFlipToggle(QWidget* page) {
    flipped_ = new QCheckBox(QStringLiteral("Stan przełączony"), page);
    flipped_->setObjectName(QStringLiteral("RoomFlipped"));
    flipped_->setToolTip(QStringLiteral("Pokaż i edytuj pomieszczenia tak, jak po przełączeniu "
                                        "mapy: wersje alternatywne w miejscu swoich pierwowzorów"));
    connect(flipped_, &QCheckBox::toggled, this,
            [this](bool on) { Guarded([&] { SwitchFlippedState(on); }); });
    return flipped_;
}

void TForm3::SwitchFlippedState(bool flipped) {
    editor_.state.ShowFlipped = flipped;
    Project& project = editor_.project;
    const int current = project.CurrentRoom;
    const int base = FlipBaseOf(project, current) ? FlipBaseOf(project, current) : current;
    const int shown = RoomInState(project, base, flipped);
    if (shown != current) {
        project.CurrentRoom = static_cast<uint8_t>(shown);
        editor_.ui.RoomListSelect(shown - 1);
        FormActivate();
        SetCaptionText();
    }
    // Every room may be drawn otherwise now.
    if (RoomView3D* view = side_->View()->View())
        view->ProjectChanged();
}
