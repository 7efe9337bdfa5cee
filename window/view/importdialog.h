#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

#include "core/state.h"
#include "imaging/image_import.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class QSpinBox;

namespace glint {

class FramePreview;

// What the Import dialog hands back: the frames, and where they go.
struct ImportChoice {
    std::vector<FrameBytes> frames;
    bool insertAfterCurrent = false;  // else they replace the open animation
    std::vector<int> durationsMs;     // an animated GIF's delays, one per frame; else empty
};

// File > Import...: a picture (PNG, GIF with all its frames, BMP, JPEG) brought to 16 x 16 with
// fit, threshold (automatic or the user's) and inversion, shown live on a 16 x 16 preview.
class ImportDialog : public QDialog {
    Q_OBJECT
public:
    explicit ImportDialog(QWidget* parent = nullptr);

    // Reads the picture at `path`; a problem is shown in the dialog and nothing can be imported.
    void setPath(const QString& path);
    [[nodiscard]] ConvertOptions options() const;
    [[nodiscard]] ImportChoice choice() const;
    // Asks for a picture; the standard open dialog unless replaced (tests).
    std::function<QString()> choosePath;

private:
    void readPicture();
    void convert();

    QString path_;
    std::vector<CellLevels> levels_;  // the picture's frames at the chosen fit
    std::vector<int> delays_;         // an animated GIF's delays
    QString delayNote_;
    std::vector<FrameBytes> frames_;  // and as frames with the chosen threshold and inversion
    QLineEdit* pathEdit_;
    QComboBox* fit_;
    QCheckBox* automatic_;
    QSpinBox* threshold_;
    QCheckBox* invert_;
    QRadioButton* asNew_;
    QRadioButton* insert_;
    FramePreview* preview_;
    QSlider* frame_;
    QLabel* info_;
    QPushButton* importButton_;
};

// The entry for File > Import... (and for a picture dropped on the window, given as `path`):
// shows the dialog; the frames and their placement, or nothing when cancelled.
std::optional<ImportChoice> importFramesDialog(QWidget* parent, const QString& path = {});

}  // namespace glint
