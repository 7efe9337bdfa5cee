#include "core/frames.h"
#include "editing/blanking.h"
#include "editing/editing.h"

namespace glint {
namespace {

// The cellIndex of the old image that new cell (row, column) takes.
using SourceOf = int (*)(int row, int column);

// A geometric transform: the grid is stored first, then every cell is read back from that stored
// copy while the grid is rewritten, so the order of the visits does not matter; the new image is
// stored at the end.
void transform(Context& ctx, SourceOf source) {
    WindowState& s = ctx.s;
    if (gridBlanked(s)) return;
    ctx.port.nulreg();
    zapmat(s);
    const std::size_t base = currentFrameOffset(s);
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            const auto from = static_cast<std::size_t>(source(row, column));
            s.view.grid.at(static_cast<std::size_t>(cellIndex(row, column))) =
                s.doc.frameStore().at(base + from) == 1;
        }
    }
    zapmat(s);
}

constexpr int kLast = kSide - 1;

int mod16(int v) { return (v + kSide) % kSide; }

}  // namespace

// Invert works on the grid itself: each cell depends on itself alone.
void invertImage(Context& ctx) {
    WindowState& s = ctx.s;
    if (gridBlanked(s)) return;
    ctx.port.nulreg();
    for (auto& cell : s.view.grid) cell = !cell;
    zapmat(s);
}

void verticalFlip(Context& ctx) {
    transform(ctx, [](int r, int c) { return cellIndex(r, kLast - c); });
}

void horizontalFlip(Context& ctx) {
    transform(ctx, [](int r, int c) { return cellIndex(kLast - r, c); });
}

// The shifts are cyclic: the row or column pushed out comes back on the other side.
void shiftUp(Context& ctx) {
    transform(ctx, [](int r, int c) { return cellIndex(mod16(r + 1), c); });
}

void shiftDown(Context& ctx) {
    transform(ctx, [](int r, int c) { return cellIndex(mod16(r - 1), c); });
}

void shiftLeft(Context& ctx) {
    transform(ctx, [](int r, int c) { return cellIndex(r, mod16(c + 1)); });
}

void shiftRight(Context& ctx) {
    transform(ctx, [](int r, int c) { return cellIndex(r, mod16(c - 1)); });
}

// Quarter turns as seen on the screen: counter-clockwise, then clockwise.
void rotateLeft(Context& ctx) {
    transform(ctx, [](int r, int c) { return cellIndex(c, kLast - r); });
}

void rotateRight(Context& ctx) {
    transform(ctx, [](int r, int c) { return cellIndex(kLast - c, r); });
}

}  // namespace glint
