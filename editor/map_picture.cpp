#include "map_picture.h"

#include <QMouseEvent>
#include <QPainter>

MapPicture::MapPicture(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MapPicture::SetBitmap(const QImage* bitmap) {
    bitmap_ = bitmap;
    if (HasBitmap()) {
        setFixedSize(bitmap_->size());
    }
    update();
}

QSize MapPicture::sizeHint() const {
    return HasBitmap() ? bitmap_->size() : QSize(0, 0);
}

void MapPicture::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (HasBitmap()) {
        painter.drawImage(event->rect().topLeft(), *bitmap_, event->rect());
    } else {
        painter.fillRect(event->rect(), palette().window());
    }
}

void MapPicture::mousePressEvent(QMouseEvent* event) {
    emit Pressed(event->position().toPoint(), event->buttons());
}

void MapPicture::mouseMoveEvent(QMouseEvent* event) {
    emit Moved(event->position().toPoint(), event->buttons());
}
