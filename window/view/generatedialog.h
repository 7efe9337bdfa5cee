#pragma once

#include <QDialog>
#include <vector>

#include "core/state.h"
#include "editing/frame_image.h"

class QComboBox;
class QSpinBox;

namespace glint {

class LoopingPreview;

// Frame ▸ Generate…: a number of new frames after the current one, each the one before it
// shifted, turned, flipped or inverted once more, with the result playing in a preview.
class GenerateDialog : public QDialog {
    Q_OBJECT
public:
    GenerateDialog(const FrameBytes& current, int maxFrames, QWidget* parent = nullptr);

    [[nodiscard]] std::vector<FrameBytes> frames() const;

    QComboBox* transformBox() const { return transform_; }
    QSpinBox* countBox() const { return count_; }
    LoopingPreview* preview() const { return preview_; }

private:
    [[nodiscard]] Transform transform() const;
    void rebuild();

    FrameBytes current_;
    QComboBox* transform_;
    QSpinBox* count_;
    LoopingPreview* preview_;
};

}  // namespace glint
