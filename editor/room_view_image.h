#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

class QMouseEvent;
class QPainter;

// Shows a picture at its own size and reports presses and moves over it.
class RoomViewImage : public QWidget {
  public:
    explicit RoomViewImage(QWidget* parent = nullptr);
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }

    std::function<void(QMouseEvent*)> OnPress;
    std::function<void(QMouseEvent*)> OnMove;
    // Draws over the picture on screen, in the picture's pixels.
    std::function<void(QPainter&)> OnPaint;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    QImage picture_;
};
