#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/state.h"

namespace glint {

// The frames of a store of kCells * n bytes (frame 1 first), and back.
inline std::vector<FrameBytes> framesOfStore(const std::vector<std::uint8_t>& store) {
    std::vector<FrameBytes> frames(store.size() / kCells);
    for (std::size_t f = 0; f < frames.size(); ++f)
        std::copy_n(store.begin() + static_cast<std::ptrdiff_t>(f * kCells), kCells, frames[f].begin());
    return frames;
}

inline std::vector<std::uint8_t> storeOfFrames(const std::vector<FrameBytes>& frames) {
    std::vector<std::uint8_t> store;
    store.reserve(frames.size() * kCells);
    for (const FrameBytes& f : frames) store.insert(store.end(), f.begin(), f.end());
    return store;
}

}  // namespace glint
