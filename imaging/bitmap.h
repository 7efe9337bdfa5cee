#pragma once

#include <QImage>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/state.h"

namespace glint {

// How a picture of any shape is brought onto the 16 x 16 matrix.
enum class Fit {
    Fit,      // the whole picture, its shape kept, centred; the cells it leaves out stay unlit
    Fill,     // the matrix covered, its shape kept, centred; what sticks out is cut off
    Stretch,  // the whole picture pulled to the square
};

// A picture brought to 16 x 16: the brightness 0..255 of each cell (cellIndex order), the mean of
// the picture's area under it, and whether the picture covers the cell at all (at least half of
// it). Transparent parts count as black.
struct CellLevels {
    std::array<std::uint8_t, kCells> level{};
    std::array<bool, kCells> covered{};
};

CellLevels cellLevels(const QImage& image, Fit fit);

// The automatic threshold: Otsu's method over the brightness of every covered cell of all the
// pictures, so all frames of an animation share one threshold. A cell is lit when its
// brightness is at least the threshold. With one brightness only, nothing tells lit from unlit:
// the threshold is then the middle, 128.
int autoThreshold(const std::vector<CellLevels>& pictures);

// One bit per cell: lit (1) when covered and level >= threshold, the other way round with
// `invert`; cells the picture does not cover stay unlit either way.
FrameBytes toFrame(const CellLevels& cells, int threshold, bool invert);

struct ConvertOptions {
    Fit fit = Fit::Fit;
    std::optional<int> threshold;  // 0..256; none = automatic
    bool invert = false;
};

// The whole conversion for a list of pictures that form one animation.
std::vector<FrameBytes> toFrames(const std::vector<CellLevels>& pictures, const ConvertOptions& options);
FrameBytes convertImage(const QImage& image, const ConvertOptions& options);

}  // namespace glint
