#pragma once

// Opens the room editor of the fixture with its 3D view and waits for the
// view's first frame; null when the window or the frame never comes.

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
