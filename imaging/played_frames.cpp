/*
 * Expands an animation's stored frames into the order they play, giving each one a delay, and
 * words the notes about GIF delays under kMinGifDelayMs for export and import.
 */
#include "imaging/played_frames.h"

#include <algorithm>

#include "imaging/gif_writer.h"

namespace glint {

PlayedFrames playedFrames(const std::vector<std::uint8_t>& store, const Timing& timing, int globalMs,
                          std::size_t maxFrames) {
    PlayedFrames out;
    // store holds kCells bytes per frame; a trailing partial frame is dropped by the integer
    // division.
    const int count = static_cast<int>(store.size() / kCells);
    const std::vector<int> order = playOrder(timing, count, maxFrames);
    // An empty order from playOrder is reported as too many frames.
    if (order.empty()) {
        out.problem =
            "its loop sections played out would make more than " + std::to_string(maxFrames) + " frames";
        return out;
    }
    out.frames.resize(order.size());
    out.delaysMs.resize(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int n = order[i];
        // Order entries count from 1, so entry 3 copies the kCells bytes starting at 2 * kCells.
        std::copy_n(store.begin() + static_cast<std::ptrdiff_t>(n - 1) * kCells, kCells,
                    out.frames[i].begin());
        const int own = timing.durationOf(n);
        // A duration of 0 means the frame has none of its own, so it gets globalMs.
        out.delaysMs[i] = own != 0 ? own : globalMs;
    }
    return out;
}

std::string gifDelayNote(const std::vector<int>& delaysMs) {
    const auto shorter =
        std::count_if(delaysMs.begin(), delaysMs.end(), [](int ms) { return ms < kMinGifDelayMs; });
    if (shorter == 0) return {};
    return std::to_string(shorter) + (shorter == 1 ? " frame" : " frames") + " shorter than " +
           std::to_string(kMinGifDelayMs) + " ms " + (shorter == 1 ? "is" : "are") + " shown for " +
           std::to_string(kMinGifDelayMs) + " ms: GIF players show shorter delays at 100 ms";
}

std::string raisedDelayNote(int frames) {
    if (frames == 0) return {};
    return std::to_string(frames) + (frames == 1 ? " frame" : " frames") + " of the GIF had a delay under " +
           std::to_string(kMinGifDelayMs) + " ms and " + (frames == 1 ? "was" : "were") + " given " +
           std::to_string(kMinGifDelayMs) + " ms (GIF players show such frames at 100 ms)";
}

}  // namespace glint
