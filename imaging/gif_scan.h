#pragma once

#include <QByteArray>
#include <string>
#include <vector>

namespace glint {

// What a walk over the blocks of a GIF finds without decoding a pixel: its screen size, how many
// frames it holds and whether it is whole up to its trailer. A reader that decodes stops quietly
// at a cut, so this is how a truncated file is told from a short animation, and how a file of
// too many frames is refused before any frame is decoded.
inline constexpr std::size_t kMaxScannedDelays = 100000;

struct GifScan {
    bool isGif = false;
    int width = 0, height = 0;
    long long frames = 0;
    // Each frame's delay in milliseconds as its graphic control block gives it (0 without one),
    // for the first kMaxScannedDelays frames.
    std::vector<int> delaysMs;
    std::string problem;  // e.g. "it is cut short"; empty when the file is whole
};

GifScan scanGif(const QByteArray& bytes);

}  // namespace glint
