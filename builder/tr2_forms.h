#pragma once

// TR2 and TR3 levels carry the TR2 form of the tables the build fills in the
// TR1 form; the build keeps both forms in step so either version is written.

#include "../level/level_image.h"

// The TR2-form vertex, item, box and zone tables and the two room light words,
// from the TR1 forms the build fills.
void DeriveTr2Forms(LevelImage& image);
