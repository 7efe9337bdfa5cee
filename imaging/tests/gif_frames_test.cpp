// What an exported GIF holds after its first frame: only the rectangle around the LEDs that
// changed, in the fewest colours and the smallest code size, the rest of it transparent where
// that makes it smaller (round dots on their ground); a frame equal to the one before is one
// transparent pixel. The pictures themselves are checked by the round trips.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QRect>
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "imaging/gif_writer.h"

namespace glint {
namespace {

struct GifFrame {
    QRect rect;
    int transparent = -1;  // the transparent colour, or -1
};

struct GifLayout {
    int tableSize = 0;  // colours in the global table
    int codeSize = 0;   // the least code size of every frame's compression
    std::vector<GifFrame> frames;
};

// Walks the blocks of a GIF written by writeGif.
GifLayout layoutOf(const QByteArray& gif) {
    const auto byte = [&gif](qsizetype at) { return static_cast<unsigned char>(gif.at(at)); };
    const auto word = [&byte](qsizetype at) { return byte(at) | byte(at + 1) << 8; };
    const auto skipSubBlocks = [&byte](qsizetype at) {
        while (byte(at) != 0) at += byte(at) + 1;
        return at + 1;
    };
    GifLayout layout;
    layout.tableSize = 2 << (byte(10) & 7);
    qsizetype at = 13 + 3 * layout.tableSize;
    int transparent = -1;
    while (at < gif.size() && byte(at) != 0x3B) {
        if (byte(at) == 0x21) {  // an extension: a graphic control one says what is transparent
            if (byte(at + 1) == 0xF9) transparent = (byte(at + 3) & 1) != 0 ? byte(at + 6) : -1;
            at = skipSubBlocks(at + 2);
            continue;
        }
        layout.frames.push_back({QRect(word(at + 1), word(at + 3), word(at + 5), word(at + 7)), transparent});
        const int codeSize = byte(at + 10);
        EXPECT_TRUE(layout.codeSize == 0 || layout.codeSize == codeSize);
        layout.codeSize = codeSize;
        at = skipSubBlocks(at + 11);
    }
    return layout;
}

GifLayout written(const std::vector<FrameBytes>& frames, const LedStyle& style) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_EQ(writeGif(buffer, frames, style, 100), "");
    return layoutOf(buffer.data());
}

TEST(GifFrames, AfterTheFirstOnlyTheChangedRectangle) {
    std::vector<FrameBytes> frames(4);
    frames[1][cellIndex(2, 3)] = 1;  // one LED on
    frames[2] = frames[1];           // nothing changes
    frames[3] = frames[1];
    frames[3][cellIndex(2, 3)] = 0;                               // it goes off again,
    frames[3][cellIndex(5, 7)] = frames[3][cellIndex(9, 1)] = 1;  // two others come on
    const struct {
        const char* name;
        LedStyle style;
        int mostColours;   // in the table, with one to spare for the transparent pixels
        bool transparent;  // the pixels that did not change are left transparent
    } cases[] = {
        {"square pixels", {DotShape::Square, 1}, 4, false},  // lit, unlit; a table holds at least 4
        {"square dots of 4", {DotShape::Square, 4}, 4, false},
        {"round dots of 16", {DotShape::Round, 16}, 16, true},  // the ground and the blended edges
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = c.style.dotSize;
        const auto cell = [n](int row, int column) { return QRect(column * n, row * n, n, n); };
        // Around the dot of each changed cell: inside the cells, over their middles.
        const auto around = [&](const QRect& r, std::initializer_list<QRect> cells) {
            QRect all;
            for (const QRect& one : cells) {
                all |= one;
                if (!r.contains(one.center())) return false;
            }
            return all.contains(r) && (n > 2 || r == all);
        };
        const GifLayout gif = written(frames, c.style);
        EXPECT_LE(gif.tableSize, c.mostColours);
        EXPECT_EQ(1 << gif.codeSize, std::max(gif.tableSize, 4));
        ASSERT_EQ(gif.frames.size(), 4u);
        EXPECT_EQ(gif.frames[0].rect, QRect(0, 0, 16 * n, 16 * n));
        EXPECT_EQ(gif.frames[0].transparent, -1);  // the first frame is drawn whole
        EXPECT_TRUE(around(gif.frames[1].rect, {cell(2, 3)}));
        EXPECT_EQ(gif.frames[2].rect, QRect(0, 0, 1, 1));
        EXPECT_GE(gif.frames[2].transparent, 0);
        EXPECT_TRUE(around(gif.frames[3].rect, {cell(2, 3), cell(5, 7), cell(9, 1)}));
        for (std::size_t i = 1; i < gif.frames.size() && c.transparent; ++i)
            EXPECT_GE(gif.frames[i].transparent, 0) << i;
    }
}

}  // namespace
}  // namespace glint
