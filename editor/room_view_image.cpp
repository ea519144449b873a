/*
 * Paints one image at the widget's top-left corner and hands presses, moves and a drawing pass to
 * optional callbacks.
 */
#include "room_view_image.h"

#include <QMouseEvent>
#include <QPainter>

RoomViewImage::RoomViewImage(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt sends move events only while a button is held.
    setMouseTracking(true);
    setFixedSize(0, 0);
}

void RoomViewImage::SetPicture(const QImage& picture) {
    picture_ = picture;
    setFixedSize(picture_.size());
    update();
}

void RoomViewImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
    if (OnPaint)
        OnPaint(painter);
}

void RoomViewImage::mousePressEvent(QMouseEvent* event) {
    if (OnPress)
        OnPress(event);
}

void RoomViewImage::mouseMoveEvent(QMouseEvent* event) {
    if (OnMove)
        OnMove(event);
}
