#pragma once

#include <QFont>
#include <QString>
#include <vector>

#include "editing/marquee.h"

namespace glint {

// The font that text on the matrix starts with: Terminus, a bitmap font drawn for legibility at
// small sizes (Debian's fonts-terminus-otb), at its smallest size of 12 pixels, whose capitals are
// 8 pixels high; without it, the system's fixed-pitch font at the same size.
QFont defaultTextFont();

// `family` at `pixelSize`, as text on the matrix draws it: without smoothing and kerning.
QFont matrixFont(const QString& family, int pixelSize);

// The glyphs of `text` as `font` draws them without anti-aliasing: one per character, each as
// wide as the font advances for it and as high as the font's line.
std::vector<Glyph> renderGlyphs(const QString& text, QFont font);

}  // namespace glint
