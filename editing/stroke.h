#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/context.h"

namespace glint {

// The label of the undo step of a stroke, and of a click that toggles one cell.
inline constexpr std::string_view kPaintLabel = "Paint";

// Paint by dragging: one stroke from a button press over the grid to its release. The pressed
// cell takes the opposite of its state (or unlit, for the right button) and every cell the
// pointer crosses until the release takes that same state. Successive pointer positions are
// joined by a line of cells, so a fast drag leaves no gaps; the parts of the path that lie off
// the grid paint nothing, and a release off the grid simply ends the stroke.
//
// Positions are in layout units (15 per pixel) from the capture area's top-left corner, as for
// pointerMove. Each painted cell is written to the grid and to the current frame, as a click
// writes its one cell. A stroke is refused, and a running one ends, while an animation or effect
// runs or the grid is blanked.
class Stroke {
public:
    // Starts a stroke; false (and nothing changes) when it is refused or the press is off the grid.
    bool press(Context& ctx, float x, float y, bool paintUnlit);
    // Paints the cells from the previous position to this one.
    void move(Context& ctx, float x, float y);
    // Paints up to the release position and ends the stroke.
    void release(Context& ctx, float x, float y);
    // Ends the stroke where it is (the window lost the pointer).
    void cancel() { last_.reset(); }

    [[nodiscard]] bool active() const { return last_.has_value(); }
    // The cells this stroke has changed so far, in the order it changed them.
    [[nodiscard]] const std::vector<int>& changed() const { return changed_; }

private:
    struct Point {
        float x, y;
    };
    void paintLine(Context& ctx, Point from, Point to);
    void paint(Context& ctx, int cell);

    std::optional<Point> last_;
    bool lit_ = false;
    std::vector<int> changed_;
};

// The cells of the straight line between two positions, clipped to the grid, from the first
// position's end; empty when the segment misses the grid.
std::vector<int> cellsAlong(float x0, float y0, float x1, float y1);

}  // namespace glint
