#include "core/frames.h"

namespace glint {

std::size_t currentFrameOffset(const WindowState& s) {
    return static_cast<std::size_t>(s.doc.currentFrame() - 1) * kCells;
}

void zapmat(WindowState& s) {
    FrameBytes f{};
    for (int k = 0; k < kCells; ++k) f[k] = s.view.grid[k] ? 1 : 0;
    s.doc.replace(s.doc.currentFrame(), f);
}

void chitmat(WindowState& s) {
    const std::size_t base = currentFrameOffset(s);
    for (int k = 0; k < kCells; ++k) s.view.grid[k] = s.doc.frameStore().at(base + k) == 1;
}

void darkenGrid(WindowState& s) { s.view.grid.fill(false); }

FrameBytes currentFrameBytes(const WindowState& s) { return s.doc.frame(s.doc.currentFrame()); }

void setCurrentFrameBytes(WindowState& s, const FrameBytes& bytes) {
    s.doc.replace(s.doc.currentFrame(), bytes);
}

std::string frameCounterText(const WindowState& s) {
    return std::to_string(s.doc.currentFrame()) + "/" + std::to_string(s.doc.frameCount());
}

}  // namespace glint
