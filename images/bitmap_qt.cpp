#include "zolgraph_qt.h"

#include "zolgraph.h"

#include <QColor>
#include <QList>
#include <algorithm>
#include <cstring>

namespace {
// QImage rows are padded to 4 bytes while an IndexedImage's are not, so the
// pixels go over row by row.
void CopyRows(const IndexedImage& image, QImage& bitmap) {
    const int width = std::min<int64_t>(image.Width, bitmap.width());
    const int height = std::min<int64_t>(image.Height, bitmap.height());
    if (width <= 0 || height <= 0)
        return;
    uchar* bits = bitmap.bits(); // detaches once, not per row
    const qsizetype stride = bitmap.bytesPerLine();
    for (int y = 0; y < height; ++y)
        std::memcpy(bits + y * stride, image.Pixels + static_cast<std::size_t>(y) * image.Width,
                    static_cast<std::size_t>(width));
}
} // namespace

void ImageToBitmap(const IndexedImage& image, QImage& bitmap) {
    if (!ImageIsValid(image) || image.Palette == nullptr)
        return;
    QList<QRgb> colours(256);
    for (int i = 0; i < 256; ++i)
        colours[i] = qRgb(image.Palette[i * 3] * 4, image.Palette[i * 3 + 1] * 4,
                          image.Palette[i * 3 + 2] * 4);
    if (bitmap.width() != static_cast<int>(image.Width) ||
        bitmap.height() != static_cast<int>(image.Height) ||
        bitmap.format() != QImage::Format_Indexed8)
        bitmap = QImage(static_cast<int>(image.Width), static_cast<int>(image.Height),
                        QImage::Format_Indexed8);
    bitmap.setColorTable(colours);
    CopyRows(image, bitmap);
}

void RefreshBitmap(const IndexedImage& image, QImage& bitmap) {
    // Only the part both share is copied: a bitmap made for another size must
    // not be written past its end.
    if (!ImageIsValid(image) || bitmap.format() != QImage::Format_Indexed8)
        return;
    CopyRows(image, bitmap);
}
