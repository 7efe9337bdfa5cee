/*
 * Lets the user choose a picture and see it as LED frames before importing. Work happens in two
 * stages. readPicture reads the file into per-frame brightness levels and any GIF delays for the
 * chosen fit. convert turns those levels into on/off frames with the threshold and inversion, then
 * refreshes the preview, frame slider, info text and Import button. Changing the fit rereads the
 * picture; the threshold, automatic and invert controls only reconvert. choice hands back the
 * frames with their placement.
 */
#include "window/view/importdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "imaging/played_frames.h"
#include "window/view/gridwidget.h"

namespace glint {

// The LEDs of one frame, drawn as on the main window's grid.
class FramePreview : public QWidget {
public:
    // Sized to the main grid's pixels, so each frame looks like the window's cells.
    FramePreview() { setFixedSize(kLedCell * kSide, kLedCell * kSide); }
    void show(const FrameBytes& frame) {
        frame_ = frame;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), QColor(160, 162, 168));
        // A cell is drawn lit only when its byte is exactly 1.
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c)
                paintLed(p, QRectF(kLedCell * c, kLedCell * r, kLedCell, kLedCell),
                         frame_[cellIndex(r, c)] == 1);
    }

private:
    FrameBytes frame_{};
};

ImportDialog::ImportDialog(QWidget* parent)
    : QDialog(parent),
      pathEdit_(new QLineEdit),
      fit_(new QComboBox),
      automatic_(new QCheckBox("Automatic")),
      threshold_(new QSpinBox),
      invert_(new QCheckBox("Light the dark parts")),
      asNew_(new QRadioButton("As a new animation")),
      insert_(new QRadioButton("Inserted after the current frame")),
      preview_(new FramePreview),
      frame_(new QSlider(Qt::Horizontal)),
      info_(new QLabel) {
    setWindowTitle("Import");
    pathEdit_->setReadOnly(true);
    auto* choose = new QPushButton("Choose…");
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(pathEdit_);
    pathRow->addWidget(choose);
    fit_->setObjectName("fit");
    fit_->addItem("Fit: whole picture, shape kept", int(Fit::Fit));
    fit_->addItem("Fill: matrix covered, shape kept", int(Fit::Fill));
    fit_->addItem("Stretch to the square", int(Fit::Stretch));
    automatic_->setObjectName("automatic");
    automatic_->setChecked(true);
    threshold_->setObjectName("threshold");
    threshold_->setRange(0, 256);
    threshold_->setValue(128);
    threshold_->setToolTip("A cell is lit when its brightness (0-255) is at least this");
    auto* thresholdRow = new QHBoxLayout;
    thresholdRow->addWidget(automatic_);
    thresholdRow->addWidget(threshold_);
    invert_->setObjectName("invert");
    asNew_->setObjectName("asNew");
    insert_->setObjectName("insert");
    asNew_->setChecked(true);
    auto* placement = new QVBoxLayout;
    placement->addWidget(asNew_);
    placement->addWidget(insert_);
    preview_->setObjectName("preview");
    frame_->setObjectName("frame");
    frame_->setRange(0, 0);
    info_->setObjectName("info");
    info_->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow("Picture:", pathRow);
    form->addRow("Size:", fit_);
    form->addRow("Threshold:", thresholdRow);
    form->addRow("Invert:", invert_);
    form->addRow("Frames go:", placement);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    // Kept so convert can enable Import only when there are frames.
    importButton_ = buttons->addButton("Import", QDialogButtonBox::AcceptRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(preview_, 0, Qt::AlignHCenter);
    layout->addWidget(frame_);
    layout->addWidget(info_);
    layout->addWidget(buttons);

    // A replaceable function: the default is the standard open dialog with picture filters. An
    // empty result, as on cancel, leaves the current picture in place.
    choosePath = [this] {
        return QFileDialog::getOpenFileName(this, "Import", QString(),
                                            "Pictures (*.png *.gif *.bmp *.jpg *.jpeg);;All files (*)");
    };
    connect(choose, &QPushButton::clicked, this, [this] {
        const QString path = choosePath();
        if (!path.isEmpty()) setPath(path);
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The levels depend on the fit, so a new fit needs a new read; the other controls only
    // reconvert.
    connect(fit_, &QComboBox::currentIndexChanged, this, &ImportDialog::readPicture);
    connect(automatic_, &QCheckBox::toggled, this, &ImportDialog::convert);
    connect(threshold_, &QSpinBox::valueChanged, this, &ImportDialog::convert);
    connect(invert_, &QCheckBox::toggled, this, &ImportDialog::convert);
    // Slider values with no matching frame are ignored.
    connect(frame_, &QSlider::valueChanged, this, [this](int i) {
        if (i >= 0 && i < int(frames_.size())) preview_->show(frames_[i]);
    });
    // Runs once with no picture so the threshold box, info text and Import button start in line
    // with the controls.
    convert();
}

void ImportDialog::setPath(const QString& path) {
    path_ = path;
    pathEdit_->setText(path);
    readPicture();
}

ConvertOptions ImportDialog::options() const {
    ConvertOptions o;
    o.fit = static_cast<Fit>(fit_->currentData().toInt());
    // With Automatic checked, the threshold is left at ConvertOptions' own default.
    if (!automatic_->isChecked()) o.threshold = threshold_->value();
    o.invert = invert_->isChecked();
    return o;
}

ImportChoice ImportDialog::choice() const {
    // Delays are handed on only when there is exactly one per frame; otherwise durationsMs is
    // empty.
    return {frames_, insert_->isChecked(), delays_.size() == frames_.size() ? delays_ : std::vector<int>{}};
}

void ImportDialog::readPicture() {
    // The previous picture's data is cleared first, so a failed read leaves no stale frames
    // behind.
    levels_.clear();
    delays_.clear();
    delayNote_.clear();
    QString problem;
    if (!path_.isEmpty()) {
        ImageLevels read = readImageLevels(path_, options().fit);
        levels_ = std::move(read.pictures);
        delays_ = std::move(read.delaysMs);
        delayNote_ = QString::fromStdString(raisedDelayNote(read.raisedDelays));
        if (!read.problem.empty())
            problem = QString("It cannot be imported: %1.").arg(QString::fromStdString(read.problem));
    }
    convert();
    // The problem is set after convert because convert overwrites info_.
    if (!problem.isEmpty()) info_->setText(problem);
}

void ImportDialog::convert() {
    threshold_->setEnabled(!automatic_->isChecked());
    if (automatic_->isChecked() && !levels_.empty()) {
        // Blocking the spin box's signals keeps setValue from firing valueChanged, which would run
        // convert again from inside itself.
        const QSignalBlocker quiet(threshold_);
        threshold_->setValue(autoThreshold(levels_));  // shows what the automatic threshold chose
    }
    frames_ = toFrames(levels_, options());
    // Keeps the previewed index where possible, clamped to the new last frame. Showing index 7 and
    // then getting 3 frames shows index 2; with no frames it is 0.
    const int shown = std::min(frame_->value(), std::max(0, int(frames_.size()) - 1));
    {
        // Blocked so that setRange and setValue do not trigger the slider's preview lambda halfway
        // through; the preview is set explicitly below.
        const QSignalBlocker quiet(frame_);
        frame_->setRange(0, std::max(0, int(frames_.size()) - 1));
        frame_->setValue(shown);
    }
    frame_->setVisible(frames_.size() > 1);
    // With no frames, a blank frame is previewed.
    preview_->show(frames_.empty() ? FrameBytes{} : frames_[shown]);
    QString info =
        path_.isEmpty()
            ? "Choose a picture: PNG, GIF (every frame), BMP or JPEG."
            : QString("%1 frame(s); the preview shows frame %2.").arg(frames_.size()).arg(shown + 1);
    if (!delays_.empty()) info += " Each frame keeps its delay as its duration.";
    if (!delayNote_.isEmpty()) info += " " + delayNote_ + ".";
    info_->setText(info);
    importButton_->setEnabled(!frames_.empty());
}

// A given path, such as a dropped file, is read before the dialog opens modally. Cancelling gives
// no choice.
std::optional<ImportChoice> importFramesDialog(QWidget* parent, const QString& path) {
    ImportDialog dialog(parent);
    if (!path.isEmpty()) dialog.setPath(path);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.choice();
}

}  // namespace glint
