#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "core/state.h"
#include "core/timing.h"
#include "imaging/image_export.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace glint {

// File > Export...: the frames as an animated GIF, a PNG of the current frame, a PNG sprite sheet
// or a C/C++ header, with the LEDs' shape, size and colours and the GIF's frame interval. It
// writes the file itself; a problem is shown in the dialog, which then stays open.
class ExportDialog : public QDialog {
    Q_OBJECT
public:
    // currentFrame is 1-based; intervalMs is the playback interval, the GIF's default.
    ExportDialog(std::vector<FrameBytes> frames, int currentFrame, int intervalMs, QWidget* parent = nullptr);

    // The animation's timing: a GIF gives each frame its own duration (the interval to the others)
    // and plays its loop sections out.
    void setTiming(const Timing& timing);
    [[nodiscard]] ExportOptions options() const;
    // Asks where to write; the standard save dialog unless replaced (tests).
    std::function<QString(const QString& filter)> choosePath;
    // Writes to `path` with the chosen options; accepts the dialog on success.
    bool exportTo(const QString& path);

private:
    void updateControls();
    void pickColour(QPushButton* button, QRgb& colour);

    std::vector<FrameBytes> frames_;
    Timing timing_;
    std::size_t current_;
    QRgb lit_, unlit_;
    QComboBox* format_;
    QComboBox* shape_;
    QSpinBox* dotSize_;
    QSpinBox* interval_;
    QPushButton* litButton_;
    QPushButton* unlitButton_;
    QLabel* preview_;
    QLabel* problem_;
};

// The entry for File > Export...: shows the dialog for the open animation's frames (a store of
// kCells bytes per frame), the current frame (1-based) and the playback interval. True when a file
// was written.
bool exportFramesDialog(QWidget* parent, const std::vector<std::uint8_t>& frameStore, int currentFrame,
                        int intervalMs, const Timing& timing = {});

}  // namespace glint
