#pragma once

// The room editor's 3D view: the current room, or all rooms, drawn from the
// faces the build generates, with the base level's textures, the faces'
// lights as shading, portal outlines and the start marker. The mouse orbits
// (left button), pans (right or middle button) and zooms (wheel); in fly mode
// W, A, S, D move, R and F rise and sink, and the left button turns. An edit
// regenerates only the edited room and shows in the next frame.
//
// Where OpenGL cannot be had (no context, or too old for the shaders) the
// panel shows a message instead of the view and the editor goes on.

#include "../builder/camera_markers.h"
#include "../builder/navigation_overlay.h"
#include "../builder/object_scene.h"
#include "../builder/room_scene.h"
#include "../builder/view_markers.h"
#include "model/editor_state.h"
#include "scene_renderer.h"
#include "view_camera.h"

#include <QElapsedTimer>
#include <QOpenGLWidget>
#include <QWidget>

#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QStackedLayout;

class RoomView3D : public QOpenGLWidget {
    Q_OBJECT
  public:
    explicit RoomView3D(Editor& editor, QWidget* parent = nullptr);
    ~RoomView3D() override;

    void SetTextures(std::shared_ptr<const BaseTextures> textures);
    // The base level's models for the placed objects.
    void SetBaseObjects(std::shared_ptr<const BaseObjects> objects);
    // What stands in the level: drawn with the rooms (those of another room
    // only when all rooms are shown). Only this list is sent again on a
    // change; the rooms stay as they are.
    void SetPlacedObjects(std::vector<PlacedObject> objects);
    // The items document's cameras, drawn as markers with the objects of
    // the rooms shown.
    void SetCameras(std::vector<CameraMarker> cameras);
    void SetAllRooms(bool all);
    void SetFlyMode(bool fly);
    // Editor light (each face also shaded by its facing) or game light.
    void SetLight(SceneLight light);
    SceneLight Light() const { return light_; }
    bool FlyMode() const { return fly_; }
    // The current room changed: it is generated again for the next frame.
    void RoomEdited();
    // Any room may have changed (the editor was opened again): all are.
    void ProjectChanged();
    // Looks at the whole of what is shown.
    void FrameScene();

    const Scene& CurrentScene() const { return scene_; }
    const Scene& CurrentObjects() const { return objectScene_; }
    // The marks of the shown rooms' sectors that hold triggers, kill Lara,
    // climbable walls or a monkey-swing ceiling, and of those that trigger
    // the selected item (from the items document's added floor data).
    const Scene& CurrentMarks() const { return marksScene_; }
    // The markers kept at a size on screen: the shown items, the shown rooms'
    // lights and the cameras, and, while all rooms are shown, the current
    // room's outline. Made for the camera of the last frame.
    const Scene& CurrentMarkers() const { return markerScene_; }
    // The markers as they are for the present camera, without a frame.
    void UpdateMarkers();

    // Placing on: a click (press and release in one place) on a floor of the
    // current room asks for a thing there (FloorClicked; with Shift at the
    // point itself), a press on one of its objects or cameras picks it
    // (ObjectGrabbed, CameraGrabbed), and moving with the button held drags
    // it over the floors (ObjectDragged). Off, the left button only turns
    // the view.
    void SetPlacing(bool on);
    // The items document changed (its triggers, its doors): the marks and
    // the navigation overlay are made again when they depend on it.
    void ItemsChanged();
    bool Placing() const { return placing_; }
    // Waiting for an item, or with `camera` for a camera, to be named by a
    // click (a trigger's item, a camera action's camera): a click takes the
    // one under the mouse, of any room shown, and answers ItemPicked; it
    // moves, selects and places nothing. A drag still turns the view and the
    // waiting goes on.
    void SetPickingItem(bool on, bool camera = false);
    bool PickingItem() const { return pickingItem_; }
    bool PickingCamera() const { return pickingItem_ && pickingCamera_; }
    // The navigation overlay: boxes of the project's rooms as a build with
    // navigation makes them, coloured by ground zone; a click on a box
    // outlines it and the boxes it overlaps.
    void SetShowBoxes(bool show);
    bool ShowBoxes() const { return showBoxes_; }
    const NavigationOverlay& Boxes() const { return overlay_; }
    const Scene& CurrentOverlay() const { return overlayScene_; }
    int SelectedBox() const { return selectedBox_; }
    // Chooses the box under pixel (x, y) of the view (-1 when none).
    void SelectBoxAt(float x, float y);
    // What the frames cost: the last frame's drawing, and the time from the
    // last edit to the end of the frame that showed it (-1 before any).
    double LastFrameMilliseconds() const { return frameMs_; }
    double LastEditToFrameMilliseconds() const { return editToFrameMs_; }
    int FramesDrawn() const { return frames_; }
    const ViewCamera& Camera() const { return camera_; }

  signals:
    void Unavailable(const QString& reason);
    void FrameDrawn();
    void RoomProblems(const QString& text);
    // slot 0-based, sector 1-based, world point.
    void FloorClicked(int slot, int sectorX, int sectorZ, qint64 x, qint64 z, bool exact);
    // kind: ObjectKind; room 1-based; index in the items document's items or
    // the room's statics.
    void ObjectGrabbed(int kind, int room, int index);
    // index among the items document's cameras.
    void CameraGrabbed(int index);
    // The grabbed object is to go to the world point on the floor of room
    // `slot` (0-based; -1 when the point lies on no floor).
    void ObjectDragged(int slot, qint64 x, qint64 z);
    // The click the waiting for an item ended with: the item's index in the
    // items document (the camera's, when a camera was wanted), -1 when the
    // click met none.
    void ItemPicked(int index);
    // Ctrl+click on a floor of the current room: the sector (1-based) the
    // room editor's sector panel is to show.
    void SectorChosen(int sectorX, int sectorZ);

  protected:
    void initializeGL() override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void UpdateScene();
    void UpdateObjects();
    void UpdateOverlay();
    void UpdateMarks();
    void Orbit(const OrbitCamera& orbit);
    // The objects the view shows: all, or the current room's.
    std::vector<PlacedObject> ShownObjects() const;
    std::vector<CameraMarker> ShownCameras() const;
    void Ray(const QPointF& at, float origin[3], float direction[3]) const;
    bool PressOnObject(const QPointF& at);
    bool PressOnCamera(const float origin[3], const float direction[3], float objectEnter);
    int PickUnderMouse(const QPointF& at) const;
    void DragObject(const QPointF& at);
    void ClickFloor(const QPointF& at, bool exact);
    bool ChooseSector(const QPointF& at);
    // The wheel's zoom keeps the point under the mouse where it is.
    void ZoomTowards(const QPointF& at, float factor);
    int32_t LevelVersion() const;

    Editor& editor_;
    SceneRenderer renderer_;
    bool ready_ = false;
    std::shared_ptr<const BaseTextures> textures_ = std::make_shared<BaseTextures>();
    bool texturesDirty_ = true;
    std::vector<RoomMesh> meshes_; // one per project room slot
    std::vector<bool> dirty_;
    bool sceneDirty_ = true;
    bool allRooms_ = false;
    SceneLight light_ = SceneLight::Editor;
    bool framed_ = false;
    int shownRoom_ = 0;
    Scene scene_;
    std::shared_ptr<const BaseObjects> baseObjects_ = std::make_shared<BaseObjects>();
    std::vector<PlacedObject> placed_;
    std::vector<CameraMarker> cameras_;
    Scene objectScene_;
    bool objectsDirty_ = true;
    bool showBoxes_ = false;
    bool overlayDirty_ = true;
    NavigationOverlay overlay_;
    Scene overlayScene_;
    int selectedBox_ = -1;
    std::vector<PlacedItem> navigationItems_; // the doors and blocks the overlay was made with
    Scene marksScene_;
    bool marksDirty_ = true;
    Scene markerScene_;
    bool markersDirty_ = true;
    ViewCamera markersCamera_; // the camera the markers were sized for
    int markersHeight_ = 0;    // and the view's height then

    bool placing_ = false;
    PlacedObject grabbed_;   // the object a press picked, while dragged
    bool dragging_ = false;
    bool clickPending_ = false; // a press on no object: a click if not moved
    bool pickingItem_ = false;
    bool pickingCamera_ = false; // what the waiting wants is a camera
    bool pickPending_ = false;  // a press while picking: a pick if not moved
    QPoint pressAt_;

    bool fly_ = false;
    OrbitCamera orbit_;
    ViewCamera camera_;
    QPoint lastMouse_;

    QElapsedTimer sinceEdit_;
    double frameMs_ = -1;
    double editToFrameMs_ = -1;
    int frames_ = 0;
};

// The view with its switches ("Wszystkie pomieszczenia", "Lot (WASD)",
// "Światło gry") and
// the message shown instead of it when OpenGL is missing.
class View3DPanel : public QWidget {
    Q_OBJECT
  public:
    explicit View3DPanel(Editor& editor, QWidget* parent = nullptr);
    ~View3DPanel() override;

    // Null when OpenGL is missing (known once CheckOpenGl has run).
    RoomView3D* View() const { return view_; }
    // Finds out whether OpenGL works here, once, and puts the message in
    // place of the view when it does not. The window must call it before it
    // is first shown.
    void CheckOpenGl();
    // The message shown instead of the view; empty while the view is shown.
    QString Message() const;

  private:
    void ShowMessage(const QString& text);

    RoomView3D* view_ = nullptr;
    QLabel* message_ = nullptr;
    QLabel* problems_ = nullptr;
    QStackedLayout* stack_ = nullptr;
    QList<QWidget*> switches_; // disabled without OpenGL
    bool checked_ = false;
};
