#pragma once

#include <QTimer>
#include <QWidget>
#include <vector>

#include "core/state.h"

namespace glint {

// A small matrix that plays a list of frames over and over, for the dialogs that make frames.
class LoopingPreview : public QWidget {
    Q_OBJECT
public:
    explicit LoopingPreview(QWidget* parent = nullptr);

    // Starts again from the first of the new frames; none shows a dark matrix.
    void setFrames(std::vector<FrameBytes> frames);
    void setInterval(int ms) { timer_.setInterval(ms); }
    [[nodiscard]] const std::vector<FrameBytes>& frames() const { return frames_; }
    [[nodiscard]] std::size_t shown() const { return shown_; }
    void showFrame(std::size_t index);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<FrameBytes> frames_;
    std::size_t shown_ = 0;
    QTimer timer_;
};

}  // namespace glint
