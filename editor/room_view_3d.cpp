/*
 * Keeps one set of prepared scenes and redraws them on demand, turning mouse, wheel and key input
 * into camera moves, picks and drags. Changes from outside only set dirty flags and ask for a
 * repaint; paintGL then rebuilds what is flagged, in a fixed order, because rebuilding the rooms
 * can flag the objects and marks in turn. While circling, orbit_ is the source and Orbit derives
 * camera_ from it; in flight camera_ is moved directly and orbit_ is caught up on leaving. The
 * panel wires its switches to the view, but holds it without a parent until CheckOpenGl either
 * places or deletes it.
 */
#include "room_view_3d.h"

#include "model/flip_rooms.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// A drag of 100 pixels turns 40 degrees, in orbit and flight alike.
constexpr float TurnPerPixel = 0.4f; // degrees
// Shift makes it 1024, and so does a wheel notch in flight.
constexpr float FlyStep = 256.0f;     // world units a key press
// Two notches in give 0.85 * 0.85 = 0.7225 of the distance; one notch out divides by 0.85, about
// 1.18 times.
constexpr float WheelZoom = 0.85f;    // distance factor a wheel notch
// Counted as across plus down: a move of 2 and 1 is still a click, 2 and 2 is not.
constexpr int ClickSlack = 3;         // pixels a click may move and stay a click

} // namespace

// ---- RoomView3D

RoomView3D::RoomView3D(Editor& editor, QWidget* parent)
    : QOpenGLWidget(parent), editor_(editor), meshes_(MaxProjectRooms),
      dirty_(MaxProjectRooms, true) {
    setObjectName(QStringLiteral("View3D"));
    // The flight keys arrive only while the view has the focus, which a click gives it.
    setFocusPolicy(Qt::ClickFocus);
    setMinimumSize(160, 120);
    setToolTip(QStringLiteral("Lewy przycisk: obrót, prawy: przesunięcie, kółko: zbliżenie; "
                              "w trybie lotu W, A, S, D, R, F"));
}

// The renderer's OpenGL resources can be freed only with their context current. A view that was
// never initialised has none.
RoomView3D::~RoomView3D() {
    if (ready_) {
        makeCurrent();
        renderer_.Release();
        doneCurrent();
    }
}

// On failure ready_ stays false, so paintGL draws nothing and the scenes are made without being
// sent to the renderer.
void RoomView3D::initializeGL() {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context || !renderer_.Initialise([context](const char* name) {
            return reinterpret_cast<void*>(context->getProcAddress(name));
        })) {
        emit Unavailable(QString::fromStdString(context ? renderer_.Error() : "brak kontekstu OpenGL"));
        return;
    }
    ready_ = true;
    // Textures and rooms set before the context existed were only stored, so the first frame has
    // to send them.
    texturesDirty_ = true;
    sceneDirty_ = true;
}

void RoomView3D::SetTextures(std::shared_ptr<const BaseTextures> textures) {
    // Null becomes an empty set, as the update methods dereference the pointer unchecked.
    textures_ = textures ? std::move(textures) : std::make_shared<BaseTextures>();
    texturesDirty_ = true;
    // The faces' atlas positions depend on the pages.
    ProjectChanged();
}

void RoomView3D::SetBaseObjects(std::shared_ptr<const BaseObjects> objects) {
    baseObjects_ = objects ? std::move(objects) : std::make_shared<BaseObjects>();
    objectsDirty_ = true;
    ItemsChanged(); // the level's version tells which types are doors and blocks
    update();
}

void RoomView3D::SetPlacedObjects(std::vector<PlacedObject> objects) {
    placed_ = std::move(objects);
    objectsDirty_ = markersDirty_ = true;
    ItemsChanged(); // the selected item's triggers are marked
    // Starts the clock that paintGL stops at the end of the next frame.
    sinceEdit_.start();
    update();
}

void RoomView3D::SetCameras(std::vector<CameraMarker> cameras) {
    cameras_ = std::move(cameras);
    objectsDirty_ = markersDirty_ = true;
    update();
}

void RoomView3D::SetAllRooms(bool all) {
    allRooms_ = all;
    // The next frame outside flight looks at the new extent. The rooms' own flags are left alone,
    // so meshes already made are reused.
    framed_ = false;
    sceneDirty_ = markersDirty_ = true;
    objectsDirty_ = true;
    marksDirty_ = true;
    update();
}

void RoomView3D::SetLight(SceneLight light) {
    // Leaving early matters: a change of light makes every shown room's mesh again.
    if (light == light_)
        return;
    light_ = light;
    ProjectChanged(); // every room's faces carry their shading
}

// Taking off needs no step of its own: camera_ already holds the orbit's position, and the flight
// starts there.
void RoomView3D::SetFlyMode(bool fly) {
    if (fly == fly_)
        return;
    fly_ = fly;
    if (!fly_) {
        // Back to circling the point the flight was looking at.
        float f[3], r[3], u[3];
        CameraAxes(camera_.Yaw, camera_.Pitch, f, r, u);
        orbit_.Yaw = camera_.Yaw;
        orbit_.Pitch = camera_.Pitch;
        // The target is set the orbit's distance ahead along the view direction; flying does not
        // alter that distance.
        orbit_.TargetX = camera_.X + f[0] * orbit_.Distance;
        orbit_.TargetY = camera_.Y + f[1] * orbit_.Distance;
        orbit_.TargetZ = camera_.Z + f[2] * orbit_.Distance;
        Orbit(orbit_);
    }
}

void RoomView3D::RoomEdited() {
    const int current = editor_.project.CurrentRoom;
    // Rooms count from 1 and the flags from 0; with no valid current room no mesh is flagged.
    if (current >= 1 && current <= MaxProjectRooms)
        dirty_[current - 1] = true;
    sceneDirty_ = markersDirty_ = true;
    overlayDirty_ = true;
    marksDirty_ = true; // floors carry the marks
    sinceEdit_.start();
    update();
}

void RoomView3D::ProjectChanged() {
    std::fill(dirty_.begin(), dirty_.end(), true);
    sceneDirty_ = markersDirty_ = true;
    objectsDirty_ = true;
    overlayDirty_ = true;
    marksDirty_ = true;
    // The camera is framed afresh only when another room has become current, so new textures or
    // light leave the view where the user put it.
    if (shownRoom_ != editor_.project.CurrentRoom)
        framed_ = false;
    update();
}

void RoomView3D::FrameScene() {
    float min[3] = {0, 0, 0}, max[3] = {0, 0, 0};
    SceneBounds(scene_, min, max);
    // Orbit replaces orbit_ whole, so the angles are saved and put back: framing changes the
    // target and distance, not the direction of view.
    const float yaw = orbit_.Yaw, pitch = orbit_.Pitch;
    Orbit(OrbitAround(min, max));
    orbit_.Yaw = yaw;
    orbit_.Pitch = pitch;
    Orbit(orbit_);
    framed_ = true;
}

// Changes to the orbit go through here, or camera_, which is what gets drawn, would lag behind.
// The pitch stops short of vertical, where the heading is lost, and a zoom from 280 to 238 ends at
// 256.
void RoomView3D::Orbit(const OrbitCamera& orbit) {
    orbit_ = orbit;
    orbit_.Pitch = std::clamp(orbit_.Pitch, -89.0f, 89.0f);
    orbit_.Distance = std::clamp(orbit_.Distance, 256.0f, 300000.0f);
    camera_ = CameraOfOrbit(orbit_);
}

void RoomView3D::UpdateScene() {
    const Project& project = editor_.project;
    const int count = std::min<int>(project.RoomCount, MaxProjectRooms);
    const int current = project.CurrentRoom;
    scene_ = Scene{};
    QString problems;
    for (int r = 1; r <= count; ++r) {
        // A room that is not shown keeps its dirty flag, so its mesh is made only once it comes
        // into view.
        if ((!allRooms_ && r != current) || !ShownInState(project, r, editor_.state.ShowFlipped))
            continue;
        if (dirty_[r - 1]) {
            // The mesh depends on whether its room is the current one, so choosing another room
            // must flag the meshes, as ProjectChanged does; sceneDirty_ alone would reuse the old
            // ones.
            meshes_[r - 1] = MeshOfRoom(project.Rooms[r - 1], r, *textures_, r == current, light_);
            dirty_[r - 1] = false;
        }
        AppendRoomMesh(scene_, meshes_[r - 1]);
        // A room with an error still adds whatever mesh it has; the error is only reported.
        if (!meshes_[r - 1].Error.empty())
            problems += QString::fromLocal8Bit(meshes_[r - 1].Error) + QLatin1Char('\n');
    }
    renderer_.SetScene(scene_);
    sceneDirty_ = false;
    // Which objects and marks are shown depends on the current room. paintGL tests these flags
    // after this call, so they are rebuilt in the same frame.
    if (shownRoom_ != current)
        objectsDirty_ = marksDirty_ = true;
    shownRoom_ = current;
    // Sent even when empty, which hides the panel's earlier text.
    emit RoomProblems(problems.trimmed());
}

void RoomView3D::UpdateObjects() {
    objectScene_ = Scene{};
    AppendPlacedObjects(objectScene_, ShownObjects(), *baseObjects_, *textures_);
    AppendCameraMarkers(objectScene_, ShownCameras());
    renderer_.SetObjects(objectScene_);
    objectsDirty_ = false;
}

void RoomView3D::paintGL() {
    QElapsedTimer frame;
    frame.start();
    if (!ready_)
        return;
    if (texturesDirty_) {
        renderer_.SetTextures(*textures_);
        texturesDirty_ = false;
    }
    // Must come before the objects and marks, whose flags it may set.
    if (sceneDirty_)
        UpdateScene();
    if (objectsDirty_)
        UpdateObjects();
    if (overlayDirty_)
        UpdateOverlay();
    if (marksDirty_)
        UpdateMarks();
    // Comes after the rooms, whose bounds it needs, and before the markers, which are sized for
    // the camera it sets. In flight framing waits, and happens on the first frame after landing.
    if (!framed_ && !fly_)
        FrameScene();
    // Markers are sized by their distance from the eye and the view's height, so moving or
    // resizing remakes them, while turning on the spot does not.
    if (markersDirty_ || height() != markersHeight_ || camera_.X != markersCamera_.X ||
        camera_.Y != markersCamera_.Y || camera_.Z != markersCamera_.Z)
        UpdateMarkers();
    // Qt's sizes are in logical pixels: at a ratio of 1.5, a width of 800 is drawn as 1200.
    const qreal ratio = devicePixelRatioF();
    renderer_.Render(static_cast<int>(width() * ratio), static_cast<int>(height() * ratio),
                     camera_);
    // Finished drawing, not merely queued: the figures below are honest.
    renderer_.Functions().glFinish();
    frameMs_ = frame.nsecsElapsed() / 1e6;
    if (sinceEdit_.isValid()) {
        editToFrameMs_ = sinceEdit_.nsecsElapsed() / 1e6;
        // Stopped here so that later frames, such as those of a camera move, do not overwrite the
        // edit's time.
        sinceEdit_.invalidate();
    }
    ++frames_;
    emit FrameDrawn();
}

void RoomView3D::mousePressEvent(QMouseEvent* event) {
    lastMouse_ = pressAt_ = event->position().toPoint();
    // Any press, of any button, ends a drag or waiting click begun before it.
    dragging_ = clickPending_ = pickPending_ = false;
    if (event->button() != Qt::LeftButton)
        return;
    // Tried first, so that a click naming an item cannot also choose a box, choose a sector or
    // grab an object.
    if (pickingItem_) {
        pickPending_ = true;
        return;
    }
    // With the boxes shown, Ctrl+click belongs to them and does not reach the sector choice below.
    if (showBoxes_ && (event->modifiers() & Qt::ControlModifier)) {
        SelectBoxAt(float(event->position().x()), float(event->position().y()));
        return;
    }
    // Ctrl+click chooses a sector whatever the mode; a drag still turns.
    if ((event->modifiers() & Qt::ControlModifier) && !fly_ && ChooseSector(event->position()))
        return;
    // PressOnObject does more than test: on a hit it starts the drag and announces the object.
    // Only a press that meets nothing may become a floor click.
    if (placing_ && !fly_ && !PressOnObject(event->position()))
        clickPending_ = true;
}

void RoomView3D::mouseReleaseEvent(QMouseEvent* event) {
    const bool still = event->button() == Qt::LeftButton &&
                       (event->position().toPoint() - pressAt_).manhattanLength() <= ClickSlack;
    // Both answers are read before the flags are cleared below.
    const bool click = clickPending_ && still;
    const bool pick = pickPending_ && still;
    dragging_ = clickPending_ = pickPending_ = false;
    if (pick) {
        // The order counts: picking reads pickingCamera_, which SetPickingItem(false) clears, and
        // the waiting is over before the signal, so a receiver may start a new one.
        const int picked = PickUnderMouse(event->position());
        SetPickingItem(false);
        emit ItemPicked(picked);
        return;
    }
    if (click)
        ClickFloor(event->position(), event->modifiers() & Qt::ShiftModifier);
}

void RoomView3D::SetShowBoxes(bool show) {
    showBoxes_ = show;
    // Switching off goes through the same rebuild, which then leaves the overlay empty and drops
    // the selected box.
    overlayDirty_ = true;
    update();
}

void RoomView3D::SelectBoxAt(float x, float y) {
    if (overlayDirty_)
        UpdateOverlay();
    float origin[3], direction[3];
    Ray(QPointF(x, y), origin, direction);
    selectedBox_ = BoxUnderRay(overlay_, origin, direction);
    overlayScene_ = OverlayScene(overlay_, selectedBox_);
    if (ready_) {
        makeCurrent();
        renderer_.SetOverlay(overlayScene_);
        doneCurrent();
    }
    update();
}

// The boxes of every room: the navigation joins rooms, so it is made whole.
void RoomView3D::UpdateOverlay() {
    overlayDirty_ = false;
    overlay_ = {};
    if (showBoxes_) {
        std::string error;
        overlay_ = OverlayOfProject(editor_.project, editor_.state.ProgramDir + "floor.dat", navigationItems_,
                                    LevelVersion(), &error);
        if (!error.empty())
            emit RoomProblems(QString::fromStdString("Pola nawigacji: " + error));
    }
    // The number refers to the previous list of boxes: with box 12 selected and only 10 made now,
    // nothing stays selected.
    if (selectedBox_ >= int(overlay_.Boxes.size()))
        selectedBox_ = -1;
    overlayScene_ = OverlayScene(overlay_, selectedBox_);
    if (ready_)
        renderer_.SetOverlay(overlayScene_);
}

void RoomView3D::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ && (event->buttons() & Qt::LeftButton)) {
        // Kept up during an object's drag too, so the view does not jump by the whole distance if
        // turning follows.
        lastMouse_ = event->position().toPoint();
        DragObject(event->position());
        return;
    }
    const QPoint p = event->position().toPoint();
    const float dx = static_cast<float>(p.x() - lastMouse_.x());
    const float dy = static_cast<float>(p.y() - lastMouse_.y());
    lastMouse_ = p;
    if (fly_) {
        if (event->buttons() & Qt::LeftButton) {
            camera_.Yaw += dx * TurnPerPixel;
            // Flight bypasses Orbit, so it has to limit the pitch itself.
            camera_.Pitch = std::clamp(camera_.Pitch - dy * TurnPerPixel, -89.0f, 89.0f);
            update();
        }
        return;
    }
    OrbitCamera orbit = orbit_;
    if (event->buttons() & Qt::LeftButton) {
        orbit.Yaw += dx * TurnPerPixel;
        orbit.Pitch -= dy * TurnPerPixel;
    } else if (event->buttons() & (Qt::RightButton | Qt::MiddleButton)) {
        // The point under the mouse follows it.
        float f[3], r[3], u[3];
        CameraAxes(orbit.Yaw, orbit.Pitch, f, r, u);
        // The view is 60 degrees high, so at the target's distance it spans 2 * distance * tan 30.
        // At distance 10000 and height 600 a pixel is about 19.2 units. The maximum avoids
        // dividing by a zero height.
        const float perPixel =
            2.0f * orbit.Distance * std::tan(30.0f * 3.14159265f / 180.0f) / std::max(1, height());
        // The target moves against the mouse across the view, which makes the scene appear to move
        // with it.
        orbit.TargetX += (-r[0] * dx + u[0] * dy) * perPixel;
        orbit.TargetY += (-r[1] * dx + u[1] * dy) * perPixel;
        orbit.TargetZ += (-r[2] * dx + u[2] * dy) * perPixel;
    } else {
        return;
    }
    Orbit(orbit);
    update();
}

void RoomView3D::wheelEvent(QWheelEvent* event) {
    // Qt reports 120 for an ordinary notch; finer devices send less, giving fractions of one.
    const float notches = event->angleDelta().y() / 120.0f;
    if (fly_) {
        float f[3], r[3], u[3];
        CameraAxes(camera_.Yaw, camera_.Pitch, f, r, u);
        camera_.X += f[0] * FlyStep * 4 * notches;
        camera_.Y += f[1] * FlyStep * 4 * notches;
        camera_.Z += f[2] * FlyStep * 4 * notches;
    } else {
        // As a power, the factor suits fractions and both directions: half a notch in gives about
        // 0.92.
        ZoomTowards(event->position(), std::pow(WheelZoom, notches));
    }
    update();
}

void RoomView3D::keyPressEvent(QKeyEvent* event) {
    if (!fly_) {
        // Keys not used here go to the base class, so the window can still act on them.
        QOpenGLWidget::keyPressEvent(event);
        return;
    }
    float f[3], r[3], u[3];
    CameraAxes(camera_.Yaw, camera_.Pitch, f, r, u);
    const float step = FlyStep * ((event->modifiers() & Qt::ShiftModifier) ? 4.0f : 1.0f);
    const float* axis = nullptr;
    float sign = 1;
    // World Y grows downwards, so F adds to it and R takes away.
    const float down[3] = {0, 1, 0};
    switch (event->key()) {
    case Qt::Key_W: axis = f; break;
    case Qt::Key_S: axis = f; sign = -1; break;
    case Qt::Key_D: axis = r; break;
    case Qt::Key_A: axis = r; sign = -1; break;
    case Qt::Key_F: axis = down; break;
    case Qt::Key_R: axis = down; sign = -1; break;
    // Returning here also ensures that axis is set by the time it is used below.
    default:
        QOpenGLWidget::keyPressEvent(event);
        return;
    }
    camera_.X += axis[0] * step * sign;
    camera_.Y += axis[1] * step * sign;
    camera_.Z += axis[2] * step * sign;
    update();
}

// ---- View3DPanel

View3DPanel::View3DPanel(Editor& editor, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("View3DPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* switches = new QHBoxLayout;
    auto* all = new QCheckBox(QStringLiteral("Wszystkie pomieszczenia"), this);
    all->setObjectName(QStringLiteral("AllRooms"));
    all->setToolTip(QStringLiteral("Pokaż wszystkie pomieszczenia zamiast bieżącego"));
    auto* fly = new QCheckBox(QStringLiteral("Lot (WASD)"), this);
    fly->setObjectName(QStringLiteral("FlyMode"));
    fly->setToolTip(QStringLiteral("W, A, S, D: ruch, R, F: góra, dół, lewy przycisk: rozglądanie"));
    auto* gameLight = new QCheckBox(QStringLiteral("Światło gry"), this);
    gameLight->setObjectName(QStringLiteral("GameLight"));
    auto* boxes = new QCheckBox(QStringLiteral("Pola nawigacji"), this);
    boxes->setObjectName(QStringLiteral("NavigationBoxes"));
    boxes->setToolTip(QStringLiteral("Pola, po których przeciwnicy szukają drogi, w kolorach stref; "
                                     "Ctrl+klik na polu pokazuje pola z nim sąsiadujące"));
    gameLight->setToolTip(QStringLiteral("Tylko światła wierzchołków, jak w grze; bez zaznaczenia "
                                         "ściany, podłogi i spadki są cieniowane według kierunku"));
    switches->addWidget(all);
    switches->addWidget(fly);
    switches->addWidget(gameLight);
    switches->addWidget(boxes);
    switches->addStretch(1);
    layout->addLayout(switches);

    stack_ = new QStackedLayout;
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("View3DMessage"));
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignCenter);
    // The first page added becomes the current one, so the still empty message stands here until
    // CheckOpenGl adds the view.
    stack_->addWidget(message_);
    layout->addLayout(stack_, 1);
    problems_ = new QLabel(this);
    problems_->setObjectName(QStringLiteral("View3DProblems"));
    problems_->setWordWrap(true);
    problems_->hide();
    layout->addWidget(problems_);

    switches_ = {all, fly, gameLight};
    // Made and wired now, but kept out of the window until CheckOpenGl has
    // found OpenGL working: once an OpenGL widget has been in a window, the
    // window draws through OpenGL, which a platform without it cannot.
    view_ = new RoomView3D(editor, nullptr);
    // Connected before the view is placed, since its initialisation, which may report failure, can
    // only come later.
    connect(view_, &RoomView3D::Unavailable, this, &View3DPanel::ShowMessage);
    connect(view_, &RoomView3D::RoomProblems, this, [this](const QString& text) {
        problems_->setText(text);
        problems_->setVisible(!text.isEmpty());
    });
    connect(all, &QCheckBox::toggled, view_, &RoomView3D::SetAllRooms);
    connect(fly, &QCheckBox::toggled, view_, &RoomView3D::SetFlyMode);
    connect(boxes, &QCheckBox::toggled, view_, &RoomView3D::SetShowBoxes);
    // Having view_ as the context drops this connection when the view is deleted, so the body
    // never runs with a null view_.
    connect(gameLight, &QCheckBox::toggled, view_, [this](bool game) {
        view_->SetLight(game ? SceneLight::Game : SceneLight::Editor);
    });
}

View3DPanel::~View3DPanel() {
    // Once in the stack the view is the panel's child, and Qt deletes it with the panel.
    if (view_ && !view_->parentWidget())
        delete view_; // never placed: OpenGL was not asked for
}

// Asked only when the window is first shown, not when it is made: the probe
// loads the OpenGL driver, which was over a third of the editor's start. It
// must come before the window exists: an OpenGL widget in a window of a
// platform without OpenGL would spoil the whole window, so the view
// stays out of it until then.
void View3DPanel::CheckOpenGl() {
    if (checked_)
        return;
    checked_ = true;
    QOpenGLContext probe;
    // The probe serves only this test and goes at the end of the call; the view makes its own
    // context.
    if (probe.create()) {
        stack_->addWidget(view_);
        stack_->setCurrentWidget(view_);
        return;
    }
    delete view_;
    // View() reports the missing OpenGL through this null, so callers have to check for it.
    view_ = nullptr;
    ShowMessage(QStringLiteral("nie udało się tu uruchomić OpenGL"));
    for (QWidget* widget : switches_)
        widget->setEnabled(false);
}

// Reached from CheckOpenGl and from the view's Unavailable signal. In the second case the view
// still exists behind the message and View() is not null.
void View3DPanel::ShowMessage(const QString& text) {
    message_->setText(QStringLiteral("Brak widoku 3D: ") + text +
                      QStringLiteral(". Cała reszta edytora działa bez niego."));
    stack_->setCurrentWidget(message_);
}

QString View3DPanel::Message() const {
    // The page on top decides, not the label's text.
    return stack_->currentWidget() == message_ ? message_->text() : QString();
}
