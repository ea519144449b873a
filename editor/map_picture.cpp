#include "map_picture.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Translucent, so the thumbnail's sector grid shows through.
const QColor CurrentTint(255, 150, 0, 110);
const QColor OddTint(40, 110, 230, 70);
const QColor EvenTint(20, 190, 170, 70);
const QColor LabelBack(0, 0, 0, 150);
constexpr int LabelPixels = 10;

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
    const QFontMetrics metrics = painter.fontMetrics();
    for (const MapRoomMark& mark : marks_) {
        if (!mark.Area.intersects(exposed))
            continue;
        painter.fillRect(mark.Area, mark.Current ? CurrentTint
                                    : mark.Number % 2 ? OddTint
                                                      : EvenTint);
        // The label in the room's top-left corner, cut to the room's width.
        const QRect inside = mark.Area.adjusted(2, 2, -2, -2);
        const QString text =
            metrics.elidedText(LabelText(mark), Qt::ElideRight, inside.width() - 4);
        if (text.isEmpty())
            continue;
        const QRect box(inside.topLeft(),
                        QSize(metrics.horizontalAdvance(text) + 4, metrics.height()));
        painter.fillRect(box & inside, LabelBack);
        painter.setPen(mark.Current ? QColor(255, 200, 80) : QColor(Qt::white));
        painter.drawText(box & inside, Qt::AlignCenter, text);
    }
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

void MapPicture::mouseDoubleClickEvent(QMouseEvent* event) {
    // A press on the map puts the pointer on the current room's corner for a
    // drag, so the second click lands there: the room meant is the one under
    // the first press. Where the second press is delivered as well, it comes
    // at the double click's own moment.
    if (event->button() != Qt::LeftButton)
        return;
    emit DoubleClicked(lastPressTime_ == event->timestamp() ? earlierPress_ : lastPress_);
}
