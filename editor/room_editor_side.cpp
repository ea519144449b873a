#include "room_editor_side.h"

#include "object_panel.h"
#include "room_view_3d.h"
#include "texture_window.h"

#include "../builder/camera_markers.h"
#include "../builder/level_objects.h"
#include "../level/short_string.h"
#include "model/windows1250.h"

#include <QScreen>

#include <algorithm>

RoomEditorSide::RoomEditorSide(Editor& editor, QWidget* parent)
    : QSplitter(Qt::Vertical, parent), editor_(editor) {
    setObjectName(QStringLiteral("RoomEditorSide"));
    view_ = new View3DPanel(editor, this);
    textures_ = new TextureWindow(this);
    addWidget(view_);
    addWidget(textures_);
    // Never wider or taller than asked: the tabs beside keep what they need.
    setMinimumSize(1, 1);
    setStretchFactor(0, 3);
    setStretchFactor(1, 2);
    if (RoomView3D* view = view_->View())
        connect(textures_, &TextureWindow::TexturesChanged, view,
                [this, view] { view->SetTextures(textures_->SharedTextures()); });
}

void RoomEditorSide::Activate() {
    // Read again only when the project names another base level.
    textures_->ShowBaseLevel(ProjectText(editor_.project.BaseLevelPath));
    if (RoomView3D* view = view_->View())
        view->ProjectChanged();
}

void RoomEditorSide::RoomEdited() {
    if (RoomView3D* view = view_->View())
        view->RoomEdited();
}

void RoomEditorSide::ShareWidth(QSplitter* splitter, QWidget* pages) {
    if (shared_)
        return;
    shared_ = true;
    // The window has its size by now (maximised, or as a test gave it); the
    // screen is the fallback for a window not yet laid out.
    QScreen* screen = window()->screen();
    int total = splitter->window()->width();
    if (total <= 0)
        total = screen ? screen->availableGeometry().width() : splitter->width();
    const int needed = pages->minimumSizeHint().width() + 40;
    const int spare = total - needed;
    // Below 1600 pixels the top view and the panels need more than the 3D view.
    const int share = total < 1600 ? total / 3 : total * 2 / 5;
    const int side = spare >= 320 ? std::min(spare, share) : 0;
    splitter->setSizes({total - side, side});
}

void RoomEditorSide::SetBaseObjects(std::shared_ptr<const BaseObjects> objects) {
    baseObjects_ = std::move(objects);
    shownPick_.clear(); // the models changed: send the objects again
    if (RoomView3D* view = view_->View())
        view->SetBaseObjects(baseObjects_);
}

void RoomEditorSide::ShowObjects(int selectedItem, int selectedStaticRoom, int selectedStatic,
                                 int selectedCamera) {
    RoomView3D* view = view_->View();
    if (!view)
        return;
    const ItemsDocument& document = editor_.state.Items;
    const bool functionsChanged =
        document.AddedFloorData != shown_.AddedFloorData || document.Links != shown_.Links;
    // The triggers tell which cameras are currents' targets, shown where they pull to.
    if (!camerasShown_ || selectedCamera != shownCamera_ || document.Cameras != shown_.Cameras ||
        functionsChanged) {
        camerasShown_ = true;
        shownCamera_ = selectedCamera;
        shown_.Cameras = document.Cameras;
        view->SetCameras(CameraMarkersOfDocument(document, editor_.project, selectedCamera));
    }
    if (functionsChanged) {
        shown_.AddedFloorData = document.AddedFloorData;
        shown_.Links = document.Links;
        view->ItemsChanged(); // the triggers' marks
    }
    const std::vector<int> pick{selectedItem, selectedStaticRoom, selectedStatic};
    if (pick == shownPick_ && document.Items == shown_.Items && document.Rooms == shown_.Rooms)
        return;
    shown_.Items = document.Items;
    shown_.Rooms = document.Rooms;
    shownPick_ = pick;
    // Without a base level every object still shows, as a marker box.
    static const BaseObjects none;
    view->SetPlacedObjects(PlacedObjectsOfDocument(document, baseObjects_ ? *baseObjects_ : none,
                                                   selectedItem, selectedStaticRoom,
                                                   selectedStatic));
}

void RoomEditorSide::AttachObjects(ObjectPanel* panel) {
    RoomView3D* view = view_->View();
    if (!view)
        return;
    view->SetPlacing(panel->Placing());
    connect(panel, &ObjectPanel::PlacingToggled, view, &RoomView3D::SetPlacing);
    connect(view, &RoomView3D::FloorClicked, panel,
            [panel](int, int sx, int sz, qint64 x, qint64 z, bool exact) {
                panel->PlaceOnSector(sx, sz, x, z, exact);
            });
    connect(view, &RoomView3D::ObjectGrabbed, panel, [panel](int kind, int, int index) {
        const bool isStatic = kind == int(ObjectKind::Static);
        panel->Grab(ThingRef{isStatic ? ThingKind::Static : ThingKind::Item, index});
    });
    connect(view, &RoomView3D::CameraGrabbed, panel,
            [panel](int index) { panel->Grab(ThingRef{ThingKind::Camera, index}); });
    connect(view, &RoomView3D::ObjectDragged, panel,
            [panel](int slot, qint64 x, qint64 z) { panel->Drag(x, z, slot); });
}
