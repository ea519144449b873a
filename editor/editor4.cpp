/*
 * Shows the about box: a title, a painted picture, a date line and an Ok button in a window of
 * fixed size. The constructor builds the widgets, calls CorridorPicture once and keeps the result
 * as a pixmap, so nothing is painted again by this code later.
 */
#include "editor4.h"

#include <QFont>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A small picture of a level: a stone corridor in perspective with a lit
// doorway at its end, drawn here so the program carries no image file.
QImage CorridorPicture() {
    QImage picture(271, 204, QImage::Format_RGB32);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The far end of the corridor, x 112 to 159 and y 66 to 118. Ceiling, floor and walls each
    // join one picture edge to one side of this rectangle, so moving it shifts the whole
    // perspective.
    const QRectF door(112, 66, 47, 52);

    QLinearGradient ceiling(0, 0, 0, door.top());
    ceiling.setColorAt(0, QColor(40, 32, 24));
    ceiling.setColorAt(1, QColor(95, 78, 55));
    // A new QImage has undefined pixels, so the whole area is filled before the shapes go on top.
    p.fillRect(picture.rect(), QColor(60, 48, 36));
    p.setPen(Qt::NoPen);
    p.setBrush(ceiling);
    p.drawPolygon(QPolygonF({{0, 0}, {271, 0}, door.topRight(), door.topLeft()}));
    QLinearGradient floor(0, door.bottom(), 0, 204);
    floor.setColorAt(0, QColor(120, 100, 70));
    floor.setColorAt(1, QColor(70, 55, 38));
    p.setBrush(floor);
    p.drawPolygon(QPolygonF({{0, 204}, {271, 204}, door.bottomRight(), door.bottomLeft()}));
    p.setBrush(QColor(85, 70, 50));
    p.drawPolygon(QPolygonF({{0, 0}, door.topLeft(), door.bottomLeft(), {0, 204}}));
    p.setBrush(QColor(100, 82, 58));
    p.drawPolygon(QPolygonF({{271, 0}, door.topRight(), door.bottomRight(), {271, 204}}));

    // Stone joints: wall courses and floor slabs converging on the doorway.
    p.setPen(QPen(QColor(40, 30, 20, 140), 1));
    for (int i = 1; i < 8; ++i) {
        // Moves each line a fraction t of the way from the picture edge to the doorway. At i = 4,
        // t is 0.5, giving left 56, right 215, top 33 and bottom 161.
        const double t = i / 8.0;
        const double left = door.left() * t;
        const double right = 271 - (271 - door.right()) * t;
        const double top = door.top() * t;
        const double bottom = 204 - (204 - door.bottom()) * t;
        p.drawLine(QPointF(left, top), QPointF(left, bottom));
        p.drawLine(QPointF(right, top), QPointF(right, bottom));
        p.drawLine(QPointF(left, bottom), QPointF(right, bottom));
    }
    for (int i = 0; i <= 10; ++i) {
        // Slab joints run from the lower edge to the same fraction of the doorway's width; at i =
        // 5 both ends are at x = 135.5, a vertical line.
        p.drawLine(QPointF(271.0 * i / 10, 204),
                   QPointF(door.left() + door.width() * i / 10, door.bottom()));
    }

    // The radius, 47, is larger than the 35 or so from centre to corner, so the corners stay short
    // of the darker outer colour. The doorway is painted last, over the ends of the joints.
    QRadialGradient light(door.center(), door.width());
    light.setColorAt(0, QColor(255, 240, 190));
    light.setColorAt(1, QColor(200, 150, 80));
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawRect(door);
    return picture;
}

} // namespace

TForm4::TForm4(QWidget* parent) : QDialog(parent) {
    setObjectName("TForm4");
    setWindowTitle(QStringLiteral("Informacje"));

    auto* title = new QLabel(QStringLiteral("Quillan's Vorandel"), this);
    title->setObjectName("Label1");
    QFont titleFont = font();
    titleFont.setBold(true);
    titleFont.setPixelSize(19);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);

    auto* picture = new QLabel(this);
    picture->setObjectName("Image1");
    picture->setFixedSize(249, 170);
    // The picture is painted at 271 by 204 and squeezed to the label's size; the height shrinks
    // more than the width, as the aspect ratio is ignored.
    picture->setPixmap(QPixmap::fromImage(
        CorridorPicture().scaled(249, 170, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    auto* date = new QLabel(QStringLiteral("Release Date:22-Jun-2000"), this);
    date->setObjectName("Label2");
    date->setAlignment(Qt::AlignCenter);

    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName("Button1");
    // Lets Enter close the box.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(picture, 0, Qt::AlignCenter);
    layout->addWidget(date);
    layout->addWidget(ok, 0, Qt::AlignCenter);
    setWindowFlags(windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
    // Ties the window to the layout's size hint, so the user cannot resize it and it still grows
    // with larger fonts.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
