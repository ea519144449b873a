#pragma once

// What stands beside the room editor's tabs: the 3D view above and the base
// level's textures below. The room editor tells it when the window is
// activated (the base level may have changed, any room may have) and after
// every edit of the current room.

#include "model/editor_state.h"

#include <QSplitter>

#include <memory>
#include <vector>

struct BaseObjects;

class ObjectPanel;
class TextureWindow;
class View3DPanel;

class RoomEditorSide : public QSplitter {
    Q_OBJECT
  public:
    explicit RoomEditorSide(Editor& editor, QWidget* parent = nullptr);

    TextureWindow* Textures() const { return textures_; }
    View3DPanel* View() const { return view_; }

    // Gives the side its share of the screen beside `pages` once, when the
    // editor is first shown: what the tabs do not need, up to two fifths
    // (a third on a screen narrower than 1600 pixels);
    // nothing (a handle at the edge to pull it out) on a narrow screen.
    void ShareWidth(QSplitter* splitter, QWidget* pages);

    void Activate();
    void RoomEdited();

    // The items document's items and statics in the 3D view, drawn with the
    // base level's models, and its cameras as markers; the one the object
    // panel picked is highlighted.
    // Nothing is sent again while the document and the pick are unchanged,
    // so a room edit does not rebuild every object's triangles.
    void SetBaseObjects(std::shared_ptr<const BaseObjects> objects);
    // The 3D view places, picks and drags through the object panel, as the
    // top view does, while the panel's placing is on.
    void AttachObjects(ObjectPanel* panel);
    void ShowObjects(int selectedItem, int selectedStaticRoom, int selectedStatic,
                     int selectedCamera = -1);

  private:
    Editor& editor_;
    TextureWindow* textures_ = nullptr;
    View3DPanel* view_ = nullptr;
    bool shared_ = false;
    std::shared_ptr<const BaseObjects> baseObjects_;
    // What the view was last given, to tell when to give it again.
    ItemsDocument shown_;
    std::vector<int> shownPick_;
    int shownCamera_ = -1;
    bool camerasShown_ = false;
};
