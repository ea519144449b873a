#pragma once

// The base level's textures beside the room editor: every object texture of
// the project's base level as a tile with its number (the number a texture
// field shows for it, one more than the stored one). Clicking a tile puts the
// texture into the room editor's texture field that has, or last had, the
// focus, as if it had been typed there; each texture field shows a small
// swatch of its texture. The level is read once, and again when the path
// changes; without a readable one a message names the file and the fields
// work with numbers only.

#include "../level/object_textures.h"

#include <QImage>
#include <QPointer>
#include <QSpinBox>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QLabel;
class QListWidget;


class TextureWindow : public QWidget {
    Q_OBJECT
  public:
    explicit TextureWindow(QWidget* parent = nullptr);

    // Reads the base level unless it is the one already read; true when the
    // textures changed.
    bool ShowBaseLevel(const std::string& path);
    const BaseTextures& Textures() const { return *textures_; }
    std::shared_ptr<const BaseTextures> SharedTextures() const { return textures_; }
    // The message shown instead of the textures; empty when they are shown.
    const std::string& Problem() const { return problem_; }

    // Takes a texture field of the room editor into the window's care: its
    // focus is followed, and it comes back inside a row with its swatch, to be
    // placed where the field was meant to go.
    QWidget* AttachField(QSpinBox* field);
    // The field a click on a tile fills: the one with, or last with, focus.
    QSpinBox* TargetField() const { return target_; }

    // The tile of texture `index` (0-based); null when there is none.
    QImage TileImage(int index) const;

    // A click on tile `index` (0-based).
    void PickTexture(int index);

  signals:
    void TexturesChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Rebuild();
    void RefreshSwatch(QSpinBox* field, QLabel* swatch) const;

    std::shared_ptr<const BaseTextures> textures_ = std::make_shared<BaseTextures>();
    std::vector<QImage> tiles_;
    std::string path_;
    bool read_ = false;
    std::string problem_;
    QPointer<QSpinBox> target_;
    QLabel* message_ = nullptr;
    QListWidget* list_ = nullptr;
};
