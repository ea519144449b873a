#include "map_picture.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Each room is framed in its colour, inside its own outline, and its label
// stands on the same colour darkened. Opaque bands rather than a translucent
// tint over the whole room: blending 80 rooms made a redraw three times as
// slow, and the frame keeps the thumbnail's sector grid as it was.
const QColor CurrentColour(255, 150, 0);
const QColor OddColour(60, 120, 235);
const QColor EvenColour(20, 175, 150);
const QColor OverlapColour(225, 25, 25);
constexpr int FrameWidth = 3;
constexpr int LabelPixels = 10;

const QColor& ColourOf(const MapRoomMark& mark) {
    return mark.Current ? CurrentColour : mark.Number % 2 ? OddColour : EvenColour;
}

void PaintFrame(QPainter& painter, const QRect& area, const QColor& colour) {
    const int band = std::min({FrameWidth, area.width() / 2, area.height() / 2});
    painter.fillRect(QRect(area.left(), area.top(), area.width(), band), colour);
    painter.fillRect(QRect(area.left(), area.bottom() - band + 1, area.width(), band), colour);
    painter.fillRect(QRect(area.left(), area.top(), band, area.height()), colour);
    painter.fillRect(QRect(area.right() - band + 1, area.top(), band, area.height()), colour);
}

QString LabelText(const MapRoomMark& mark) {
    const QString name = mark.Name.trimmed();
    return name.isEmpty() ? QString::number(mark.Number)
                          : QString::number(mark.Number) + QLatin1Char(' ') + name;
}

} // namespace

MapPicture::MapPicture(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont small = font();
    small.setPixelSize(LabelPixels);
    setFont(small);
}

void MapPicture::SetBitmap(const QImage* bitmap) {
    bitmap_ = bitmap;
    if (HasBitmap()) {
        setFixedSize(bitmap_->size());
    }
    update();
}

void MapPicture::SetRoomMarks(std::vector<MapRoomMark> marks) {
    marks_ = std::move(marks);
    update();
}

void MapPicture::ShowChanges(const QRect& bitmapArea, std::vector<MapRoomMark> marks) {
    // A label may reach past a small room's frame.
    const auto around = [](const QRect& area) { return area.adjusted(-2, -2, 2, LabelPixels + 6); };
    QRegion changed(bitmapArea);
    const std::size_t common = std::min(marks.size(), marks_.size());
    for (std::size_t i = 0; i < std::max(marks.size(), marks_.size()); ++i) {
        const MapRoomMark* now = i < marks.size() ? &marks[i] : nullptr;
        const MapRoomMark* was = i < marks_.size() ? &marks_[i] : nullptr;
        const bool same = i < common && now->Area == was->Area && now->Number == was->Number &&
                          now->Name == was->Name && now->Current == was->Current &&
                          now->Overlaps == was->Overlaps;
        if (same)
            continue;
        if (now)
            changed += around(now->Area);
        if (was)
            changed += around(was->Area);
    }
    marks_ = std::move(marks);
    if (!changed.isEmpty())
        repaint(changed);
}

QSize MapPicture::sizeHint() const {
    return HasBitmap() ? bitmap_->size() : QSize(0, 0);
}

QImage MapPicture::Composed() const {
    if (!HasBitmap())
        return {};
    QImage picture(bitmap_->size(), QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setFont(font());
    Paint(painter, picture.rect());
    return picture;
}

void MapPicture::Paint(QPainter& painter, const QRect& exposed) const {
    if (!HasBitmap()) {
        painter.fillRect(exposed, palette().window());
        return;
    }
    painter.drawImage(exposed.topLeft(), *bitmap_, exposed);
    for (const MapRoomMark& mark : marks_) {
        if (!mark.Area.intersects(exposed))
            continue;
        PaintFrame(painter, mark.Area, mark.Overlaps ? OverlapColour : ColourOf(mark));
        const QRect inside = mark.Area.adjusted(FrameWidth, FrameWidth, -FrameWidth, -FrameWidth);
        const QImage& label = Label(mark, inside.width());
        if (!label.isNull())
            painter.drawImage(inside.topLeft(), label);
    }
}

const QImage& MapPicture::Label(const MapRoomMark& mark, int width) const {
    // Text is the costly part of a redraw, and a label changes only with the
    // room's name, width or being current: each is drawn once and kept.
    const QString key = QStringLiteral("%1|%2|%3").arg(mark.Current).arg(width).arg(LabelText(mark));
    const auto found = labels_.find(key);
    if (found != labels_.end())
        return found->second;
    if (labels_.size() > 4 * 80) // names typed and renamed over a long session
        labels_.clear();
    const QFontMetrics metrics(font());
    const QString text = metrics.elidedText(LabelText(mark), Qt::ElideRight, width - 4);
    QImage label;
    if (!text.isEmpty() && width > 0) {
        label = QImage(std::min(metrics.horizontalAdvance(text) + 4, width), metrics.height(),
                       QImage::Format_ARGB32_Premultiplied);
        label.fill(ColourOf(mark).darker(230));
        QPainter painter(&label);
        painter.setFont(font());
        painter.setPen(Qt::white);
        painter.drawText(label.rect(), Qt::AlignCenter, text);
    }
    return labels_.emplace(key, std::move(label)).first->second;
}

void MapPicture::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    Paint(painter, event->rect());
}

void MapPicture::mousePressEvent(QMouseEvent* event) {
    earlierPress_ = lastPress_;
    lastPress_ = event->position().toPoint();
    lastPressTime_ = event->timestamp();
    emit Pressed(lastPress_, event->buttons());
}

void MapPicture::mouseMoveEvent(QMouseEvent* event) {
    emit Moved(event->position().toPoint(), event->buttons());
}

void MapPicture::mouseReleaseEvent(QMouseEvent* event) {
    emit Released(event->position().toPoint(), event->buttons());
}

void MapPicture::mouseDoubleClickEvent(QMouseEvent* event) {
    // A press on empty map puts the pointer on the current room's corner for
    // a drag, so the second click may land there: the room meant is the one
    // under the first press. Where the second press is delivered as well, it comes
    // at the double click's own moment.
    if (event->button() != Qt::LeftButton)
        return;
    emit DoubleClicked(lastPressTime_ == event->timestamp() ? earlierPress_ : lastPress_);
}
