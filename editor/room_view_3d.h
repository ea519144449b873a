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

#include "../builder/navigation_overlay.h"
#include "../builder/object_scene.h"
#include "../builder/room_scene.h"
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

  protected:
    void initializeGL() override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void UpdateScene();
    void UpdateObjects();
    void UpdateOverlay();
    void Orbit(const OrbitCamera& orbit);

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
    Scene objectScene_;
    bool objectsDirty_ = true;
    bool showBoxes_ = false;
    bool overlayDirty_ = true;
    NavigationOverlay overlay_;
    Scene overlayScene_;
    int selectedBox_ = -1;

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

    // Null when OpenGL is missing.
    RoomView3D* View() const { return view_; }
    // The message shown instead of the view; empty while the view is shown.
    QString Message() const;

  private:
    void ShowMessage(const QString& text);

    RoomView3D* view_ = nullptr;
    QLabel* message_ = nullptr;
    QLabel* problems_ = nullptr;
    QStackedLayout* stack_ = nullptr;
};
