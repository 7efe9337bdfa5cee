#pragma once

#include <QString>
#include <string>
#include <vector>

#include "core/state.h"
#include "imaging/bitmap.h"

namespace glint {

// What an imported picture may cost: a wrong pick must neither exhaust memory nor hang.
struct ImportLimits {
    int maxFrames = 10000;                    // frames of an animated GIF or a sprite sheet
    int allocationMb = 128;                   // one decoded picture
    qint64 maxTotalPixels = qint64{1} << 31;  // all decoded frames together: bounds the time
};

// Every picture of an image file (each frame of an animated GIF, each tile of a sprite sheet
// written by glintboard, else the one picture) brought to 16 x 16 levels.
struct ImageLevels {
    std::vector<CellLevels> pictures;
    // An animated GIF's delays, one per picture (those under kMinGifDelayMs raised to it); empty
    // for any other picture.
    std::vector<int> delaysMs;
    int raisedDelays = 0;  // how many delays were raised
    std::string problem;   // in words that complete "... was not imported: "; empty on success
};
ImageLevels readImageLevels(const QString& path, Fit fit, const ImportLimits& limits = {});

struct ImportedFrames {
    std::vector<FrameBytes> frames;
    std::vector<int> delaysMs;  // an animated GIF's, one per frame; else empty
    std::string notice;         // what the reading changed (raised delays); may be empty
    std::string problem;        // empty on success; then frames holds at least one frame
};
ImportedFrames importImageFile(const QString& path, const ConvertOptions& options,
                               const ImportLimits& limits = {});

}  // namespace glint
