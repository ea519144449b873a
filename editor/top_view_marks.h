#pragma once

// Over the room editor's top view: each open sector's floor height, as a
// number or as a shade (lighter is higher), and an arrow down its floor's
// slope. Drawn on screen over the view's picture, which keeps its palette
// indexes.

#include "model/project.h"

class QPainter;

enum class HeightMarks { Numbers, Shades };

void PaintTopViewMarks(QPainter& painter, const Room& room, HeightMarks heights);
