/*
 * Turns a message into matrix frames. The text is first drawn into a strip bitmap in the look's
 * font. The time since the start then becomes whole pixels travelled, wrapped into one pass of
 * that strip. passFrame either centres a static strip that fits or hands the step to marqueeFrame.
 * renderText chains these steps and rebuilds the strip on every call.
 */
#include "livetext/text_frames.h"

#include <cmath>

#include "livetext/glyphs.h"

namespace glint {
namespace {

bool fits(const Bitmap& strip) { return strip.width <= kSide; }

// The strip standing still, centred on the matrix as the scrolling frames centre it across.
FrameBytes centred(const Bitmap& strip) {
    // For a strip 6 columns narrower than kSide, left is (−6)/2 = −3, so matrix column c reads
    // strip column c − 3 and the text sits in the middle.
    const int left = (strip.width - kSide) / 2;
    const int top = (strip.height - kSide) / 2;
    FrameBytes f{};
    for (int row = 0; row < kSide; ++row)
        for (int column = 0; column < kSide; ++column)
            f[static_cast<std::size_t>(cellIndex(row, column))] = strip.at(column + left, row + top) ? 1 : 0;
    return f;
}

}  // namespace

Bitmap textStrip(const QString& text, const TextLook& look) {
    const auto direction = look.mode == TextMode::ScrollUp ? ScrollDirection::Up : ScrollDirection::Left;
    return layoutText(renderGlyphs(text, matrixFont(look.fontFamily, look.pixelSize)), direction,
                      look.spacing);
}

std::int64_t passLength(const Bitmap& strip, TextMode mode) {
    return (mode == TextMode::ScrollUp ? strip.height : strip.width) + kSide;
}

FrameBytes passFrame(const Bitmap& strip, TextMode mode, std::int64_t step) {
    // Static text wider than the matrix falls through and scrolls left, because only ScrollUp maps
    // to ScrollDirection::Up.
    if (mode == TextMode::Static && fits(strip)) return centred(strip);
    // Beyond the strip's length every step is dark; the step is within a pass, so it fits an int.
    const auto direction = mode == TextMode::ScrollUp ? ScrollDirection::Up : ScrollDirection::Left;
    return marqueeFrame(strip, direction, static_cast<int>(std::min<std::int64_t>(step, 1 << 30)));
}

std::int64_t pixelsTravelled(double speed, std::chrono::milliseconds elapsed) {
    // At 20 pixels per second, 1250 ms gives floor(25.0) = 25. Fractions are dropped, so the frame
    // moves only on whole pixels.
    return static_cast<std::int64_t>(std::floor(static_cast<double>(elapsed.count()) * speed / 1000.0));
}

FrameBytes renderText(const QString& text, const TextLook& look, std::chrono::milliseconds elapsed) {
    const Bitmap strip = textStrip(text, look);
    // Clamping a negative travel to 0 keeps the modulo from giving a negative step. A 40-wide
    // ScrollLeft strip wraps travel into a pass of 40 + kSide pixels.
    const std::int64_t travelled = std::max<std::int64_t>(0, pixelsTravelled(look.speed, elapsed));
    return passFrame(strip, look.mode, travelled % passLength(strip, look.mode));
}

}  // namespace glint
