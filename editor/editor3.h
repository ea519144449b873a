#pragma once

// The room editor: one modal window that edits the current room sector by
// sector in a top view and two section views.

#include "model/editor_state.h"

#include <QDialog>

class TForm3 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm3(Editor& editor, QWidget* parent = nullptr);
    ~TForm3() override;

  private:
    Editor& editor_;
};
