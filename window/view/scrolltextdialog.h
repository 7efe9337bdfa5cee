#pragma once

#include <QDialog>
#include <vector>

#include "core/state.h"
#include "editing/marquee.h"

class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace glint {

class LoopingPreview;

// Frame ▸ Scrolling text…: a text, its font and size, the direction it scrolls and the spacing
// between its letters, with the frames it makes playing in a preview as they are changed.
class ScrollTextDialog : public QDialog {
    Q_OBJECT
public:
    explicit ScrollTextDialog(QWidget* parent = nullptr);

    // The marquee frames of the text as it is set now.
    [[nodiscard]] const std::vector<FrameBytes>& frames() const { return frames_; }

    // For tests and for setting up: the controls of the dialog.
    QLineEdit* textEdit() const { return text_; }
    QFontComboBox* fontBox() const { return font_; }
    QSpinBox* sizeBox() const { return size_; }
    QComboBox* directionBox() const { return direction_; }
    QSpinBox* spacingBox() const { return spacing_; }
    LoopingPreview* preview() const { return preview_; }

private:
    void rebuild();

    QLineEdit* text_;
    QFontComboBox* font_;
    QSpinBox* size_;
    QComboBox* direction_;
    QSpinBox* spacing_;
    LoopingPreview* preview_;
    QLabel* count_;
    QPushButton* insert_ = nullptr;
    std::vector<FrameBytes> frames_;
};

}  // namespace glint
