/*
 * Maps each cell the grid shows unlit to how many frames back an earlier frame lights it. Frames
 * are scanned from farthest to nearest, so a nearer lit frame overwrites a farther one's depth.
 */
#include "window/onion.h"

#include <algorithm>

#include "core/frames.h"

namespace glint {

std::array<int, kCells> onionDepths(const WindowState& s, int frames) {
    std::array<int, kCells> depth{};
    if (s.run.animationOn != 0 || s.view.screenBlank != 0) return depth;
    frames = std::clamp(frames, 0, kMaxOnionFrames);
    const CellBits shown = gridCells(s);
    for (int back = frames; back >= 1; --back) {  // the nearest frame is written last
        const int n = s.doc.currentFrame() - back;
        if (n < 1) continue;
        // Frame n occupies the store from (n-1)*kCells onward.
        const std::size_t base = static_cast<std::size_t>(n - 1) * kCells;
        for (std::size_t k = 0; k < depth.size(); ++k)
            if (!shown[k] && s.doc.frameStore().at(base + k) == 1) depth[k] = back;
    }
    return depth;
}

}  // namespace glint
