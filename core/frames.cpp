#include "core/frames.h"

#include <algorithm>

namespace glint {

std::size_t currentFrameOffset(const WindowState& s) {
    return static_cast<std::size_t>(s.currentFrame - 1) * kCells;
}

void zapmat(WindowState& s) {
    const std::size_t base = currentFrameOffset(s);
    for (int k = 0; k < kCells; ++k) s.frameStore.at(base + k) = s.grid[k] ? 1 : 0;
}

void chitmat(WindowState& s) {
    const std::size_t base = currentFrameOffset(s);
    for (int k = 0; k < kCells; ++k) s.grid[k] = s.frameStore.at(base + k) == 1;
}

void darkenGrid(WindowState& s) { s.grid.fill(false); }

FrameBytes currentFrameBytes(const WindowState& s) {
    FrameBytes f{};
    const std::size_t base = currentFrameOffset(s);
    for (int k = 0; k < kCells; ++k) f[k] = s.frameStore.at(base + k);
    return f;
}

void setCurrentFrameBytes(WindowState& s, const FrameBytes& bytes) {
    const std::size_t base = currentFrameOffset(s);
    for (int k = 0; k < kCells; ++k) s.frameStore.at(base + k) = bytes[k];
}

std::string frameCounterText(const WindowState& s) {
    return std::to_string(s.currentFrame) + "/" + std::to_string(s.frameCount);
}

}  // namespace glint
