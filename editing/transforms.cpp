#include <stdexcept>

#include "core/frames.h"
#include "editing/blanking.h"
#include "editing/editing.h"
#include "editing/transform_sources.h"

namespace glint {
namespace {

// A geometric transform: every cell of the new picture is read from the picture before, so the
// order of the visits does not matter; the new picture is stored as lit and unlit cells.
void transform(Context& ctx, Transform which) {
    WindowState& s = ctx.s;
    if (gridBlanked(s)) return;
    const SourceOf source = sourceOf(which);
    ctx.port.nulreg();
    const CellBits before = litCells(s);
    CellBits after{};
    for (int row = 0; row < kSide; ++row)
        for (int column = 0; column < kSide; ++column)
            after.at(static_cast<std::size_t>(cellIndex(row, column))) =
                before.at(static_cast<std::size_t>(source(row, column)));
    storeCells(s, after);
}

constexpr int kLast = kSide - 1;

int mod16(int v) { return (v + kSide) % kSide; }

}  // namespace

SourceOf sourceOf(Transform transform) {
    switch (transform) {
        case Transform::VerticalFlip:
            return [](int r, int c) { return cellIndex(r, kLast - c); };
        case Transform::HorizontalFlip:
            return [](int r, int c) { return cellIndex(kLast - r, c); };
        // The shifts are cyclic: the row or column pushed out comes back on the other side.
        case Transform::Up:
            return [](int r, int c) { return cellIndex(mod16(r + 1), c); };
        case Transform::Down:
            return [](int r, int c) { return cellIndex(mod16(r - 1), c); };
        case Transform::Left:
            return [](int r, int c) { return cellIndex(r, mod16(c + 1)); };
        case Transform::Right:
            return [](int r, int c) { return cellIndex(r, mod16(c - 1)); };
        // Quarter turns as seen on the screen: counter-clockwise, then clockwise.
        case Transform::RotateLeft:
            return [](int r, int c) { return cellIndex(c, kLast - r); };
        case Transform::RotateRight:
            return [](int r, int c) { return cellIndex(kLast - c, r); };
        case Transform::Invert:
            break;
    }
    throw std::invalid_argument("Invert has no source cell mapping");
}

// Invert: each cell depends on itself alone.
void invertImage(Context& ctx) {
    WindowState& s = ctx.s;
    if (gridBlanked(s)) return;
    ctx.port.nulreg();
    CellBits cells = litCells(s);
    for (auto& cell : cells) cell = !cell;
    storeCells(s, cells);
}

void verticalFlip(Context& ctx) { transform(ctx, Transform::VerticalFlip); }
void horizontalFlip(Context& ctx) { transform(ctx, Transform::HorizontalFlip); }
void shiftUp(Context& ctx) { transform(ctx, Transform::Up); }
void shiftDown(Context& ctx) { transform(ctx, Transform::Down); }
void shiftLeft(Context& ctx) { transform(ctx, Transform::Left); }
void shiftRight(Context& ctx) { transform(ctx, Transform::Right); }
void rotateLeft(Context& ctx) { transform(ctx, Transform::RotateLeft); }
void rotateRight(Context& ctx) { transform(ctx, Transform::RotateRight); }

}  // namespace glint
