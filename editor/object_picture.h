#pragma once

// Small pictures of object types for the catalogue: a model seen from the
// front-left and above, its faces filled flat with the colour of their
// texture (or their own colour) and shaded by the way they face, far faces
// painted first; a sprite as its own pixels. Drawn with QPainter, no OpenGL,
// so the catalogue works where the 3D view cannot.

#include "../level/object_models.h"
#include "../level/object_textures.h"

#include <QImage>

// A size x size picture of the model on a transparent background; an empty
// model gives a transparent picture.
QImage PictureOfModel(const ObjectModel& model, const BaseTextures& textures, int size);

// The sprite's pixels scaled to fit size x size, transparent where the game's
// are; a sprite on a page the textures lack gives a transparent picture.
QImage PictureOfSprite(const SpriteImage& sprite, const BaseTextures& textures, int size);
