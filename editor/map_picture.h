#pragma once

// The map picture: shows an 8-bit display bitmap at its own size and reports
// the mouse in the bitmap's pixels. Movement is reported with no button held
// too, so a flag that skips "the next movement" is spent by any movement.

#include <QImage>
#include <QWidget>

class MapPicture : public QWidget {
    Q_OBJECT
  public:
    explicit MapPicture(QWidget* parent = nullptr);

    // The bitmap stays owned by the caller; null shows nothing.
    void SetBitmap(const QImage* bitmap);
    bool HasBitmap() const { return bitmap_ != nullptr && !bitmap_->isNull(); }

    QSize sizeHint() const override;

  signals:
    void Pressed(QPoint position, Qt::MouseButtons buttons);
    void Moved(QPoint position, Qt::MouseButtons buttons);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    const QImage* bitmap_ = nullptr;
};
