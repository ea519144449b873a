// The 3D view's part in placing: picking floors and objects under the mouse,
// dragging the picked object, and the marks of sectors with triggers.

#include "room_view_3d.h"

#include "../builder/navigation.h"
#include "../builder/scene_pick.h"
#include "../builder/sector_marks_scene.h"
#include "model/flip_rooms.h"
#include "model/items_triggers.h"

#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

void RoomView3D::SetPlacing(bool on) {
    placing_ = on;
    dragging_ = clickPending_ = false;
}

int32_t RoomView3D::LevelVersion() const {
    if (baseObjects_ && baseObjects_->LevelVersion != 0)
        return baseObjects_->LevelVersion;
    return editor_.state.Items.Form == ItemsForm::Tr2 ? LevelVersionTr2 : LevelVersionTr1;
}

void RoomView3D::ItemsChanged() {
    marksDirty_ = markersDirty_ = true; // the lights are the document's
    std::vector<PlacedItem> shaping;
    for (const PlacedItem& item : editor_.state.Items.Items)
        if (ShapesNavigation(LevelVersion(), item.Type))
            shaping.push_back(item);
    if (shaping != navigationItems_) {
        navigationItems_ = std::move(shaping);
        overlayDirty_ = true;
    }
    update();
}

std::vector<PlacedObject> RoomView3D::ShownObjects() const {
    std::vector<PlacedObject> shown;
    for (const PlacedObject& o : placed_)
        if (allRooms_ ? ShownInState(editor_.project, o.Room, editor_.state.ShowFlipped)
                      : o.Room == editor_.project.CurrentRoom)
            shown.push_back(o);
    return shown;
}

std::vector<CameraMarker> RoomView3D::ShownCameras() const {
    if (allRooms_)
        return cameras_;
    std::vector<CameraMarker> shown;
    for (const CameraMarker& c : cameras_)
        if (c.Room == editor_.project.CurrentRoom)
            shown.push_back(c);
    return shown;
}

void RoomView3D::Ray(const QPointF& at, float origin[3], float direction[3]) const {
    RayThroughPixel(camera_, float(at.x()), float(at.y()), float(width()), float(height()),
                    direction);
    origin[0] = camera_.X;
    origin[1] = camera_.Y;
    origin[2] = camera_.Z;
}

// Only the current room's objects and cameras are picked: the object panel
// edits that room's things.
bool RoomView3D::PressOnObject(const QPointF& at) {
    float origin[3], direction[3];
    Ray(at, origin, direction);
    const std::vector<PlacedObject> shown = ShownObjects();
    float enter = 0;
    const int hit = ObjectUnderRay(shown, *baseObjects_, origin, direction, &enter);
    if (PressOnCamera(origin, direction, hit < 0 ? std::numeric_limits<float>::infinity() : enter))
        return true;
    if (hit < 0 || shown[hit].Room != editor_.project.CurrentRoom || shown[hit].Index < 0)
        return false;
    grabbed_ = shown[hit];
    dragging_ = true;
    emit ObjectGrabbed(int(grabbed_.Kind), grabbed_.Room, grabbed_.Index);
    return true;
}

// A camera nearer along the ray than the object met (at `objectEnter`) is
// grabbed as an object is; off every floor, a drag follows the level plane at
// the camera's own height.
bool RoomView3D::PressOnCamera(const float origin[3], const float direction[3],
                               float objectEnter) {
    const std::vector<CameraMarker> shown = ShownCameras();
    float enter = 0;
    const int hit = CameraMarkerUnderRay(shown, origin, direction, &enter);
    if (hit < 0 || enter >= objectEnter || shown[hit].Room != editor_.project.CurrentRoom)
        return false;
    grabbed_ = PlacedObject{};
    grabbed_.X = shown[hit].X, grabbed_.Y = shown[hit].Y, grabbed_.Z = shown[hit].Z;
    grabbed_.Room = shown[hit].Room;
    grabbed_.Index = shown[hit].Index;
    dragging_ = true;
    emit CameraGrabbed(grabbed_.Index);
    return true;
}

void RoomView3D::SetPickingItem(bool on, bool camera) {
    pickingItem_ = on;
    pickingCamera_ = on && camera;
    pickPending_ = false;
    if (on)
        setCursor(Qt::CrossCursor);
    else
        unsetCursor();
}

// Any room's item or camera, as a trigger may name those of every room.
int RoomView3D::PickUnderMouse(const QPointF& at) const {
    float origin[3], direction[3];
    Ray(at, origin, direction);
    return PickUnderRay(pickingCamera_ ? PickTarget::Camera : PickTarget::Item, ShownObjects(),
                        ShownCameras(), *baseObjects_, scene_, origin, direction);
}

// The object follows the floor under the mouse; off every floor, the level
// plane it stood on.
void RoomView3D::DragObject(const QPointF& at) {
    float origin[3], direction[3];
    Ray(at, origin, direction);
    std::optional<FloorPick> pick =
        FloorUnderRay(editor_.project, scene_, origin, direction, grabbed_.Room - 1);
    if (!pick)
        pick = PointOnPlane(grabbed_.Y, origin, direction);
    if (pick)
        emit ObjectDragged(pick->Slot, pick->X, pick->Z);
}

void RoomView3D::ClickFloor(const QPointF& at, bool exact) {
    float origin[3], direction[3];
    Ray(at, origin, direction);
    const int current = editor_.project.CurrentRoom - 1;
    const std::optional<FloorPick> pick =
        FloorUnderRay(editor_.project, scene_, origin, direction, current);
    if (pick && pick->Slot == current)
        emit FloorClicked(pick->Slot, pick->SectorX, pick->SectorZ, pick->X, pick->Z, exact);
}

void RoomView3D::UpdateMarks() {
    marksDirty_ = false;
    marksScene_ = Scene{};
    const ItemsDocument& document = editor_.state.Items;
    const Project& project = editor_.project;
    if (!document.Links.empty()) {
        int selectedItem = -1;
        for (const PlacedObject& o : placed_)
            if (o.Selected && o.Kind != ObjectKind::Static)
                selectedItem = o.Index;
        const int count = std::min<int>(project.RoomCount, MaxProjectRooms);
        for (int r = 1; r <= count; ++r) {
            if ((!allRooms_ && r != project.CurrentRoom) ||
                !ShownInState(project, r, editor_.state.ShowFlipped))
                continue;
            const Room& room = project.Rooms[r - 1];
            AppendSectorMarks(marksScene_, room,
                              SectorMarksOfRoom(document, room, r - 1, selectedItem));
        }
    }
    if (ready_)
        renderer_.SetMarks(marksScene_);
}

bool RoomView3D::ChooseSector(const QPointF& at) {
    float origin[3], direction[3];
    Ray(at, origin, direction);
    const int current = editor_.project.CurrentRoom - 1;
    const std::optional<FloorPick> pick =
        FloorUnderRay(editor_.project, scene_, origin, direction, current);
    if (!pick || pick->Slot != current)
        return false;
    emit SectorChosen(pick->SectorX, pick->SectorZ);
    return true;
}

void RoomView3D::ZoomTowards(const QPointF& at, float factor) {
    // The point under the mouse in the plane through the target that faces
    // the camera; the camera and the target close in on it alike, so it
    // stays under the mouse.
    float origin[3], direction[3];
    Ray(at, origin, direction);
    float f[3], r[3], u[3];
    CameraAxes(orbit_.Yaw, orbit_.Pitch, f, r, u);
    const float along = direction[0] * f[0] + direction[1] * f[1] + direction[2] * f[2];
    OrbitCamera orbit = orbit_;
    const float before = orbit.Distance;
    orbit.Distance *= factor;
    Orbit(orbit);
    // Where the distance stopped at its limits, the zoom is what it became.
    const float applied = orbit_.Distance / before;
    if (along > 1e-4f && applied != 1.0f) {
        const float t = orbit_.Distance / applied / along; // the ray to the target's plane
        const float point[3] = {origin[0] + direction[0] * t, origin[1] + direction[1] * t,
                                origin[2] + direction[2] * t};
        orbit = orbit_;
        orbit.TargetX = point[0] + (orbit_.TargetX - point[0]) * applied;
        orbit.TargetY = point[1] + (orbit_.TargetY - point[1]) * applied;
        orbit.TargetZ = point[2] + (orbit_.TargetZ - point[2]) * applied;
        Orbit(orbit);
    }
}

// The smallest a marker shows, in pixels across.
constexpr float MinMarkerPixels = 14.0f;

void RoomView3D::UpdateMarkers() {
    markersDirty_ = false;
    markersCamera_ = camera_;
    markersHeight_ = height();
    markerScene_ = Scene{};
    std::vector<ViewMarker> markers;
    for (const PlacedObject& o : ShownObjects()) {
        ViewMarker m;
        m.X = o.X, m.Y = o.Y, m.Z = o.Z;
        m.Reach = 0; // the model, or its box, shows it up close
        const float(&rgb)[3] = o.Selected ? SelectedMarkerColour : ItemMarkerColour;
        std::copy(std::begin(rgb), std::end(rgb), m.Rgb);
        markers.push_back(m);
    }
    for (const CameraMarker& c : ShownCameras()) {
        ViewMarker m;
        m.X = c.X, m.Y = c.Y, m.Z = c.Z;
        m.Reach = 0; // its own diamond shows it up close
        const float(&rgb)[3] = c.Selected ? SelectedCameraColour : CameraMarkerColour;
        std::copy(std::begin(rgb), std::end(rgb), m.Rgb);
        markers.push_back(m);
    }
    const ItemsDocument& document = editor_.state.Items;
    const int rooms = std::min<int>(int(document.Rooms.size()), editor_.project.RoomCount);
    for (int slot = 0; slot < rooms; ++slot) {
        if (!allRooms_ && slot != editor_.project.CurrentRoom - 1)
            continue;
        for (const RoomLight& light : document.Rooms[std::size_t(slot)].Lights) {
            ViewMarker m;
            m.X = float(light.X), m.Y = float(light.Y), m.Z = float(light.Z);
            m.Shape = MarkerShape::Star;
            std::copy(std::begin(LightMarkerColour), std::end(LightMarkerColour), m.Rgb);
            markers.push_back(m);
        }
    }
    const float eye[3] = {camera_.X, camera_.Y, camera_.Z};
    // World units per pixel for every unit of distance: the view is 60
    // degrees high.
    const float perPixel =
        2.0f * std::tan(30.0f * 3.14159265f / 180.0f) / float(std::max(1, height()));
    AppendViewMarkers(markerScene_, markers, eye, perPixel, MinMarkerPixels);
    const int current = editor_.project.CurrentRoom;
    if (allRooms_ && current >= 1 && current <= editor_.project.RoomCount)
        AppendRoomOutline(markerScene_, editor_.project.Rooms[current - 1],
                          CurrentRoomOutlineColour);
    if (ready_)
        renderer_.SetMarkers(markerScene_);
}
