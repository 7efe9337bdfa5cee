/*
 * Builds and runs the export dialog. The constructor fills the format, shape, size, colour and
 * interval controls. Each change to the format, shape, size or a colour goes through
 * updateControls, which reads options() back from the widgets and renders the current frame again
 * as the preview. Export asks choosePath for a file name with the chosen format's filter, then
 * exportTo writes it. A GIF with a non-empty timing first goes through playedFrames so each frame
 * gets its own delay. A failure keeps the dialog open with the message in problem_; success
 * accepts it.
 */
#include "window/view/exportdialog.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "imaging/frame_list.h"
#include "imaging/gif_writer.h"
#include "imaging/played_frames.h"
#include "imaging/render.h"

namespace glint {
namespace {

// Maps each format to the save dialog's filter; both PNG formats share one. The empty return after
// the switch is reached only for a value outside the enumeration.
const char* filterFor(ExportFormat format) {
    switch (format) {
        case ExportFormat::Gif:
            return "Animated GIF (*.gif)";
        case ExportFormat::PngFrame:
        case ExportFormat::PngSheet:
            return "PNG pictures (*.png)";
        case ExportFormat::CHeader:
            return "C/C++ headers (*.h)";
    }
    return "";
}

// Shows a colour on its button as a 32 by 16 swatch icon beside its #rrggbb name.
void showColour(QPushButton* button, QRgb colour) {
    QPixmap swatch(32, 16);
    swatch.fill(QColor(colour));
    button->setIcon(swatch);
    button->setText(QColor(colour).name());
}

}  // namespace

// currentFrame is 1-based, and max with 1 maps 0 or a negative value to index 0, so current_
// cannot wrap around as a size_t. It can still be past the end of frames_, which updateControls
// checks.
ExportDialog::ExportDialog(std::vector<FrameBytes> frames, int currentFrame, int intervalMs, QWidget* parent)
    : QDialog(parent),
      frames_(std::move(frames)),
      current_(static_cast<std::size_t>(std::max(1, currentFrame) - 1)),
      lit_(LedStyle{}.lit),
      unlit_(LedStyle{}.unlit),
      format_(new QComboBox),
      shape_(new QComboBox),
      dotSize_(new QSpinBox),
      interval_(new QSpinBox),
      litButton_(new QPushButton),
      unlitButton_(new QPushButton),
      preview_(new QLabel),
      problem_(new QLabel) {
    setWindowTitle("Export");
    format_->setObjectName("format");
    // Each item carries its enum value as data, which options() casts back, so the order of the
    // items only sets what the list shows.
    format_->addItem("Animated GIF of all frames", int(ExportFormat::Gif));
    format_->addItem(QString("PNG of the current frame (%1)").arg(current_ + 1), int(ExportFormat::PngFrame));
    format_->addItem("PNG sprite sheet of all frames", int(ExportFormat::PngSheet));
    format_->addItem("C/C++ header (uint16_t rows, uint8_t pairs)", int(ExportFormat::CHeader));
    shape_->setObjectName("shape");
    shape_->addItem("Round dots", int(DotShape::Round));
    shape_->addItem("Square pixels", int(DotShape::Square));
    dotSize_->setObjectName("dotSize");
    dotSize_->setRange(kMinDotSize, kMaxDotSize);
    dotSize_->setValue(LedStyle{}.dotSize);
    dotSize_->setSuffix(" px per LED");
    interval_->setObjectName("interval");
    // GIF players show delays under 20 ms at 100 ms: the shortest the dialog offers is 20.
    interval_->setRange(kMinGifDelayMs, 655350);
    interval_->setSingleStep(10);
    // The playback interval is clamped into the spin box's range. For example, 5 ms starts at
    // kMinGifDelayMs.
    interval_->setValue(std::clamp(intervalMs, kMinGifDelayMs, 655350));
    interval_->setSuffix(" ms");
    showColour(litButton_, lit_);
    showColour(unlitButton_, unlit_);
    preview_->setObjectName("preview");
    preview_->setMinimumSize(256, 256);
    preview_->setAlignment(Qt::AlignCenter);
    problem_->setObjectName("problem");
    problem_->setWordWrap(true);
    problem_->setStyleSheet("color: #b00000");

    auto* form = new QFormLayout;
    form->addRow("Format:", format_);
    form->addRow("LEDs:", shape_);
    form->addRow("Size:", dotSize_);
    form->addRow("Lit colour:", litButton_);
    form->addRow("Unlit colour:", unlitButton_);
    form->addRow("Frame interval:", interval_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    // Only the clicked handler below acts on this button. The box's accepted signal is left
    // unconnected, so the dialog closes only when exportTo succeeds.
    QPushButton* exportButton = buttons->addButton("Export…", QDialogButtonBox::AcceptRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(preview_);
    layout->addWidget(problem_);
    layout->addWidget(buttons);

    choosePath = [this](const QString& filter) {
        return QFileDialog::getSaveFileName(this, "Export", QString(), filter);
    };
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // An empty path, as from cancelling the save dialog, writes nothing and keeps the dialog open.
    connect(exportButton, &QPushButton::clicked, this, [this] {
        const QString path = choosePath(filterFor(options().format));
        if (!path.isEmpty()) exportTo(path);
    });
    connect(litButton_, &QPushButton::clicked, this, [this] { pickColour(litButton_, lit_); });
    connect(unlitButton_, &QPushButton::clicked, this, [this] { pickColour(unlitButton_, unlit_); });
    // The interval spin box is not connected here because the preview shows a single frame, which
    // the interval does not change.
    connect(format_, &QComboBox::currentIndexChanged, this, &ExportDialog::updateControls);
    connect(shape_, &QComboBox::currentIndexChanged, this, &ExportDialog::updateControls);
    connect(dotSize_, &QSpinBox::valueChanged, this, &ExportDialog::updateControls);
    updateControls();
}

// Reads every choice from the widgets on each call; nothing is cached. frameIndex is the 0-based
// current_. Only exportTo fills delaysMs, and only for a timed GIF.
ExportOptions ExportDialog::options() const {
    ExportOptions o;
    o.format = static_cast<ExportFormat>(format_->currentData().toInt());
    o.style.shape = static_cast<DotShape>(shape_->currentData().toInt());
    o.style.dotSize = dotSize_->value();
    o.style.lit = lit_;
    o.style.unlit = unlit_;
    o.intervalMs = interval_->value();
    o.frameIndex = current_;
    return o;
}

void ExportDialog::setTiming(const Timing& timing) {
    timing_ = timing;
    // An empty timing clears the tooltip; otherwise it says the interval covers only the frames
    // without a duration of their own.
    interval_->setToolTip(timing_.empty() ? QString() : "For the frames without a duration of their own");
}

bool ExportDialog::exportTo(const QString& path) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);  // thousands of frames take a moment
    ExportOptions o = options();
    std::string problem;
    // Only a GIF uses the timing: the played frames, with one delay each, replace the stored
    // frames. A problem from playedFrames stops the export before anything is written. PNG and
    // header exports use frames_ as given.
    if (o.format == ExportFormat::Gif && !timing_.empty()) {
        PlayedFrames played = playedFrames(storeOfFrames(frames_), timing_, o.intervalMs);
        problem = played.problem;
        o.delaysMs = std::move(played.delaysMs);
        if (problem.empty()) problem = exportFrames(path, played.frames, o);
    } else {
        problem = exportFrames(path, frames_, o);
    }
    QGuiApplication::restoreOverrideCursor();
    if (!problem.empty()) {
        // Both the path and the reason go into the message; the dialog stays open so the options
        // can be changed and Export tried again.
        problem_->setText(QString("%1 was not written: %2").arg(path, QString::fromStdString(problem)));
        return false;
    }
    problem_->clear();
    accept();
    return true;
}

void ExportDialog::updateControls() {
    const ExportOptions o = options();
    // The C/C++ header is not a picture, so the LED style controls are disabled for it, and the
    // interval is enabled only for a GIF.
    const bool picture = o.format != ExportFormat::CHeader;
    for (QWidget* w : {static_cast<QWidget*>(shape_), static_cast<QWidget*>(dotSize_),
                       static_cast<QWidget*>(litButton_), static_cast<QWidget*>(unlitButton_)})
        w->setEnabled(picture);
    interval_->setEnabled(o.format == ExportFormat::Gif);
    // The current frame as it will look, at most 256 pixels wide.
    if (current_ < frames_.size()) {
        QImage image = renderFrame(frames_[current_], o.style);
        if (image.width() > 256)
            image = image.scaled(256, 256, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        preview_->setPixmap(QPixmap::fromImage(image));
    }
}

// Writes the new colour into lit_ or unlit_ through the reference. A cancelled colour dialog
// returns an invalid colour, and then nothing changes.
void ExportDialog::pickColour(QPushButton* button, QRgb& colour) {
    const QColor chosen =
        QColorDialog::getColor(QColor(colour), this, button == litButton_ ? "Lit colour" : "Unlit colour");
    if (!chosen.isValid()) return;
    colour = chosen.rgb();
    showColour(button, colour);
    updateControls();
}

// Splits the byte store into frames and runs the dialog modally. The result is true only when
// exportTo accepted the dialog, since accept is called nowhere else.
bool exportFramesDialog(QWidget* parent, const std::vector<std::uint8_t>& frameStore, int currentFrame,
                        int intervalMs, const Timing& timing) {
    ExportDialog dialog(framesOfStore(frameStore), currentFrame, intervalMs, parent);
    dialog.setTiming(timing);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace glint
