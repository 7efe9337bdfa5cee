#pragma once

#include <QString>
#include <chrono>
#include <cstdint>

#include "core/state.h"
#include "editing/marquee.h"

namespace glint {

// How a text moves on the matrix. Static text stands centred while it fits the matrix's width and
// scrolls to the left when it is wider.
enum class TextMode { ScrollLeft, ScrollUp, Static };

// How a text is drawn and moved.
struct TextLook {
    QString fontFamily = QStringLiteral("Terminus");  // any font; drawn without smoothing
    int pixelSize = 12;
    TextMode mode = TextMode::ScrollLeft;
    double speed = 20;  // pixels per second
    int spacing = 1;    // blank columns (rows when scrolling up) between two letters
    bool operator==(const TextLook&) const = default;
};

// The sizes and speeds a look may have.
inline constexpr int kSmallestTextPixels = 4;
inline constexpr int kLargestTextPixels = 64;
inline constexpr double kSlowestText = 1;     // pixels per second
inline constexpr double kFastestText = 1000;  // pixels per second

// The text drawn in the look's font and laid out for its mode, as the scrolling-text frames are:
// side by side for ScrollLeft and Static, one letter under another for ScrollUp.
Bitmap textStrip(const QString& text, const TextLook& look);

// The pixels one pass of the strip travels: from the dark matrix before it comes in until it has
// left again, its length and the matrix's side. A static text that fits stands as long as it would
// take to pass; an empty strip is a dark pass of the matrix's side.
std::int64_t passLength(const Bitmap& strip, TextMode mode);

// The frame `step` pixels into a pass (0 <= step < passLength).
FrameBytes passFrame(const Bitmap& strip, TextMode mode, std::int64_t step);

// Whole pixels travelled at `speed` pixels per second after `elapsed`.
std::int64_t pixelsTravelled(double speed, std::chrono::milliseconds elapsed);

// The frame that `text` (its tokens already replaced) shows `elapsed` after it started, passing
// again and again: a pure function of its arguments.
FrameBytes renderText(const QString& text, const TextLook& look, std::chrono::milliseconds elapsed);

}  // namespace glint
