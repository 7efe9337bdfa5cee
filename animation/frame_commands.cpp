#include "animation/frame_commands.h"

#include <algorithm>
#include <string>

#include "animation/steps.h"
#include "core/frames.h"

namespace glint {
namespace {

using Offset = std::vector<std::uint8_t>::difference_type;

Offset frameStart(int frame) { return static_cast<Offset>(frame - 1) * kCells; }

bool roomFor(Context& ctx, std::size_t more) {
    if (static_cast<std::size_t>(ctx.s.frameCount) + more <= static_cast<std::size_t>(kMaxFrames))
        return true;
    ctx.dialogs.message("Frames",
                        "An animation holds at most " + std::to_string(kMaxFrames) +
                            " frames; this one has " + std::to_string(ctx.s.frameCount) + ".",
                        MessageIcon::Warning);
    return false;
}

// The frame `frame` of the store becomes current and is shown.
void showFrame(Context& ctx, int frame) {
    WindowState& s = ctx.s;
    s.currentFrame = frame;
    setFrameListButtons(ctx);
    showFrameCounter(ctx);
    if (s.screenBlank != 0)
        darkenGrid(s);
    else
        chitmat(s);
}

// Swaps the current frame with its neighbour `by` frames away (-1 or +1).
bool swapWithNeighbour(Context& ctx, int by) {
    WindowState& s = ctx.s;
    const int other = s.currentFrame + by;
    if (other < 1 || other > s.frameCount) return false;
    const auto store = s.frameStore.begin();
    std::swap_ranges(store + frameStart(s.currentFrame), store + frameStart(s.currentFrame + 1),
                     store + frameStart(other));
    showFrame(ctx, other);
    return true;
}

}  // namespace

void setFrameListButtons(Context& ctx) {
    const WindowState& s = ctx.s;
    Controls& c = ctx.c;
    c.setVisible(Ctl::Command21, s.currentFrame > 1);
    c.setVisible(Ctl::Command22, s.currentFrame > 1);
    c.setVisible(Ctl::Command23, s.currentFrame < s.frameCount);
    c.setVisible(Ctl::Command24, s.currentFrame < s.frameCount);
    c.setVisible(Ctl::Command25, s.frameCount < kMaxAddFrames);
    c.setVisible(Ctl::Command26, s.frameCount > 1);
}

bool insertFramesAfter(Context& ctx, const std::vector<FrameBytes>& frames) {
    if (frames.empty() || !roomFor(ctx, frames.size())) return false;
    WindowState& s = ctx.s;
    std::vector<std::uint8_t> cells;
    cells.reserve(frames.size() * kCells);
    for (const FrameBytes& f : frames) cells.insert(cells.end(), f.begin(), f.end());
    s.frameStore.insert(s.frameStore.begin() + frameStart(s.currentFrame + 1), cells.begin(), cells.end());
    s.frameCount += static_cast<int>(frames.size());
    showFrame(ctx, s.currentFrame + 1);
    return true;
}

bool insertBlankFrameAfter(Context& ctx) { return insertFramesAfter(ctx, {FrameBytes{}}); }

// The copy keeps every byte of the frame as stored, values other than 0 and 1 included.
bool duplicateFrame(Context& ctx) { return insertFramesAfter(ctx, {currentFrameBytes(ctx.s)}); }

bool deleteThisFrame(Context& ctx) {
    WindowState& s = ctx.s;
    if (s.frameCount <= 1) return false;
    const auto store = s.frameStore.begin();
    s.frameStore.erase(store + frameStart(s.currentFrame), store + frameStart(s.currentFrame + 1));
    --s.frameCount;
    showFrame(ctx, std::min(s.currentFrame, s.frameCount));
    return true;
}

bool moveFrameEarlier(Context& ctx) { return swapWithNeighbour(ctx, -1); }
bool moveFrameLater(Context& ctx) { return swapWithNeighbour(ctx, +1); }

}  // namespace glint
