/*
 * Shows a level's object textures as a grid of numbered tiles and lets a click write a texture's
 * number into a spin box. ShowBaseLevel reads the level and cuts its textures into tiles_, Rebuild
 * fills the list from those images, and TexturesChanged then makes the swatches redraw.
 * AttachField pairs a spin box with a swatch and starts watching its focus; eventFilter keeps the
 * last focused box in target_, which is where PickTexture writes. Indexes inside the window start
 * at 0, while labels and spin boxes hold the index plus one.
 */
#include "texture_window.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstring>

namespace {

constexpr int TileSide = 48;
constexpr int BandHeight = 14; // the number's band below each tile
constexpr int TileGap = 6;
constexpr int SwatchSide = 16;

// Both sides use 4 bytes per pixel, so a row of 32 pixels copies 128 bytes into the image's own
// scan line. An empty picture gives a null image, which Rebuild and RefreshSwatch test for before
// they scale.
QImage ToQImage(const ArgbPicture& picture) {
    if (picture.Pixels.empty())
        return {};
    QImage image(picture.Width, picture.Height, QImage::Format_ARGB32);
    for (int y = 0; y < picture.Height; ++y)
        std::memcpy(image.scanLine(y), picture.Pixels.data() + std::size_t(y) * picture.Width,
                    std::size_t(picture.Width) * 4);
    return image;
}

// Small textures grow by whole texels, so they stay sharp.
QPixmap Scaled(const QImage& tile, int side) {
    // The longer side becomes `side` and the other follows in proportion: 64 by 32 at side 48
    // gives 48 by 24.
    return QPixmap::fromImage(tile.scaled(side, side, Qt::KeepAspectRatio, Qt::FastTransformation));
}

// Every tile the same cell whatever the texture's size or the game: the
// picture centred in a square, its number on a band of its own below it, so
// numbers never cover pictures and the rows line up.
class TileDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {TileSide, TileSide + BandHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Measured from the item's top left corner with fixed sizes, so a larger rectangle from
        // the view does not shift the band.
        const QRect cell(option.rect.topLeft(), QSize(TileSide, TileSide + BandHeight));
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(cell, option.palette.base());
        const QPixmap picture =
            qvariant_cast<QIcon>(index.data(Qt::DecorationRole)).pixmap(TileSide, TileSide);
        if (!picture.isNull()) {
            // On a dense screen a pixmap can hold more pixels than the area it covers, so centring
            // needs the logical size. A picture 24 high starts 12 below the cell's top.
            const QSize size = picture.deviceIndependentSize().toSize();
            painter->drawPixmap(cell.left() + (TileSide - size.width()) / 2,
                                cell.top() + (TileSide - size.height()) / 2, picture);
        }
        const QRect band(cell.left(), cell.top() + TileSide, TileSide, BandHeight);
        painter->fillRect(band, selected ? option.palette.highlight() : option.palette.dark());
        painter->setPen(selected ? option.palette.highlightedText().color()
                                 : option.palette.brightText().color());
        QFont small = option.font;
        small.setPixelSize(BandHeight - 3);
        painter->setFont(small);
        painter->drawText(band, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
        if (selected) {
            painter->setPen(option.palette.highlight().color());
            // A one pixel outline reaches one pixel past the rectangle's width and height;
            // shrinking it by one keeps the frame inside the cell.
            painter->drawRect(cell.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }
};

} // namespace

TextureWindow::TextureWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TextureWindow"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("TextureMessage"));
    message_->setWordWrap(true);
    message_->hide();
    layout->addWidget(message_);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("TextureList"));
    list_->setToolTip(QStringLiteral("Kliknij teksturę, aby wpisać ją w ostatnio wybrane pole"));
    list_->setViewMode(QListView::IconMode);
    list_->setIconSize(QSize(TileSide, TileSide));
    // The view does not take ownership of a delegate, so the list is made its parent to have it
    // deleted along with it.
    list_->setItemDelegate(new TileDelegate(list_));
    list_->setGridSize(QSize(TileSide + TileGap, TileSide + BandHeight + TileGap));
    list_->setResizeMode(QListView::Adjust);
    list_->setMovement(QListView::Static);
    list_->setUniformItemSizes(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Clicking a tile must not take the focus from the field it fills.
    list_->setFocusPolicy(Qt::NoFocus);
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { PickTexture(item->data(Qt::UserRole).toInt()); });
    layout->addWidget(list_, 1);
}

bool TextureWindow::ShowBaseLevel(const std::string& path) {
    // read_ tells "nothing read yet" from "read with an empty path", as path_ starts out empty. A
    // path that failed counts as read too, so asking for it again does not retry.
    if (read_ && path == path_)
        return false;
    read_ = true;
    path_ = path;
    // A fresh object replaces the old one instead of being filled in place, so holders of
    // SharedTextures keep a consistent earlier set.
    auto textures = std::make_shared<BaseTextures>(LoadBaseTextures(path, problem_));
    textures_ = textures;
    tiles_.clear();
    tiles_.reserve(textures->Textures.size());
    for (int i = 0; i < static_cast<int>(textures->Textures.size()); ++i)
        tiles_.push_back(ToQImage(CutObjectTexture(*textures, i)));
    // tiles_ must be complete by now: Rebuild reads it, and so do the swatches that the signal
    // refreshes.
    Rebuild();
    emit TexturesChanged();
    return true;
}

void TextureWindow::Rebuild() {
    message_->setText(QString::fromLocal8Bit(problem_));
    message_->setVisible(!problem_.empty());
    list_->clear();
    for (int i = 0; i < static_cast<int>(tiles_.size()); ++i) {
        auto* item = new QListWidgetItem(QString::number(i + 1), list_);
        // The click handler reads this 0-based index back; the visible text is one higher.
        item->setData(Qt::UserRole, i);
        if (!tiles_[i].isNull())
            item->setIcon(QIcon(Scaled(tiles_[i], TileSide)));
        item->setToolTip(QStringLiteral("%1: strona %2").arg(i + 1).arg(textures_->Textures[i].Page));
    }
}

QImage TextureWindow::TileImage(int index) const {
    if (index < 0 || index >= static_cast<int>(tiles_.size()))
        return {};
    return tiles_[index];
}

void TextureWindow::PickTexture(int index) {
    // target_ is a QPointer, so it turns null by itself when the field is destroyed, and a click
    // then does nothing.
    if (!target_ || index < 0 || index >= static_cast<int>(tiles_.size()))
        return;
    // The value the field holds for a texture is its number plus one; setting
    // it reports the change exactly as typing would.
    target_->setValue(index + 1);
}

// The row is created without a parent, so the caller must place it in a layout or otherwise own
// it. Adding the field to the row's layout makes the row its parent.
QWidget* TextureWindow::AttachField(QSpinBox* field) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(field, 1);
    auto* swatch = new QLabel(row);
    swatch->setObjectName(field->objectName() + QStringLiteral("Swatch"));
    swatch->setFixedSize(SwatchSide, SwatchSide);
    layout->addWidget(swatch);
    field->installEventFilter(this);
    auto refresh = [this, field, swatch] { RefreshSwatch(field, swatch); };
    // With the swatch as context, both connections end when it is destroyed, so refresh is not
    // called with a dead label.
    connect(field, &QSpinBox::valueChanged, swatch, refresh);
    connect(this, &TextureWindow::TexturesChanged, swatch, refresh);
    refresh();
    return row;
}

void TextureWindow::RefreshSwatch(QSpinBox* field, QLabel* swatch) const {
    // A field at 0 asks for index -1, gets a null image and so clears the swatch.
    const QImage tile = TileImage(field->value() - 1);
    if (tile.isNull())
        swatch->clear();
    else
        swatch->setPixmap(Scaled(tile, SwatchSide));
}

bool TextureWindow::eventFilter(QObject* watched, QEvent* event) {
    // Focus leaving a field is ignored on purpose of keeping the target, and the event still goes
    // on to the field.
    if (event->type() == QEvent::FocusIn)
        if (auto* field = qobject_cast<QSpinBox*>(watched))
            target_ = field;
    return QWidget::eventFilter(watched, event);
}
