/*
 * Draws height marks and slope arrows over a room's top view. PaintTopViewMarks goes over the
 * sectors twice: first to find the range of open floor heights, then to paint each open sector in
 * the rectangle CellOf gives, with the arrow on top.
 */
#include "top_view_marks.h"

#include "model/room_views.h"
#include "model/sector_marks.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <climits>

namespace {

// The interior of sector (x, z)'s cell: z = 1 is the bottom row.
QRect CellOf(const Room& room, int x, int z) {
    // Rows are flipped because screen y grows downward: the highest z starts at y = 1. The size of
    // TopCell - 1 leaves a one pixel line between neighbours.
    return {1 + TopCell * (x - 1), 1 + TopCell * (RoomRowsZ(room) - z), TopCell - 1, TopCell - 1};
}

void PaintDownhillArrow(QPainter& painter, const QRect& cell, const SectorMark& mark) {
    // Screen y grows southward, world z northward.
    const QPointF direction(mark.DownhillX, -mark.DownhillZ);
    // Shifted 3 pixels down, away from the number at the cell's top.
    const QPointF centre = QRectF(cell).center() + QPointF(0, 3);
    const QPointF tip = centre + direction * 5.5;
    const QPointF tail = centre - direction * 5.5;
    // The direction turned by a right angle, giving the arrowhead's half width.
    const QPointF side(-direction.y() * 3, direction.x() * 3);
    painter.setPen(QPen(QColor(200, 30, 30), 1.5));
    painter.drawLine(tail, tip);
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip - direction * 3.5 + side);
    head.lineTo(tip - direction * 3.5 - side);
    head.closeSubpath();
    painter.fillPath(head, QColor(200, 30, 30));
}

} // namespace

void PaintTopViewMarks(QPainter& painter, const Room& room, HeightMarks heights) {
    const int columns = RoomColumnsX(room), rows = RoomRowsZ(room);
    int lowest = INT_MAX, highest = INT_MIN;
    for (int x = 1; x <= columns; ++x)
        for (int z = 1; z <= rows; ++z)
            if (const SectorMark m = MarkOfSector(room, x, z); m.Open) {
                // Closed sectors are left out, so their heights cannot stretch the shading range.
                lowest = std::min(lowest, m.FloorHeight);
                highest = std::max(highest, m.FloorHeight);
            }
    QFont small = painter.font();
    small.setPixelSize(8);
    painter.setFont(small);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int x = 1; x <= columns; ++x) {
        for (int z = 1; z <= rows; ++z) {
            const SectorMark mark = MarkOfSector(room, x, z);
            if (!mark.Open)
                continue;
            const QRect cell = CellOf(room, x, z);
            if (heights == HeightMarks::Shades) {
                // From dark grey at the room's lowest floor to white at its highest.
                const int span = std::max(1, highest - lowest);
                // With floors from 2 to 6, height 4 gives 70 + 185 * 2 / 4 = 162. In a flat room
                // the span is held at 1 to avoid dividing by zero, and the level is 70.
                const int level = 70 + 185 * (mark.FloorHeight - lowest) / span;
                painter.fillRect(cell, QColor(level, level, level, 170));
            } else {
                painter.setPen(QColor(20, 20, 90));
                painter.drawText(cell.adjusted(0, 0, 0, -10), Qt::AlignHCenter | Qt::AlignTop,
                                 QString::number(mark.FloorHeight));
            }
            if (mark.DownhillX != 0 || mark.DownhillZ != 0)
                PaintDownhillArrow(painter, cell, mark);
        }
    }
}
