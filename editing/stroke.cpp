/*
 * Turns a drag across the grid into painted cells. press fixes the target state from the pressed
 * cell. Each move clips the segment since the last position to the grid and walks it cell by cell.
 * paint writes only bytes that differ and records them in changed_. last_ is present only while a
 * stroke runs, so later moves without it do nothing.
 */
#include "editing/stroke.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/frames.h"
#include "core/layout.h"
#include "editing/blanking.h"

namespace glint {
namespace {

constexpr float kCell = kCellUnits;
constexpr float kGridUnits = kCell * kSide;

bool editable(const WindowState& s) { return s.run.animationOn == 0 && !gridBlanked(s); }

bool onGrid(float x, float y) { return x >= 0.0f && x < kGridUnits && y >= 0.0f && y < kGridUnits; }

// Clipped ends can land exactly on kGridUnits; clamping puts them in the last cell rather than a
// seventeenth one.
int cellOf(float units) { return std::clamp(static_cast<int>(std::floor(units / kCell)), 0, kSide - 1); }

// Clips the segment to the grid's square (Liang-Barsky). False when no part of it lies on the grid.
bool clip(float& x0, float& y0, float& x1, float& y1) {
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return false;
    const float dx = x1 - x0, dy = y1 - y0;
    float t0 = 0.0f, t1 = 1.0f;
    const float p[] = {-dx, dx, -dy, dy};
    const float q[] = {x0, kGridUnits - x0, y0, kGridUnits - y0};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to this edge lies wholly on one side of it, and a negative q means
        // the outside.
        if (p[i] == 0.0f) {
            if (q[i] < 0.0f) return false;
            continue;
        }
        const float t = q[i] / p[i];
        // A negative p means the segment enters across this edge, so t raises the start; a
        // positive p means it leaves, so t lowers the end.
        if (p[i] < 0.0f)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    // The new start goes into temporaries because x1 and y1 must still be derived from the
    // unclipped x0 and y0.
    const float ax = x0 + t0 * dx, ay = y0 + t0 * dy;
    x1 = x0 + t1 * dx;
    y1 = y0 + t1 * dy;
    x0 = ax;
    y0 = ay;
    return true;
}

}  // namespace

std::vector<int> cellsAlong(float x0, float y0, float x1, float y1) {
    std::vector<int> cells;
    if (!clip(x0, y0, x1, y1)) return cells;
    // A line of cells between the cells of the two clipped ends, one cell per step.
    int c = cellOf(x0), r = cellOf(y0);
    const int c1 = cellOf(x1), r1 = cellOf(y1);
    // Integer line walk with dr kept negative. From row 0, column 0 to row 1, column 3, dc = 3 and
    // dr = -1, and it yields columns 0 and 1 on row 0, then 2 and 3 on row 1. The row steps
    // together with a column.
    const int dc = std::abs(c1 - c), dr = -std::abs(r1 - r);
    const int sc = c < c1 ? 1 : -1, sr = r < r1 ? 1 : -1;
    int err = dc + dr;
    for (;;) {
        cells.push_back(cellIndex(r, c));
        if (c == c1 && r == r1) break;
        const int e2 = 2 * err;
        if (e2 >= dr) {
            err += dr;
            c += sc;
        }
        if (e2 <= dc) {
            err += dc;
            r += sr;
        }
    }
    return cells;
}

bool Stroke::press(Context& ctx, float x, float y, bool paintUnlit) {
    // Each press drops the previous stroke's position and changed list, even when this press is
    // refused.
    last_.reset();
    changed_.clear();
    if (!editable(ctx.s) || !onGrid(x, y)) return false;
    const int cell = cellIndex(cellOf(y), cellOf(x));
    // The target state is fixed once here: the right button always clears; otherwise the pressed
    // cell flips and the whole drag copies that state.
    lit_ = paintUnlit ? false : !litCells(ctx.s).at(static_cast<std::size_t>(cell));
    last_ = Point{x, y};
    paint(ctx, cell);
    return true;
}

void Stroke::move(Context& ctx, float x, float y) {
    if (!last_) return;
    // If editing becomes refused mid-drag, the stroke ends for good rather than pausing.
    if (!editable(ctx.s)) {
        last_.reset();
        return;
    }
    // A non-finite position is skipped but last_ is kept, so the next finite position joins from
    // the last good one.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    paintLine(ctx, *last_, Point{x, y});
    last_ = Point{x, y};
}

void Stroke::release(Context& ctx, float x, float y) {
    move(ctx, x, y);
    last_.reset();
}

void Stroke::paintLine(Context& ctx, Point from, Point to) {
    for (int cell : cellsAlong(from.x, from.y, to.x, to.y)) paint(ctx, cell);
}

void Stroke::paint(Context& ctx, int cell) {
    WindowState& s = ctx.s;
    const auto k = static_cast<std::size_t>(cell);
    const std::uint8_t byte = lit_ ? 1 : 0;
    // Cells already holding the target byte are neither rewritten nor added to changed_, so a cell
    // crossed twice is recorded once.
    if (s.doc.frameStore().at(currentFrameOffset(s) + k) == byte) return;
    s.doc.setByte(currentFrameOffset(s) + k, byte);
    changed_.push_back(cell);
}

}  // namespace glint
