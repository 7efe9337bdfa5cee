/*
 * Computes the Image transforms as pure functions of one frame's bytes, giving new frames without
 * touching the grid or the store. repeatedTransform chains transformed to build a run of frames
 * from one start.
 */
#include "editing/frame_image.h"

#include "editing/transform_sources.h"

namespace glint {

FrameBytes transformed(const FrameBytes& frame, Transform transform) {
    FrameBytes out{};
    // Any byte other than 1 counts as unlit here, so a stray byte of 3 inverts to 1.
    if (transform == Transform::Invert) {
        for (std::size_t k = 0; k < out.size(); ++k) out[k] = frame[k] == 1 ? 0 : 1;
        return out;
    }
    // Every other transform gathers: each output cell reads the source cell that sourceOf names
    // for its row and column.
    const SourceOf source = sourceOf(transform);
    for (int row = 0; row < kSide; ++row)
        for (int column = 0; column < kSide; ++column)
            out[static_cast<std::size_t>(cellIndex(row, column))] =
                frame[static_cast<std::size_t>(source(row, column))] == 1 ? 1 : 0;
    return out;
}

std::vector<FrameBytes> repeatedTransform(const FrameBytes& start, Transform transform, int count) {
    std::vector<FrameBytes> frames;
    if (count <= 0) return frames;
    frames.reserve(static_cast<std::size_t>(count));
    FrameBytes frame = start;
    // Each frame is built from the previous result, not from start, so frame i holds the transform
    // applied i + 1 times.
    for (int i = 0; i < count; ++i) {
        frame = transformed(frame, transform);
        frames.push_back(frame);
    }
    return frames;
}

}  // namespace glint
