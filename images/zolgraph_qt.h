#pragma once

// Hand-over of an indexed image to Qt for display.

#include "indexed_image.h"

#include <QImage>

// Makes the QImage a Format_Indexed8 image of the image's size with its
// palette scaled x4 and its pixels; nothing when the image has no palette.
void ImageToBitmap(const IndexedImage& image, QImage& bitmap);

// Copies the pixels into the bitmap, keeping its size and colour table.
void RefreshBitmap(const IndexedImage& image, QImage& bitmap);
