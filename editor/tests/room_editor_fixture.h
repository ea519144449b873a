#pragma once

// A room editor on a heap Project of three 10 x 10 rooms, opened on room 1
// the way the main window opens it, with services that record the messages
// instead of showing boxes. Helpers drive the real widgets by object name.

#include "../../images/zolgraph.h"
#include "../../level/short_string.h"
#include "../editor3.h"
#include "../model/editor_state.h"
#include "../model/project.h"
#include "recording_services.h"
#include "room_fixture.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QListWidget>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

// Reads a field of a packed record by value: QCOMPARE takes references, which
// must not bind to the records' unaligned fields.
template <typename T> T Value(T field) {
    return field;
}

// Room defaults: floor 127 and ceiling 139 (game 0 and -12), textures shown
// 11..20 (stored 10..19), light 16; the border ring is walls.
inline void FillRoom(Room& room, int sectorsX, int sectorsZ, const std::string& name) {
    MakeWalledRoom(room, sectorsX, sectorsZ, 0, 0);
    SetShortString(room.Name, name);
    for (int i = 0; i < 10; ++i)
        room.DefaultTextures[i] = 10 + i;
    room.RoomLight = 16;
    for (int i = 0; i < sectorsX * sectorsZ; ++i)
        room.RoomSectors[i].LinkKind = 1;
}

struct RoomEditorFixture : RecordingEditor {
    std::unique_ptr<TForm3> form;

    explicit RoomEditorFixture(int sectorsX = 10, int sectorsZ = 10, int rooms = 3) {
        state.ProgramDir = QCoreApplication::applicationDirPath().toStdString() + "/";
        try {
            LoadBmpPalette(state.ProgramDir + "paleta.bmp", state.Palette);
        } catch (...) {
            // The views draw in palette indexes; the tests read those.
        }
        project->RoomCount = static_cast<uint8_t>(rooms);
        project->CurrentRoom = 1;
        for (int r = 0; r < rooms; ++r)
            FillRoom(project->Rooms[r], sectorsX, sectorsZ, "Room #" + std::to_string(r + 1));
        form = std::make_unique<TForm3>(editor);
    }

    Room& room() { return project->Rooms[project->CurrentRoom - 1]; }
    LevelSector& sector(int x, int z) {
        return room().Grid.Sectors[(x - 1) * room().Grid.SectorsZ + (z - 1)];
    }
    RoomSector& shapes(int x, int z) {
        return room().RoomSectors[(x - 1) * room().Grid.SectorsZ + (z - 1)];
    }

    // Shows the window as the main window's exec() would and waits for its
    // activation.
    bool Open() {
        form->show();
        return QTest::qWaitForWindowActive(form.get());
    }

    template <typename T = QWidget> T* find(const char* name) {
        T* widget = form->findChild<T*>(QString::fromLatin1(name));
        if (widget == nullptr)
            qFatal("no widget %s", name);
        return widget;
    }
    QSpinBox* spin(int number) {
        return find<QSpinBox>(QStringLiteral("SpinEdit%1").arg(number).toLatin1().constData());
    }
    void set(int number, int value) { spin(number)->setValue(value); }

    // Clicks a view at a pixel of its picture: brings its tab forward and
    // scrolls the pixel into sight first, so the click lands on the view.
    void click(const char* image, int px, int py, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        RoomViewImage* view = find<RoomViewImage>(image);
        show(view, px, py);
        QTest::mouseClick(view, button, modifiers, QPoint(px, py));
    }
    void move(const char* image, int px, int py) {
        RoomViewImage* view = find<RoomViewImage>(image);
        show(view, px, py);
        QTest::mouseMove(view, QPoint(px, py));
    }
    void show(RoomViewImage* view, int px, int py) {
        auto* pages = find<QTabWidget>("PageControl1");
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(view))
                pages->setCurrentIndex(i);
        for (QWidget* w = view->parentWidget(); w; w = w->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(w))
                scroll->ensureVisible(px, py, 1, 1);
    }
    void press(const char* button) {
        QTest::mouseClick(find<QAbstractButton>(button), Qt::LeftButton);
    }
};
