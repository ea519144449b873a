/*
 * Draws the current room as a top view and two sections, and turns mouse presses on those pictures
 * into edits of the room. Drawing has two stages: the draw calls fill the indexed images in
 * views_, then PresentRoomViews turns these into bitmaps and hands them to the image widgets. A
 * sector edit or a placed portal view ends in RedrawRoomViews, which repeats both stages and then
 * tells the side panel, the 3D objects and the sector wall. The mouse handlers take image sizes
 * from views_ to convert pixels to sectors, so they do nothing until viewsReady_ is set.
 */
#include "editor3.h"

#include "form_fields.h"
#include "../images/zolgraph_qt.h"
#include "model/project.h"
#include "../builder/item_placement.h"
#include "model/items_rooms.h"
#include "object_panel.h"
#include "room_editor_side.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <QSpinBox>

// ---- drawing

void TForm3::RedrawRoomViews() {
    if (!viewsReady_)
        return;
    // The images must be drawn before PresentRoomViews copies them to bitmaps; in the other order
    // the widgets would show the room as it was before the edit.
    DrawTopView(CurrentRoom(), views_);
    DrawSectionViews();
    PresentRoomViews();
    side_->RoomEdited();
    ShowObjectsIn3D();
    ShowSectorWall();
}

// Redraws the two section images from the current slice numbers. Nothing changes on screen until
// PresentRoomViews runs.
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
    // Top is converted after this call and not with the two sections, so that portal views drawn
    // into it reach the bitmap.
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
    // Ctrl with the left button held draws out the chosen sectors.
    if ((event->buttons() & Qt::LeftButton) && (event->modifiers() & Qt::ControlModifier)) {
        int x = 0, z = 0;
        if (TopViewSector(CurrentRoom(), height, p.x(), p.y(), x, z))
            ExtendSelection(x, z);
    } else {
        ObjectMouse(event, false);
    }
    // Sectors count from 1, and Z grows upward while pixel rows grow downward, hence height - y.
    // With x = 2 * TopCell the caption reads X:3.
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
    // Each row stands for four steps of Y and the caption names the last one: row 1 gives Y:3, row
    // 3 gives Y:11.
    const int y = 4 * SectionRow(static_cast<int>(image.Height), p.y()) - 1;
    const QString axis =
        c.View == SectionView::LeftRight ? QStringLiteral("Z:") : QStringLiteral("X:");
    SetCaptionText(axis + QString::number(position) + QStringLiteral(" Y:") + QString::number(y));
}

void TForm3::Image1MouseDown(QMouseEvent* event) {
    // PickTriggerItem is asked first; when it takes the press, no sector is edited or selected by
    // it.
    if (!viewsReady_ || PickTriggerItem(event))
        return;
    Room& room = CurrentRoom();
    const QPoint p = event->position().toPoint();
    const bool left = event->button() == Qt::LeftButton;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    int x = 0;
    int z = 0;
    const bool inGrid =
        TopViewSector(room, static_cast<int>(views_.Top.Height), p.x(), p.y(), x, z);
    // Ctrl+click chooses the sector whose trigger and functions the sector
    // panel shows, whatever mode the view is in; with Shift it widens the
    // choice to a rectangle (the sectors of a doorway). The sectors stay as
    // they are. Ctrl with the right button offers the commands on them.
    if (event->modifiers() & Qt::ControlModifier) {
        // When ExtendSelection returns false, Ctrl+Shift+click falls through to SelectSector and
        // chooses the single sector.
        if (left && inGrid && !(shift && ExtendSelection(x, z)))
            SelectSector(x, z);
        else if (event->button() == Qt::RightButton)
            // Shown once this press is over: a command chosen there is its
            // own undo step, not part of the press's.
            QMetaObject::invokeMethod(
                this, [this, at = event->globalPosition().toPoint()] { ShowTopViewMenu(at); },
                Qt::QueuedConnection);
        // Returns for any Ctrl press, even one outside the grid, so that Ctrl never reaches the
        // object or sector editing below.
        return;
    }
    // Objects come before sectors: while one can be placed, a left press belongs to the object
    // panel and must not change the sector under it.
    if (ObjectMouse(event, true))
        return;
    if (!shift) {
        if (!inGrid)
            return;
        // The last argument tells the buttons apart: true for the left one, false for any other.
        SetTopViewSector(room, x, z, left);
        RedrawRoomViews();
    } else if (left) {
        // Places the selected portal view; with none selected there is nothing to move.
        if (PlacePortalView(room, list_->currentRow(), x, z))
            RedrawRoomViews();
    }
}

// Collects the texture, light and link fields of one section's controls. Slice, run length, shape
// and link mode are not part of the panel; SectionMouseDown puts them into the SectionEdit.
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
    // The fields are read and their links checked before anything else, so a refused link leaves
    // the room untouched.
    const SectionPanel panel = ReadPanel(c);
    const std::string error = SectionLinkError(editor_.project, panel);
    if (!error.empty()) {
        Message(error);
        return;
    }

    Room& room = CurrentRoom();
    // Joins the buttons already held with the one just pressed: pressing left while right is held
    // edits floor and ceiling together.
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
    // Shift turns the left button from editing into picking, but leaves the right button alone:
    // Shift+right still edits the ceiling.
    edit.Floor = left && !shift;
    edit.Ceiling = right;
    edit.Appearance = ctrl;

    const bool editing = edit.Floor || edit.Ceiling;
    if (editing)
        ApplySectionEdit(room, edit, panel);

    // Runs after the edit, so with both buttons down and Shift held the pick reads the room with
    // the new ceiling.
    if (left && shift) {
        // The left-right section runs along Z at a fixed X, the other along X at a fixed Z; Slice
        // is the fixed coordinate and Position the one under the mouse.
        const int x = c.View == SectionView::LeftRight ? edit.Slice : edit.Position;
        const int z = c.View == SectionView::LeftRight ? edit.Position : edit.Slice;
        SectorPick pick{};
        if (PickSector(room, x, z, pick))
            ShowPick(c, pick);
    }

    // A pick or a press of another button changes no sector, so the images already drawn are only
    // presented again.
    if (editing)
        RedrawRoomViews();
    else
        PresentRoomViews();
}

// Copies a picked sector's values into the controls, ready for the next edit. The order of the
// link fields matters because LinkFieldChanged clears the opposing ones as they change.
void TForm3::ShowPick(SectionControls& c, const SectorPick& pick) {
    for (int row = 0; row < 5; ++row) {
        c.FloorTextures[row]->setValue(pick.Panel.FloorTextures[row]);
        c.FloorLights[row]->setValue(pick.Panel.FloorLights[row]);
        c.CeilingTextures[row]->setValue(pick.Panel.CeilingTextures[row]);
        c.CeilingLights[row]->setValue(pick.Panel.CeilingLights[row]);
    }
    // Set directly because fields that already hold the picked values do not run the rule, which
    // would leave the old mode in place.
    c.LinkMode = pick.LinkMode;
    // Each field set to a new value runs the link rule, as a user's edit would.
    if (pick.LinkMode == 1) {
        // Side goes first, as its change clears Above and Below. Picking Side 0, Above 3, Below 5
        // thus ends with 3 and 5 intact.
        c.Side->setValue(pick.Panel.Side);
        c.Above->setValue(pick.Panel.Above);
        c.Below->setValue(pick.Panel.Below);
    } else {
        // Here Side goes last, as a change of Above or Below clears it. Picking Side 7 sets the
        // other two to 0, then Side to 7 and the mode to 2.
        c.Above->setValue(pick.Panel.Above);
        c.Below->setValue(pick.Panel.Below);
        c.Side->setValue(pick.Panel.Side);
    }
}

// Keeps Side and the pair Above and Below exclusive: a change on one side zeroes the other. Above
// and Below do not clear each other, so both may be set at once.
void TForm3::LinkFieldChanged(SectionControls& c, QSpinBox* field) {
    // The fields this rule clears do not run it again.
    if (inLinkRule_)
        return;
    inLinkRule_ = true;
    if (field == c.Side) {
        c.Above->setValue(0);
        c.Below->setValue(0);
        // A Side of 0 means no side link, so the mode falls back to 1, the same as for Above and
        // Below.
        c.LinkMode = TypedValue(c.Side) != 0 ? 2 : 1;
    } else {
        c.Side->setValue(0);
        c.LinkMode = 1;
    }
    inLinkRule_ = false;
}

// ---- objects on the top view

namespace {

// A top view pixel and the world point under it: the view shows the room's
// sectors TopCell pixels each, north up.
constexpr int MarkerRadius = 6;

} // namespace

// Passes left button presses and drags to the object panel while it is placing. Returns true when
// the event is used up, so that the caller does not also edit a sector.
bool TForm3::ObjectMouse(QMouseEvent* event, bool press) {
    const bool left = (event->buttons() | event->button()) & Qt::LeftButton;
    if (!objects_->Placing() || !left)
        return false;
    const Room& room = CurrentRoom();
    const RoomArea area = AreaOfRoom(room);
    const QPoint p = event->position().toPoint();
    const int height = static_cast<int>(views_.Top.Height);
    // A sector is 1024 world units wide and TopCell pixels on screen, so a pixel 3 * TopCell from
    // the left edge lies at X0 + 3072. Multiplying before dividing keeps the fraction of a sector,
    // in 64 bits.
    const int64_t x = area.X0 + int64_t{p.x()} * 1024 / TopCell;
    const int64_t z = area.Z0 + int64_t{height - p.y()} * 1024 / TopCell;
    if (!press) {
        // A drag is passed on without the grid test that a press gets, so it may carry a point
        // outside the room.
        objects_->Drag(x, z);
        return true;
    }
    int sx = 0, sz = 0;
    // A press outside the grid places nothing but still counts as used.
    if (!TopViewSector(room, height, p.x(), p.y(), sx, sz))
        return true;
    const bool exact = event->modifiers() & Qt::ShiftModifier;
    // The marker radius is converted to world units, the same measure as x and z, so the reach
    // matches the drawn circle.
    objects_->Press(x, z, sx, sz, exact, int64_t{MarkerRadius} * 1024 / TopCell);
    return true;
}

// Draws the object markers over the top view, using the inverse of the conversion in ObjectMouse;
// the two must change together. X0 + 1536 lands one and a half cells from the left edge.
void TForm3::PaintObjectMarkers(QPainter& painter) {
    if (!viewsReady_)
        return;
    const RoomArea area = AreaOfRoom(CurrentRoom());
    const int height = static_cast<int>(views_.Top.Height);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    for (const ThingMarker& m : objects_->Markers()) {
        const QPointF at((m.X - area.X0) * double(TopCell) / 1024.0,
                         height - (m.Z - area.Z0) * double(TopCell) / 1024.0);
        // Indexed by the numeric value of ThingKind, which must stay within 0 to 3; a further kind
        // needs its own colour here.
        static const QColor colours[] = {QColor(220, 40, 40), QColor(60, 140, 60),
                                         QColor(230, 190, 30), QColor(60, 90, 220)};
        const QColor colour = colours[static_cast<int>(m.Ref.Kind)];
        painter.setPen(QPen(m.Selected ? QColor(255, 255, 0) : Qt::black, m.Selected ? 3 : 1));
        painter.setBrush(colour);
        painter.drawEllipse(at, MarkerRadius, MarkerRadius);
        if (m.Ref.Kind == ThingKind::Light) {
            // A light faces nowhere: rays all round, as a sun is drawn.
            for (int ray = 0; ray < 8; ++ray) {
                // Eight rays, 45 degrees apart, from one to five pixels outside the circle.
                const double a = ray * 3.14159265358979 / 4;
                const QPointF d(std::cos(a), std::sin(a));
                painter.drawLine(at + d * (MarkerRadius + 1), at + d * (MarkerRadius + 5));
            }
        } else {
            // A line the way it faces: 0 north (up), a quarter turn east.
            const double turn = static_cast<uint16_t>(m.Angle) * 2.0 * 3.14159265358979 / 65536.0;
            // Angles are 65536 to the turn, and the unsigned cast wraps negative ones: -16384
            // becomes 49152, three quarters of a turn, so the line points west. Cosine is negated
            // because screen Y grows downward.
            painter.drawLine(at,
                             at + QPointF(std::sin(turn), -std::cos(turn)) * (MarkerRadius + 4));
        }
        painter.setPen(Qt::black);
        painter.drawText(at + QPointF(MarkerRadius + 2, -MarkerRadius), m.Text);
    }
}
