/*
 * Builds the nine animations that image_bench exports, all drawn from one std::mt19937 seeded with
 * 42, so the corpus is the same on every run. Frames are addressed by row and column through
 * cellIndex, with both wrapped modulo 16. The random draws are used up in a fixed sequence:
 * bounce, then the scroll strip, sparkle, still and rain. Reordering, adding or removing a draw
 * changes every animation built after it.
 */
#pragma once

// The animations of image_bench's corpus: nine kinds of motion, from a ball bouncing over a sparse
// ground to a sparkle that changes everything and a still picture.
#include <random>
#include <utility>
#include <vector>

#include "core/state.h"

namespace glint::bench {

using Frames = std::vector<FrameBytes>;
// Lights one cell. Adding 16 before the modulo wraps coordinates down to -16, so rain's drop - 1
// of -1 lands on row 15.
inline void set(FrameBytes& f, int r, int c) {
    f[static_cast<std::size_t>(cellIndex((r + 16) % 16, (c + 16) % 16))] = 1;
}

inline Frames bounce(std::mt19937& random, std::size_t count) {
    Frames frames(count);
    FrameBytes background{};
    for (auto& cell : background) cell = random() % 8 == 0 ? 1 : 0;
    // x and y are the top-left corner of a 3x3 ball, kept in 0..13 so its far edge is at most 15.
    int x = 3, y = 5, dx = 1, dy = 1;
    for (FrameBytes& f : frames) {
        f = background;
        for (int r = y; r < y + 3; ++r)
            for (int c = x; c < x + 3; ++c) set(f, r, c);
        // The step is reversed before it is taken. At x = 13 with dx = 1 the next x would be 14,
        // so dx becomes -1 and x moves to 12.
        if (x + dx < 0 || x + dx > 13) dx = -dx;
        if (y + dy < 0 || y + dy > 13) dy = -dy;
        x += dx;
        y += dy;
        // On average one frame in 16 flips a single background cell. The flip shows from the next
        // frame on, because this frame has already copied the background.
        if (random() % 16 == 0) background[random() % kCells] ^= 1;
    }
    return frames;
}

inline std::vector<std::pair<const char*, Frames>> corpusAnimations() {
    std::mt19937 random(42);
    std::vector<std::pair<const char*, Frames>> kinds;
    kinds.emplace_back("bounce", bounce(random, 60));
    Frames scroll(48), sparkle(40), blink(20), walker(256), fill(256), counter(60), still(30), rain(64);
    std::vector<int> wide(48 * 16);
    for (int& v : wide) v = random() % 3 == 0;
    // Frame i shows the 48-column strip shifted by i columns, so the 48 frames make one whole
    // loop.
    for (std::size_t i = 0; i < scroll.size(); ++i)
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c)
                if (wide[static_cast<std::size_t>(r * 48 + (c + static_cast<int>(i)) % 48)])
                    set(scroll[i], r, c);
    for (FrameBytes& f : sparkle)
        for (auto& cell : f) cell = random() % 10 == 0 ? 1 : 0;
    // A checkerboard that inverts on every frame, so every cell changes from one frame to the
    // next.
    for (std::size_t i = 0; i < blink.size(); ++i)
        for (int k = 0; k < kCells; ++k)
            blink[i][static_cast<std::size_t>(k)] =
                static_cast<std::uint8_t>((k / 16 + k % 16 + static_cast<int>(i)) % 2);
    // walker lights only cell i in frame i, and fill lights cells 0 through i. Both run over 256
    // frames.
    for (std::size_t i = 0; i < walker.size(); ++i) walker[i][i] = 1;
    for (std::size_t i = 0; i < fill.size(); ++i)
        for (std::size_t k = 0; k <= i; ++k) fill[i][k] = 1;
    static const char* const digits[10] = {
        "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
        "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"};
    for (std::size_t i = 0; i < counter.size(); ++i)
        for (int d = 0; d < 2; ++d) {
            const char* glyph = digits[d == 0 ? i / 10 : i % 10];
            // Each glyph's 15 characters are read as five rows of three: p / 3 is the row counted
            // from 5, and p % 3 the column counted from 4 for the tens and from 9 for the units.
            // Frame i therefore shows i as two digits, 00 to 59.
            for (int p = 0; p < 15; ++p)
                if (glyph[p] == '1') set(counter[i], 5 + p / 3, 4 + d * 5 + p % 3);
        }
    for (auto& cell : still[0]) cell = random() % 4 == 0 ? 1 : 0;
    // Every frame equals the first, which tests how each exporter handles repeated frames.
    std::fill(still.begin() + 1, still.end(), still[0]);
    std::vector<int> drop(16);
    for (int& d : drop) d = static_cast<int>(random() % 16);
    for (FrameBytes& f : rain)
        for (int c = 0; c < 16; ++c) {
            set(f, drop[static_cast<std::size_t>(c)], c);
            set(f, drop[static_cast<std::size_t>(c)] - 1, c);
            // Even columns advance one row per frame and odd columns two, wrapping at 16.
            drop[static_cast<std::size_t>(c)] = (drop[static_cast<std::size_t>(c)] + 1 + c % 2) % 16;
        }
    kinds.emplace_back("scroll", scroll);
    kinds.emplace_back("sparkle", sparkle);
    kinds.emplace_back("blink", blink);
    kinds.emplace_back("walker", walker);
    kinds.emplace_back("fill", fill);
    kinds.emplace_back("counter", counter);
    kinds.emplace_back("still", still);
    kinds.emplace_back("rain", rain);
    return kinds;
}

}  // namespace glint::bench
