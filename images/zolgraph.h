#pragma once

// Indexed images: life cycle, BMP loading and drawing primitives. Positions
// given to the blits are truncated toward zero; every operation clips, none
// writes outside a buffer.

#include "indexed_image.h"

#include <cstdint>
#include <string>

// Pixels and Palette are allocated with new uint8_t[]; a palette a caller
// attaches for FreeImage to release must come from new uint8_t[768].
bool ImageIsValid(const IndexedImage& image);
void CreateImage(IndexedImage& image, uint32_t width, uint32_t height);
void FreeImage(IndexedImage& image);

// Raise IoError (the message names the file and the reason) for a missing,
// short or unsupported file; the image is then left as it was.
void LoadBmp8(const std::string& path, IndexedImage& image);
void LoadBmpPalette(const std::string& path, uint8_t palette[768]);

void CopyImage(IndexedImage source, IndexedImage destination);

void BlitImage(IndexedImage source, IndexedImage destination, double x, double y);
void BlitXor(IndexedImage source, IndexedImage destination, double x, double y);
void BlitOr(IndexedImage source, IndexedImage destination, double x, double y);
void BlitAnd(IndexedImage source, IndexedImage destination, double x, double y);
void BlitBlock(IndexedImage source, IndexedImage destination, double x1, double y1, double x2,
               double y2, double x, double y);

void ClearImage(IndexedImage image, uint8_t colour);
void PutPixel(int x, int y, uint8_t colour, IndexedImage image);
void DrawLine(int x1, int y1, int x2, int y2, uint8_t colour, IndexedImage image);
void NewGridImage(int cellWidth, int cellHeight, int rows, int columns, uint8_t lineColour,
                  uint8_t backgroundColour, IndexedImage& image);
void DrawGrid(int cellWidth, int cellHeight, int rows, int columns, uint8_t lineColour,
              uint8_t backgroundColour, IndexedImage image);
