#pragma once

// The glyph drawing lives with live text (livetext/glyphs.h), which the player uses without a
// display; the scrolling-text dialog reaches it through these names.
#include "livetext/glyphs.h"

namespace glint {

inline QFont defaultMarqueeFont() { return defaultTextFont(); }

}  // namespace glint
