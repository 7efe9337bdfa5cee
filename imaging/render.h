#pragma once

#include <QImage>
#include <QRgb>
#include <string>
#include <vector>

#include "core/state.h"

namespace glint {

enum class DotShape { Round, Square };

// How frames are drawn as pictures: each LED a cell of dotSize x dotSize pixels, holding a round
// dot on the background or filled whole as a square pixel.
struct LedStyle {
    DotShape shape = DotShape::Round;
    int dotSize = 16;
    QRgb lit = qRgb(255, 40, 40);
    QRgb unlit = qRgb(70, 12, 12);
    QRgb background = qRgb(0, 0, 0);
};

inline constexpr int kMinDotSize = 1;
inline constexpr int kMaxDotSize = 64;

// The colours the pictures are drawn in: 16 steps from the background to the lit colour, then
// 16 from the background to the unlit colour (the edge of a round dot is blended).
QList<QRgb> ledPalette(const LedStyle& style);

// Draws frames into 8-bit palette indices, one cell at a time from two prepared cell pictures.
class FramePainter {
public:
    explicit FramePainter(const LedStyle& style);
    [[nodiscard]] int side() const { return kSide * size_; }
    // Draws `frame` at (left, top) of `pixels`, a buffer `stride` bytes per row.
    void paint(const FrameBytes& frame, std::uint8_t* pixels, int stride, int left = 0, int top = 0) const;

private:
    int size_;
    std::vector<std::uint8_t> litCell_, unlitCell_;
};

// One frame as a palette picture of kSide * dotSize pixels square.
QImage renderFrame(const FrameBytes& frame, const LedStyle& style);

// Sprite sheets: every frame in a grid, `columns` wide, left to right and top to bottom. The
// picture carries its layout as text ("glintboard-frames", "glintboard-columns") so that it can
// be cut up again on import.
// At most what an import accepts as one picture (128 MiB as 32-bit pixels).
inline constexpr qint64 kMaxSheetPixels = qint64{32} * 1024 * 1024;
int sheetColumns(std::size_t frames);
struct Sheet {
    QImage image;
    std::string problem;  // e.g. too large; empty on success
};
Sheet renderSheet(const std::vector<FrameBytes>& frames, const LedStyle& style);

inline constexpr const char* kSheetFramesKey = "glintboard-frames";
inline constexpr const char* kSheetColumnsKey = "glintboard-columns";

}  // namespace glint
