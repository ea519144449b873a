#pragma once

// The map picture: shows an 8-bit display bitmap at its own size and reports
// the mouse in the bitmap's pixels. Movement is reported with no button held
// too, so a flag that skips "the next movement" is spent by any movement.
//
// Over the bitmap it marks the rooms so that they read apart at a glance:
// each room framed in a colour (the current one in a colour of its own, the
// others in two alternating shades, a room that overlaps another in red) and labelled with its number and name. The marks are
// drawn on screen only; the bitmap keeps the map's palette indexes.

#include <QImage>
#include <QString>
#include <QWidget>

#include <unordered_map>
#include <vector>

// One room on the map: where its thumbnail lies, in map pixels.
struct MapRoomMark {
    QRect Area;
    int Number = 0; // 1-based
    QString Name;
    bool Current = false;
    bool Overlaps = false; // takes up the same space as another room once built
};

class MapPicture : public QWidget {
    Q_OBJECT
  public:
    explicit MapPicture(QWidget* parent = nullptr);

    // The bitmap stays owned by the caller; null shows nothing.
    void SetBitmap(const QImage* bitmap);
    bool HasBitmap() const { return bitmap_ != nullptr && !bitmap_->isNull(); }
    void SetRoomMarks(std::vector<MapRoomMark> marks);
    // Paints at once what changed since the last paint: the bitmap within
    // `bitmapArea` and the marks that differ from those shown. A drag moves
    // one room, so its step paints two small areas, not the whole map.
    void ShowChanges(const QRect& bitmapArea, std::vector<MapRoomMark> marks);
    const std::vector<MapRoomMark>& RoomMarks() const { return marks_; }

    // What the picture shows: the bitmap with the rooms' marks.
    QImage Composed() const;

    QSize sizeHint() const override;

  signals:
    void Pressed(QPoint position, Qt::MouseButtons buttons);
    void Moved(QPoint position, Qt::MouseButtons buttons);
    // A button let go; `buttons` are those still held.
    void Released(QPoint position, Qt::MouseButtons buttons);
    // A double click with the left button, at the place of its first press.
    void DoubleClicked(QPoint position);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void Paint(QPainter& painter, const QRect& exposed) const;
    // The room's label drawn for a room interior `width` pixels wide.
    const QImage& Label(const MapRoomMark& mark, int width) const;

    const QImage* bitmap_ = nullptr;
    std::vector<MapRoomMark> marks_;
    mutable std::unordered_map<QString, QImage> labels_;
    QPoint lastPress_, earlierPress_;
    quint64 lastPressTime_ = 0;
};
