/*
 * Turns the objects and textures of a base level into a tree of pictured types and reports which
 * one the user picks. SetBase derives entries_ from the objects and pictures_ at the same indices,
 * and Rebuild stores in each type's row its index into both. A change of the current row runs
 * ItemChosen, which records that index and emits TypeChosen. Entries, pictures and rows have to
 * change together, so a newly read level also goes through SetBase.
 */
#include "object_catalogue_widget.h"

#include "object_picture.h"

#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A null image means there is nothing to show: the id is missing from its table, or the moveable
// is of an invisible type. Rebuild then leaves the row without an icon.
QImage PictureOf(const CatalogueEntry& e, const BaseObjects& objects, const BaseTextures& textures,
                 int side) {
    if (e.Kind == ObjectKind::Sprite) {
        const auto s = objects.Sprites.find(e.Id);
        return s == objects.Sprites.end() ? QImage() : PictureOfSprite(s->second, textures, side);
    }
    // The game never draws these; their meshes are placeholders.
    if (e.Kind == ObjectKind::Moveable && IsInvisibleType(objects.LevelVersion, e.Id))
        return QImage();
    const auto& table = e.Kind == ObjectKind::Static ? objects.Statics : objects.Moveables;
    const auto m = table.find(e.Id);
    return m == table.end() ? QImage() : PictureOfModel(m->second, textures, side);
}

} // namespace

ObjectCatalogueWidget::ObjectCatalogueWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ObjectCatalogue"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("ObjectCatalogueMessage"));
    message_->setWordWrap(true);
    message_->hide();
    layout->addWidget(message_);
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("ObjectCatalogueTree"));
    tree_->setHeaderHidden(true);
    tree_->setIconSize(QSize(PictureSide, PictureSide));
    tree_->setUniformRowHeights(true);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setToolTip(QStringLiteral("Wybierz typ obiektu, a potem kliknij sektor, aby go postawić"));
    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { ItemChosen(item); });
    layout->addWidget(tree_, 1);
}

void ObjectCatalogueWidget::SetBase(std::shared_ptr<const BaseObjects> objects,
                                    std::shared_ptr<const BaseTextures> textures) {
    // Null arguments become empty objects, so the pictures below can dereference both pointers.
    objects_ = objects ? std::move(objects) : std::make_shared<BaseObjects>();
    textures_ = textures ? std::move(textures) : std::make_shared<BaseTextures>();
    entries_ = CatalogueOfBaseLevel(*objects_);
    pictures_.clear();
    pictures_.reserve(entries_.size());
    for (const CatalogueEntry& e : entries_)
        pictures_.push_back(PictureOf(e, *objects_, *textures_, PictureSide));
    // The old index could name a different entry of the new list, so the choice is dropped.
    chosen_ = -1;
    Rebuild();
}

bool ObjectCatalogueWidget::ShowBaseLevel(const std::string& path,
                                          std::shared_ptr<const BaseTextures> textures) {
    // path_ starts empty, so without read_ a first call with an empty path could pass for a level
    // already shown. New textures alone also cause a reload, since the pictures depend on them.
    if (read_ && path == path_ && textures == textures_)
        return false;
    read_ = true;
    path_ = path;
    auto objects = std::make_shared<BaseObjects>(LoadBaseObjects(path, problem_));
    SetBase(std::move(objects), std::move(textures));
    return true;
}

void ObjectCatalogueWidget::Rebuild() {
    message_->setText(QString::fromStdString(problem_));
    message_->setVisible(!problem_.empty());
    // Clearing and filling the tree can move its current item; unblocked, that would emit
    // TypeChosen without the user choosing anything.
    const QSignalBlocker quiet(tree_);
    tree_->clear();
    QTreeWidgetItem* group = nullptr;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const CatalogueEntry& e = entries_[i];
        // A heading starts wherever the group differs from the previous entry's: groups A, A, B
        // give headings before entries 0 and 2. This relies on entries of one group standing next
        // to each other.
        if (!group || i == 0 || entries_[i - 1].Group != e.Group) {
            group = new QTreeWidgetItem(tree_, {QString::fromUtf8(ObjectGroupName(e.Group))});
            group->setFlags(Qt::ItemIsEnabled);
            group->setExpanded(true);
        }
        auto* item = new QTreeWidgetItem(group, {QString::fromStdString(e.Name)});
        item->setData(0, Qt::UserRole, int(i));
        item->setToolTip(0, QStringLiteral("%1 (numer %2)").arg(QString::fromStdString(e.Name)).arg(e.Id));
        if (!pictures_[i].isNull())
            item->setIcon(0, QIcon(QPixmap::fromImage(pictures_[i])));
    }
}

void ObjectCatalogueWidget::ItemChosen(QTreeWidgetItem* item) {
    // Headings carry no index in UserRole, so moving onto one keeps the last choice.
    if (!item || !item->data(0, Qt::UserRole).isValid())
        return;
    const int index = item->data(0, Qt::UserRole).toInt();
    if (index < 0 || index >= int(entries_.size()))
        return;
    chosen_ = index;
    emit TypeChosen(entries_[std::size_t(index)].Kind, entries_[std::size_t(index)].Id);
}

std::optional<CatalogueEntry> ObjectCatalogueWidget::Chosen() const {
    if (chosen_ < 0)
        return std::nullopt;
    return entries_[std::size_t(chosen_)];
}

bool ObjectCatalogueWidget::Choose(ObjectKind kind, int32_t id) {
    for (int g = 0; g < tree_->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = tree_->topLevelItem(g);
        for (int c = 0; c < group->childCount(); ++c) {
            const CatalogueEntry& e = entries_[std::size_t(group->child(c)->data(0, Qt::UserRole).toInt())];
            if (e.Kind == kind && e.Id == id) {
                // The signal of the current item changing does the rest through ItemChosen. When
                // the row is already current, nothing changes and TypeChosen is not emitted again.
                tree_->setCurrentItem(group->child(c));
                return true;
            }
        }
    }
    return false;
}

QImage ObjectCatalogueWidget::Picture(ObjectKind kind, int32_t id) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].Kind == kind && entries_[i].Id == id)
            return pictures_[i];
    return {};
}

QString ObjectCatalogueWidget::Message() const {
    return QString::fromStdString(problem_);
}
