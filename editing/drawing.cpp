#include <cmath>

#include "core/frames.h"
#include "core/layout.h"
#include "editing/blanking.h"
#include "editing/editing.h"

namespace glint {
namespace {

constexpr float kCell = kCellUnits;
constexpr float kGridUnits = kCell * kSide;  // the capture area reaches one pixel further

// Row or column of a position along one axis. Positions at or before the grid's edge count as
// the first cell, positions in the capture area's extra pixel or beyond as the last. A position
// that is not a number counts as the first cell too.
int cellAlong(float units) {
    if (!(units > 0.0f)) units = 1.0f;
    if (units >= kGridUnits) units = kGridUnits - 1.0f;
    return static_cast<int>(std::floor(units / kCell));
}

}  // namespace

int cellAtPosition(float x, float y) { return cellIndex(cellAlong(y), cellAlong(x)); }

void pointerMove(Context& ctx, float x, float y) { ctx.s.view.pointerCell = cellAtPosition(x, y); }

// The release acts on the cell of the last move, whichever button was released. It changes the
// one byte of the current frame (and so its grid cell), and leaves the registers alone.
void pointerRelease(Context& ctx) {
    WindowState& s = ctx.s;
    if (s.run.animationOn != 0 || gridBlanked(s)) return;
    const auto k = static_cast<std::size_t>(s.view.pointerCell);
    const bool lit = s.doc.frameStore().at(currentFrameOffset(s) + k) != 1;
    s.doc.setByte(currentFrameOffset(s) + k, lit ? 1 : 0);
}

}  // namespace glint
