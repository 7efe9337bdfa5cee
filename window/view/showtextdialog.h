#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <memory>

#include "livetext/live_text.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace glint {

class LoopingPreview;

// Play ▸ Show text…: a message with tokens (the time, a date, a countdown, a file's first line),
// its font and size, how it moves and how fast, how often it passes, and a preview that plays it
// live. It only chooses: options() is what Show should show; nothing starts here.
class ShowTextDialog : public QDialog {
    Q_OBJECT
public:
    explicit ShowTextDialog(QWidget* parent = nullptr, NowSource now = &QDateTime::currentDateTime);
    ~ShowTextDialog() override;

    // The options as the controls set them; setOptions fills the controls (e.g. the last ones).
    [[nodiscard]] LiveTextOptions options() const;
    void setOptions(const LiveTextOptions& options);

    // Moves the preview to `elapsed` after the options last changed; the dialog's own timer calls
    // it while it is shown.
    void showPreviewAt(std::chrono::milliseconds elapsed);

    // For tests and for setting up: the controls of the dialog.
    QLineEdit* textEdit() const { return text_; }
    QFontComboBox* fontBox() const { return font_; }
    QSpinBox* sizeBox() const { return size_; }
    QComboBox* modeBox() const { return mode_; }
    QSpinBox* speedBox() const { return speed_; }
    QSpinBox* repeatBox() const { return repeats_; }
    QCheckBox* untilStoppedBox() const { return untilStopped_; }
    QLabel* problemsLabel() const { return problems_; }
    LoopingPreview* preview() const { return preview_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void restart();

    QLineEdit* text_;
    QFontComboBox* font_;
    QSpinBox* size_;
    QComboBox* mode_;
    QSpinBox* speed_;
    QSpinBox* repeats_;
    QCheckBox* untilStopped_;
    QLabel* problems_;
    LoopingPreview* preview_;
    int spacing_ = TextLook{}.spacing;  // not a control here; kept from setOptions
    NowSource now_;
    std::unique_ptr<LiveText> live_;
    QElapsedTimer since_;
    QTimer tick_;
};

}  // namespace glint
