#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <array>

#include "core/geometry.h"
#include "core/layout.h"

namespace glint {

// The LED field of the panel: kSide x kSide cells of kLedCell pixels, kLedMargin from the panel's
// edge.
inline constexpr int kLedCell = kLedPixels;
inline constexpr int kLedMargin = 16;

// What a cell of the grid shows: its LED unlit, lit, or lit faintly by the onion skin (1 to 3
// frames back).
enum class CellLook : std::uint8_t { Unlit, Lit, Onion1, Onion2, Onion3 };
inline constexpr int kCellLooks = 5;

// Draws one LED of a 16 x 16 pixel cell.
void paintLed(QPainter& painter, const QRectF& cell, bool lit);

// Draws the panel of `size` without its LED field: the grey border with the column and row
// numbers, and the field's frame and ground.
void paintPanelBorder(QPainter& painter, QSize size);

// The whole LED field (kSide * kLedCell pixels square) with every cell in one look, painted once for each
// device pixel ratio and copied from then on: the panel shows the unlit field, and each cell of
// the grid is the same cell of the field in its look. A field is exactly what painting the panel
// and then the LED of that look over each cell gives.
const QImage& ledField(CellLook look, qreal devicePixelRatio);

}  // namespace glint
