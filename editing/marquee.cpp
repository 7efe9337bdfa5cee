#include "editing/marquee.h"

#include <algorithm>

namespace glint {
namespace {

// The range [first, last] of rows that hold ink in any glyph; first > last when there is none.
std::pair<int, int> inkedRows(const std::vector<Glyph>& glyphs) {
    int first = 1 << 30, last = -1;
    for (const Glyph& g : glyphs)
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                if (g.at(x, y)) {
                    first = std::min(first, y);
                    last = std::max(last, y);
                }
    return {first, last};
}

// The range of columns of one glyph that hold ink; first > last when there is none.
std::pair<int, int> inkedColumns(const Glyph& g) {
    int first = 1 << 30, last = -1;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            if (g.at(x, y)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

Bitmap blank(int width, int height) {
    return Bitmap{
        width, height,
        std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0)};
}

void set(Bitmap& b, int x, int y) {
    b.ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(b.width) + static_cast<std::size_t>(x)] = 1;
}

// Copies rows [top, top + rows) and columns [left, left + columns) of a glyph to (x, y) of `to`.
void blit(Bitmap& to, int x, int y, const Glyph& g, int left, int columns, int top, int rows) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (g.at(left + c, top + r) && x + c >= 0 && x + c < to.width && y + r >= 0 && y + r < to.height)
                set(to, x + c, y + r);
}

}  // namespace

Bitmap layoutText(const std::vector<Glyph>& glyphs, ScrollDirection direction, int spacing) {
    const auto [top, bottom] = inkedRows(glyphs);
    if (top > bottom) return {};
    const int rows = bottom - top + 1;
    spacing = std::max(spacing, 0);

    // Where each glyph's ink starts and how wide it is (a space: all of its advance width).
    struct Span {
        int left, columns;
    };
    std::vector<Span> spans;
    spans.reserve(glyphs.size());
    for (const Glyph& g : glyphs) {
        const auto [first, last] = inkedColumns(g);
        spans.push_back(first > last ? Span{0, g.width} : Span{first, last - first + 1});
    }
    const int gaps = static_cast<int>(glyphs.size()) - 1;

    if (direction == ScrollDirection::Left) {
        int width = spacing * gaps;
        for (const Span& s : spans) width += s.columns;
        Bitmap strip = blank(width, rows);
        int x = 0;
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            blit(strip, x, 0, glyphs[i], spans[i].left, spans[i].columns, top, rows);
            x += spans[i].columns + spacing;
        }
        return strip;
    }
    Bitmap strip = blank(kSide, static_cast<int>(glyphs.size()) * rows + spacing * gaps);
    int y = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const int columns = std::min(spans[i].columns, kSide);
        const int left = spans[i].left + (spans[i].columns - columns) / 2;
        blit(strip, (kSide - columns) / 2, y, glyphs[i], left, columns, top, rows);
        y += rows + spacing;
    }
    return strip;
}

FrameBytes marqueeFrame(const Bitmap& strip, ScrollDirection direction, int step) {
    const bool left = direction == ScrollDirection::Left;
    const int across = left ? strip.height : strip.width;
    // Centred across the direction of travel; a strip thicker than the matrix loses both edges.
    const int offset = (across - kSide) / 2;
    FrameBytes f{};
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            const bool ink = left ? strip.at(column + step - kSide, row + offset)
                                  : strip.at(column + offset, row + step - kSide);
            f[static_cast<std::size_t>(cellIndex(row, column))] = ink ? 1 : 0;
        }
    }
    return f;
}

std::vector<FrameBytes> marqueeFrames(const Bitmap& strip, ScrollDirection direction) {
    std::vector<FrameBytes> frames;
    const bool left = direction == ScrollDirection::Left;
    const int length = left ? strip.width : strip.height;
    const int across = left ? strip.height : strip.width;
    if (length <= 0 || across <= 0) return frames;
    frames.reserve(static_cast<std::size_t>(length + kSide - 1));
    for (int step = 1; step < length + kSide; ++step) frames.push_back(marqueeFrame(strip, direction, step));
    return frames;
}

}  // namespace glint
