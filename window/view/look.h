#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>

namespace glint {

// The window's font: a bold sans of 8.25 pt, given in pixels (11 px, its size at 96 dpi) so that
// the captions keep their place in the fixed pixel layout whatever the screen's dpi setting.
QFont windowFont();

// The font of a caption label: bold, 12 pt (16 px) when the widest of `texts` fits into
// `width` pixels, otherwise the largest narrower or smaller cut that does (never below 8 px).
// Narrow faces are preferred, so that "20,8 Hz" keeps its height in a 41 px wide label.
QFont labelFont(const QStringList& texts, int width);

// Colours shared by the frames, buttons and labels.
namespace look {
inline const QColor kEtchShadow(128, 128, 128);
inline const QColor kEtchLight(255, 255, 255);
inline const QColor kEdgeDark(64, 64, 64);
}  // namespace look

}  // namespace glint
