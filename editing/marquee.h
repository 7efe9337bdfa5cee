#pragma once

#include <cstdint>
#include <vector>

#include "core/state.h"

namespace glint {

// A one-bit picture of any size, row-major, 1 = ink.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> ink;

    [[nodiscard]] bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height &&
               ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)] != 0;
    }
};

// One character as the font draws it: its advance width and the font's line height, with the
// ink it leaves. All glyphs of one text share the height.
using Glyph = Bitmap;

enum class ScrollDirection { Left, Up };

// The text as one strip, ready to scroll across the matrix:
// - Left: the glyphs side by side, each narrowed to its inked columns, `spacing` blank columns
//   between two of them; a glyph without ink (a space) keeps its advance width. The strip keeps
//   only the rows that hold ink somewhere in the text, so every glyph keeps its place on the line.
// - Up: the glyphs one under another, each centred across the 16 columns, `spacing` blank rows
//   between two of them; each glyph keeps the rows that hold ink somewhere in the text.
// A text without any ink gives an empty strip.
Bitmap layoutText(const std::vector<Glyph>& glyphs, ScrollDirection direction, int spacing);

// The frames of the strip passing across the matrix: it comes in at the right edge (Left) or the
// bottom edge (Up), one column or row per frame, until its last column or row leaves at the
// other edge; the strip is centred across the direction of travel. A strip of length n gives
// n + 15 frames; an empty strip gives none.
std::vector<FrameBytes> marqueeFrames(const Bitmap& strip, ScrollDirection direction);

// One of those frames: the strip moved `step` columns or rows in from its edge. Step 0 is the
// dark matrix before the strip comes in, step n + 15 shows its last column or row at the far edge
// and from n + 16 on it has gone again.
FrameBytes marqueeFrame(const Bitmap& strip, ScrollDirection direction, int step);

}  // namespace glint
