#pragma once

// Opens the room editor of the fixture with its 3D view and waits for the
// view's first frame; null when the window or the frame never comes.

#include "../model/items_rooms.h"
#include "../room_view_3d.h"
#include "room_editor_fixture.h"

inline RoomView3D* OpenView3D(RoomEditorFixture& f) {
    // No window manager on the virtual display: exposed is what counts.
    f.form->show();
    f.form->activateWindow();
    if (!QTest::qWaitForWindowExposed(f.form.get()))
        return nullptr;
    auto* view = f.find<RoomView3D>("View3D");
    // The first frame comes once the window is on screen.
    if (!QTest::qWaitFor([&] { return view->FramesDrawn() > 0; }))
        return nullptr;
    return view;
}

// The pixel of the view a world point is drawn at, through the view's own
// projection.
inline QPoint PixelOf(RoomView3D* view, double x, double y, double z) {
    const Matrix4 m = ViewProjection(view->Camera(), float(view->width()) / float(view->height()));
    double c[4];
    for (int r = 0; r < 4; ++r)
        c[r] = m[r] * x + m[4 + r] * y + m[8 + r] * z + m[12 + r];
    return QPoint(qRound((c[0] / c[3] + 1) / 2 * view->width()),
                  qRound((1 - c[1] / c[3]) / 2 * view->height()));
}

// The world middle of sector (x, z) of room `slot`, 1-based sectors.
inline QPointF Middle(RoomEditorFixture& f, int slot, int x, int z) {
    const RoomArea a = AreaOfRoom(f.project->Rooms[slot]);
    return QPointF(double(a.X0 + (x - 1) * 1024 + 512), double(a.Z0 + (z - 1) * 1024 + 512));
}

// An item of `type` at the middle of a sector of room `slot`, on the ground.
inline PlacedItem ItemAt(RoomEditorFixture& f, int slot, int x, int z, int16_t type) {
    PlacedItem item;
    item.Type = type;
    item.Room = int16_t(slot);
    const QPointF m = Middle(f, slot, x, z);
    item.X = int32_t(m.x());
    item.Z = int32_t(m.y());
    return item;
}
