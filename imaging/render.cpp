/*
 * Draws LED frames into 8-bit indexed images. ledPalette builds 32 colours: 16 blend steps from
 * the background to the lit colour, then 16 to the unlit colour. FramePainter precomputes one cell
 * of palette indices for lit LEDs and one for unlit LEDs, and paint copies them row by row into an
 * indexed buffer. renderFrame paints one frame; renderSheet lays frames out in a near-square grid
 * and stores the frame and column counts as image text so the sheet can be read back as tiles.
 */
#include "imaging/render.h"

#include <QPainter>
#include <cmath>
#include <cstring>

namespace glint {
namespace {

constexpr int kSteps = 16;  // blend steps from the background to a full LED colour

QRgb blend(QRgb from, QRgb to, int step) {
    auto mix = [&](int a, int b) {
        // Rounded integer blend over 15 intervals: step 0 gives from and step 15 gives to; from 0
        // toward 255, step 5 gives (0*10 + 255*5 + 7) / 15 = 85.
        return (a * (kSteps - 1 - step) + b * step + (kSteps - 1) / 2) / (kSteps - 1);
    };
    return qRgb(mix(qRed(from), qRed(to)), mix(qGreen(from), qGreen(to)), mix(qBlue(from), qBlue(to)));
}

// The palette indices of one cell: how much of each pixel the LED covers, as a blend step.
std::vector<std::uint8_t> cellPicture(const LedStyle& style, int base) {
    const int size = style.dotSize;
    // Every pixel starts at the full-colour index, which a square dot keeps as it is.
    std::vector<std::uint8_t> cell(static_cast<std::size_t>(size) * size, std::uint8_t(base + kSteps - 1));
    if (style.shape == DotShape::Square) return cell;
    QImage coverage(size, size, QImage::Format_Grayscale8);
    coverage.fill(0);
    {
        QPainter painter(&coverage);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        // A 10% margin on each side: at dot size 10 the circle spans pixels 1 to 9.
        const double margin = size * 0.1;
        painter.drawEllipse(QRectF(margin, margin, size - 2 * margin, size - 2 * margin));
    }
    for (int y = 0; y < size; ++y) {
        const std::uint8_t* line = coverage.constScanLine(y);
        for (int x = 0; x < size; ++x)
            cell[static_cast<std::size_t>(y) * size + x] =
                static_cast<std::uint8_t>(base + (line[x] * (kSteps - 1) + 127) / 255);
    }
    return cell;
}

}  // namespace

QList<QRgb> ledPalette(const LedStyle& style) {
    QList<QRgb> palette;
    for (int i = 0; i < kSteps; ++i) palette.push_back(blend(style.background, style.lit, i));
    for (int i = 0; i < kSteps; ++i) palette.push_back(blend(style.background, style.unlit, i));
    return palette;
}

FramePainter::FramePainter(const LedStyle& style)
    : size_(style.dotSize), litCell_(cellPicture(style, 0)), unlitCell_(cellPicture(style, kSteps)) {}

void FramePainter::paint(const FrameBytes& frame, std::uint8_t* pixels, int stride, int left, int top) const {
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            // Only a byte of 1 is lit; any other value paints the unlit cell.
            const std::vector<std::uint8_t>& cell = frame[cellIndex(r, c)] == 1 ? litCell_ : unlitCell_;
            for (int y = 0; y < size_; ++y) {
                // left and top are pixel offsets; the buffer must hold kSide cells of size_ pixels
                // in each direction from there.
                std::uint8_t* dst = pixels + static_cast<std::ptrdiff_t>(top + r * size_ + y) * stride +
                                    left + std::ptrdiff_t{c} * size_;
                std::memcpy(dst, cell.data() + static_cast<std::size_t>(y) * size_, size_);
            }
        }
    }
}

QImage renderFrame(const FrameBytes& frame, const LedStyle& style) {
    const FramePainter painter(style);
    QImage image(painter.side(), painter.side(), QImage::Format_Indexed8);
    image.setColorTable(ledPalette(style));
    // Rows may be padded past the image width, so bytesPerLine is passed as the stride.
    painter.paint(frame, image.bits(), static_cast<int>(image.bytesPerLine()));
    return image;
}

int sheetColumns(std::size_t frames) {
    int columns = 1;
    while (static_cast<std::size_t>(columns) * columns < frames) ++columns;
    return columns;
}

Sheet renderSheet(const std::vector<FrameBytes>& frames, const LedStyle& style) {
    Sheet out;
    if (frames.empty()) {
        out.problem = "there are no frames";
        return out;
    }
    const FramePainter painter(style);
    const int columns = sheetColumns(frames.size());
    // 10 frames in 4 columns need 3 rows, leaving two tiles empty.
    const int rows = static_cast<int>((frames.size() + columns - 1) / columns);
    // Computed in 64 bits and checked before the image is allocated.
    const qint64 pixels = qint64{columns} * painter.side() * rows * painter.side();
    if (pixels > kMaxSheetPixels) {
        out.problem = "a sheet of " + std::to_string(frames.size()) + " frames at " +
                      std::to_string(style.dotSize) +
                      " pixels per LED would be too large; choose a smaller dot size";
        return out;
    }
    out.image = QImage(columns * painter.side(), rows * painter.side(), QImage::Format_Indexed8);
    if (out.image.isNull()) {
        out.problem = "there is not enough memory for the sheet";
        return out;
    }
    out.image.setColorTable(ledPalette(style));
    // Index 0 is blend step 0, the background colour, so unused tiles show as background.
    out.image.fill(0);
    const int stride = static_cast<int>(out.image.bytesPerLine());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const int column = static_cast<int>(i % columns);
        const int row = static_cast<int>(i / columns);
        painter.paint(frames[i], out.image.bits(), stride, column * painter.side(), row * painter.side());
    }
    // These texts are what readSheet looks for when the sheet is imported.
    out.image.setText(kSheetFramesKey, QString::number(frames.size()));
    out.image.setText(kSheetColumnsKey, QString::number(columns));
    return out;
}

}  // namespace glint
