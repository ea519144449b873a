#pragma once

// The object catalogue as a widget: the types the base level offers, grouped
// under their headings (enemies, pickups, keys and puzzle items, doors,
// switches, traps, other, static meshes), each with its name and a small
// picture drawn from the base level. Choosing one (a click, or the keyboard)
// emits the type; the host decides what placing means.
//
// Children: "ObjectCatalogueTree" (the list), "ObjectCatalogueMessage" (why
// the base level shows no objects; hidden otherwise).

#include "../editor/model/object_catalogue.h"
#include "../level/object_models.h"
#include "../level/object_textures.h"

#include <QImage>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

class ObjectCatalogueWidget : public QWidget {
    Q_OBJECT
  public:
    static constexpr int PictureSide = 40;

    explicit ObjectCatalogueWidget(QWidget* parent = nullptr);

    // Shows the catalogue of these objects, pictured with these textures.
    void SetBase(std::shared_ptr<const BaseObjects> objects,
                 std::shared_ptr<const BaseTextures> textures);
    // Reads the objects of the base level at `path` (unless it is the one
    // shown) and shows them with `textures`; without a readable level the
    // message says why. True when the catalogue changed.
    bool ShowBaseLevel(const std::string& path, std::shared_ptr<const BaseTextures> textures);

    const std::vector<CatalogueEntry>& Entries() const { return entries_; }
    std::shared_ptr<const BaseObjects> Objects() const { return objects_; }
    // The type chosen last; none before a choice or after the base changed.
    std::optional<CatalogueEntry> Chosen() const;
    // Chooses a type as a click would; false when the catalogue lacks it.
    bool Choose(ObjectKind kind, int32_t id);
    // The picture of a listed type; null when it is not listed.
    QImage Picture(ObjectKind kind, int32_t id) const;
    QString Message() const;

  signals:
    void TypeChosen(ObjectKind kind, int id);

  private:
    void Rebuild();
    void ItemChosen(QTreeWidgetItem* item);

    std::shared_ptr<const BaseObjects> objects_ = std::make_shared<BaseObjects>();
    std::shared_ptr<const BaseTextures> textures_ = std::make_shared<BaseTextures>();
    std::vector<CatalogueEntry> entries_;
    std::vector<QImage> pictures_; // one an entry
    int chosen_ = -1;
    std::string path_;
    bool read_ = false;
    std::string problem_;
    QTreeWidget* tree_ = nullptr;
    QLabel* message_ = nullptr;
};
