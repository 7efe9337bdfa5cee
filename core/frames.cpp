/*
 * Reads and writes the current frame for the window's grid and frame counter. A byte turns into a
 * lit cell only when it is exactly 1, and a picture is written back as 0s and 1s through
 * Animation::replace, so any open step records the change.
 */
#include "core/frames.h"

namespace glint {

std::size_t currentFrameOffset(const WindowState& s) {
    return static_cast<std::size_t>(s.doc.currentFrame() - 1) * kCells;
}

CellBits litCells(const WindowState& s) {
    CellBits cells{};
    const std::size_t base = currentFrameOffset(s);
    // A byte of 2..255 reads as unlit here, even though the store keeps that value.
    for (std::size_t k = 0; k < cells.size(); ++k) cells[k] = s.doc.frameStore()[base + k] == 1;
    return cells;
}

void storeCells(WindowState& s, const CellBits& cells) {
    FrameBytes f{};
    // Storing a picture replaces every byte of the frame, so any value other than 0 or 1 is lost.
    for (std::size_t k = 0; k < cells.size(); ++k) f[k] = cells[k] ? 1 : 0;
    s.doc.replace(s.doc.currentFrame(), f);
}

CellBits gridCells(const WindowState& s) {
    // Blanking takes priority over a running effect, and a running effect takes priority over the
    // frame itself.
    if (s.view.screenBlank != 0) return CellBits{};
    if (s.run.effectPicture) return *s.run.effectPicture;
    return litCells(s);
}

FrameBytes currentFrameBytes(const WindowState& s) { return s.doc.frame(s.doc.currentFrame()); }

void setCurrentFrameBytes(WindowState& s, const FrameBytes& bytes) {
    s.doc.replace(s.doc.currentFrame(), bytes);
}

std::string frameCounterText(const WindowState& s) {
    return std::to_string(s.doc.currentFrame()) + "/" + std::to_string(s.doc.frameCount());
}

}  // namespace glint
