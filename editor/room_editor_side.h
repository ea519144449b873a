#pragma once

// What stands beside the room editor's tabs: the 3D view above and the base
// level's textures below. The room editor tells it when the window is
// activated (the base level may have changed, any room may have) and after
// every edit of the current room.

#include "model/editor_state.h"

#include <QSplitter>

class TextureWindow;
class View3DPanel;

class RoomEditorSide : public QSplitter {
    Q_OBJECT
  public:
    explicit RoomEditorSide(Editor& editor, QWidget* parent = nullptr);

    TextureWindow* Textures() const { return textures_; }
    View3DPanel* View() const { return view_; }

    // Gives the side its share of the screen beside `pages` once, when the
    // editor is first shown: what the tabs do not need, up to two fifths;
    // nothing (a handle at the edge to pull it out) on a narrow screen.
    void ShareWidth(QSplitter* splitter, QWidget* pages);

    void Activate();
    void RoomEdited();

  private:
    Editor& editor_;
    TextureWindow* textures_ = nullptr;
    View3DPanel* view_ = nullptr;
    bool shared_ = false;
};
