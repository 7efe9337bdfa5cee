#pragma once

#include <QIcon>
#include <QPainter>
#include <QRectF>

#include "core/pictures.h"

namespace glint {

// Draws a picture into `rect` with vector strokes, so it stays crisp at any scale.
void drawPicture(QPainter& painter, const QRectF& rect, Pic picture);

// An icon that paints itself through drawPicture at whatever size it is asked for.
QIcon pictureIcon(Pic picture);

// The window icon: a small lit matrix.
QIcon windowIcon();

// Size of the picture on a button, in logical pixels (21 x 21 unless noted).
QSize pictureSize(Pic picture);

}  // namespace glint
