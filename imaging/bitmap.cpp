/*
 * Turns a picture into the lit and unlit cells of the 16 x 16 matrix. cellLevels places the
 * picture by the chosen Fit and works out, for each cell column and cell row, which picture pixels
 * lie under it and with what fractional weights. It then averages the weighted brightness over the
 * covered area, reading the picture a strip of rows at a time. autoThreshold pools the levels of
 * covered cells from all pictures into one histogram and picks an Otsu split, and toFrame compares
 * each cell with it. toFrames and convertImage chain these, so all frames of one animation share
 * one threshold.
 */
#include "imaging/bitmap.h"

#include <algorithm>
#include <cmath>

namespace glint {
namespace {

constexpr double kSide16 = kSide;
constexpr int kStripRows = 256;  // rows converted at a time, so a large picture is not copied whole

// Where the picture lands on the 16 x 16 square: cell coordinate = picture pixel * scale + offset.
struct Placement {
    double scaleX, scaleY, offsetX, offsetY;
};

// Example: a 32 x 16 picture gives sx = 0.5 and sy = 1. Fit takes 0.5 for both, so the picture
// covers 16 x 8 cells with offsets 0 and 4. Fill takes 1, so it spans 32 x 16 cells with offsetX
// -8 and half of it sticks out.
Placement placement(int width, int height, Fit fit) {
    const double sx = kSide16 / width;
    const double sy = kSide16 / height;
    if (fit == Fit::Stretch) return {sx, sy, 0, 0};
    const double s = fit == Fit::Fit ? std::min(sx, sy) : std::max(sx, sy);
    return {s, s, (kSide16 - width * s) / 2, (kSide16 - height * s) / 2};
}

// The part [from, to) of picture pixels under one cell along one axis, with each pixel's share.
struct Span {
    int first = 0;
    std::vector<double> weight;  // pixel first + i is covered for weight[i] of its width
    double length = 0;           // covered picture pixels in all
};

// Maps the cell's edges back to picture coordinates and clamps them to the picture, so a cell
// outside the picture gets length 0 and no weights. Example: with scale 0.5 and offset 0, cell 3
// spans pixels 6 to 8, so first = 6, the weights are 1 and 1, and length = 2.
Span span(int cell, double scale, double offset, int pixels) {
    Span s;
    const double from = std::clamp((cell - offset) / scale, 0.0, double(pixels));
    const double to = std::clamp((cell + 1 - offset) / scale, 0.0, double(pixels));
    s.length = to - from;
    if (s.length <= 0) return s;
    s.first = static_cast<int>(std::floor(from));
    // ceil(to) - 1 leaves out a pixel that starts exactly at `to`, which would otherwise get
    // weight 0; min stops at the picture's last pixel.
    const int last = std::min(pixels - 1, static_cast<int>(std::ceil(to)) - 1);
    for (int p = s.first; p <= last; ++p)
        s.weight.push_back(std::min(to, p + 1.0) - std::max(from, double(p)));
    return s;
}

// Luma with 299/587/114 per-mille weights, rounded, then scaled by alpha so transparency darkens.
// Example: opaque white gives 255; white at alpha 128 gives (255 * 128 + 127) / 255 = 128.
std::uint8_t brightness(QRgb px) {
    const int luma = (299 * qRed(px) + 587 * qGreen(px) + 114 * qBlue(px) + 500) / 1000;
    return static_cast<std::uint8_t>((luma * qAlpha(px) + 127) / 255);
}

}  // namespace

CellLevels cellLevels(const QImage& image, Fit fit) {
    CellLevels out;
    const int width = image.width();
    const int height = image.height();
    // A null or empty picture returns all cells uncovered, so toFrame leaves every cell unlit.
    if (image.isNull() || width <= 0 || height <= 0) return out;

    const Placement p = placement(width, height, fit);
    std::array<Span, kSide> columns, rows;
    for (int c = 0; c < kSide; ++c) {
        columns[c] = span(c, p.scaleX, p.offsetX, width);
        rows[c] = span(c, p.scaleY, p.offsetY, height);
    }

    std::array<double, kCells> sum{};
    std::vector<double> rowSum(kSide);
    for (int top = 0; top < height; top += kStripRows) {
        const int n = std::min(kStripRows, height - top);
        // Each strip is converted to ARGB32 so its scanlines can be read as QRgb values, whatever
        // format the picture has.
        const QImage strip = image.copy(0, top, width, n).convertToFormat(QImage::Format_ARGB32);
        for (int y = top; y < top + n; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(strip.constScanLine(y - top));
            // Pass one: for this picture row, add up the weighted brightness under each cell
            // column's span.
            for (int c = 0; c < kSide; ++c) {
                double s = 0;
                for (std::size_t i = 0; i < columns[c].weight.size(); ++i)
                    s += columns[c].weight[i] * brightness(line[columns[c].first + int(i)]);
                rowSum[c] = s;
            }
            for (int r = 0; r < kSide; ++r) {
                const int i = y - rows[r].first;
                // Pass two: rows outside a cell row's span, which is every row when that span is
                // empty, add nothing to it.
                if (i < 0 || i >= int(rows[r].weight.size())) continue;
                for (int c = 0; c < kSide; ++c) sum[cellIndex(r, c)] += rows[r].weight[i] * rowSum[c];
            }
        }
    }

    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            const double area = rows[r].length * columns[c].length;
            const int k = cellIndex(r, c);
            // Covered share of the cell: picture area under it in cell units.
            out.covered[k] = area * p.scaleX * p.scaleY >= 0.5 - 1e-9;
            // A cell with no area keeps level 0 and no division by zero happens; otherwise sum /
            // area is the mean brightness.
            if (area > 0)
                out.level[k] = static_cast<std::uint8_t>(std::clamp(std::lround(sum[k] / area), 0L, 255L));
        }
    }
    return out;
}

int autoThreshold(const std::vector<CellLevels>& pictures) {
    std::array<double, 256> histogram{};
    double total = 0;
    for (const CellLevels& p : pictures) {
        for (int k = 0; k < kCells; ++k) {
            if (!p.covered[k]) continue;
            histogram[p.level[k]] += 1;
            total += 1;
        }
    }
    double sumAll = 0;
    for (int v = 0; v < 256; ++v) sumAll += v * histogram[v];

    // Otsu: the split that keeps the two classes (<= t and > t) furthest apart. Where several
    // splits are equally good (an empty stretch between the classes) the middle one is taken.
    double best = 0;
    int bestFirst = -1, bestLast = -1;
    bool onPlateau = false;
    double weightLow = 0, sumLow = 0;
    // t stops at 254 so that the high class (> t) can still hold 255. A split that leaves one side
    // empty is skipped.
    for (int t = 0; t < 255; ++t) {
        weightLow += histogram[t];
        sumLow += t * histogram[t];
        const double weightHigh = total - weightLow;
        if (weightLow == 0 || weightHigh == 0) continue;
        const double meanLow = sumLow / weightLow;
        const double meanHigh = (sumAll - sumLow) / weightHigh;
        const double between = weightLow * weightHigh * (meanLow - meanHigh) * (meanLow - meanHigh);
        // A clearly larger value starts a new plateau; a value equal within the tolerance extends
        // the current one; any drop ends it. Only equal values that directly follow the best value
        // widen the range.
        if (between > best * (1 + 1e-12)) {
            best = between;
            bestFirst = bestLast = t;
            onPlateau = true;
        } else if (onPlateau && between >= best * (1 - 1e-12)) {
            bestLast = t;
        } else {
            onPlateau = false;
        }
    }
    // No split had both classes non-empty: there are no covered cells, or they all share one
    // level.
    if (bestFirst < 0) return 128;
    // The threshold is t + 1 because the low class holds levels <= t and a cell is lit at level >=
    // threshold. Example: with levels 0 and 255 only, every t from 0 to 254 scores the same, so (0
    // + 254) / 2 + 1 = 128.
    return (bestFirst + bestLast) / 2 + 1;
}

FrameBytes toFrame(const CellLevels& cells, int threshold, bool invert) {
    FrameBytes frame{};
    for (int k = 0; k < kCells; ++k) {
        const bool bright = cells.level[k] >= threshold;
        // Parsed as covered && (bright != invert), so invert flips only covered cells. Levels stop
        // at 255, so threshold 256 lights nothing unless inverted, and 0 lights every covered
        // cell.
        frame[k] = cells.covered[k] && bright != invert ? 1 : 0;
    }
    return frame;
}

std::vector<FrameBytes> toFrames(const std::vector<CellLevels>& pictures, const ConvertOptions& options) {
    // autoThreshold is evaluated as the value_or argument even when a threshold is given; the
    // given value then wins.
    const int threshold = options.threshold.value_or(autoThreshold(pictures));
    std::vector<FrameBytes> frames;
    frames.reserve(pictures.size());
    for (const CellLevels& p : pictures) frames.push_back(toFrame(p, threshold, options.invert));
    return frames;
}

FrameBytes convertImage(const QImage& image, const ConvertOptions& options) {
    // toFrames returns one frame per picture, so front() is this picture's frame, thresholded on
    // its own cells only.
    return toFrames({cellLevels(image, options.fit)}, options).front();
}

}  // namespace glint
