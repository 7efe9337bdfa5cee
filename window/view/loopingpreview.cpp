/*
 * Draws one frame of a list on a kSide by kSide grid of LEDs and, when there is more than one
 * frame, moves to the next frame on each timer tick, going back to the first after the last.
 * setFrames resets to frame 0 and starts or stops the timer. showFrame and the timer only change
 * shown_ and ask for a repaint, and paintEvent draws the frame at shown_.
 */
#include "window/view/loopingpreview.h"

#include <QPainter>

#include "window/view/gridwidget.h"

namespace glint {
namespace {

constexpr int kCellPixels = 10;

}  // namespace

LoopingPreview::LoopingPreview(QWidget* parent) : QWidget(parent) {
    setFixedSize(sizeHint());
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (!frames_.empty()) showFrame((shown_ + 1) % frames_.size());
    });
}

// There is a margin of 4 pixels on every side of the cells, so 8 is added to each dimension.
QSize LoopingPreview::sizeHint() const { return {kSide * kCellPixels + 8, kSide * kCellPixels + 8}; }

void LoopingPreview::setFrames(std::vector<FrameBytes> frames) {
    frames_ = std::move(frames);
    shown_ = 0;
    if (frames_.size() > 1)
        timer_.start();
    else
        timer_.stop();
    update();
}

void LoopingPreview::showFrame(std::size_t index) {
    // An index past the end falls back to frame 0 instead of being kept.
    shown_ = index < frames_.size() ? index : 0;
    update();
}

void LoopingPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(128, 130, 136));
    const FrameBytes* frame = frames_.empty() ? nullptr : &frames_[shown_];
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            const QRectF cell(4 + kCellPixels * column, 4 + kCellPixels * row, kCellPixels, kCellPixels);
            const auto k = static_cast<std::size_t>(cellIndex(row, column));
            paintLed(p, cell, frame != nullptr && (*frame)[k] == 1);
        }
    }
}

}  // namespace glint
