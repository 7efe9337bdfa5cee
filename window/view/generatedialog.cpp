/*
 * Lets the user pick a transform and a count, and keeps a looping preview of the current frame
 * followed by the frames repeatedTransform makes from it. Each change of either control rebuilds
 * the preview through frames(). The caller also reads frames() after the dialog is accepted, so
 * the preview and the inserted frames come from the same call.
 */
#include "window/view/generatedialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>

#include "window/view/loopingpreview.h"

namespace glint {

GenerateDialog::GenerateDialog(const FrameBytes& current, int maxFrames, QWidget* parent)
    : QDialog(parent),
      current_(current),
      transform_(new QComboBox(this)),
      count_(new QSpinBox(this)),
      preview_(new LoopingPreview(this)) {
    setWindowTitle(tr("Generate frames"));
    const std::pair<QString, Transform> items[] = {
        {tr("Shift left"), Transform::Left},
        {tr("Shift right"), Transform::Right},
        {tr("Shift up"), Transform::Up},
        {tr("Shift down"), Transform::Down},
        {tr("Rotate left"), Transform::RotateLeft},
        {tr("Rotate right"), Transform::RotateRight},
        {tr("Invert"), Transform::Invert},
        {tr("Vertical flip"), Transform::VerticalFlip},
        {tr("Horizontal flip"), Transform::HorizontalFlip},
    };
    // Each item stores its Transform as data, which transform() casts back.
    for (const auto& [text, t] : items) transform_->addItem(text, static_cast<int>(t));
    // The count runs from 1 to maxFrames, raised to 1 when no room is left. The default is 15, or
    // the maximum if that is smaller: maxFrames 4 gives 4.
    count_->setRange(1, std::max(1, maxFrames));
    count_->setValue(std::min(15, count_->maximum()));

    auto* form = new QFormLayout;
    form->addRow(new QLabel(tr("Each new frame is the one before it, transformed once more."), this));
    form->addRow(tr("&Transform:"), transform_);
    form->addRow(tr("&New frames:"), count_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    buttons->addButton(tr("&Generate"), QDialogButtonBox::AcceptRole);
    // Here the Generate button's accept role is wired to accept, so clicking it closes the dialog
    // directly.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* columns = new QHBoxLayout;
    columns->addLayout(form, 1);
    columns->addWidget(preview_, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);

    connect(transform_, &QComboBox::currentIndexChanged, this, &GenerateDialog::rebuild);
    connect(count_, &QSpinBox::valueChanged, this, &GenerateDialog::rebuild);
    // Fills the preview once, since neither signal was connected while the controls were set up.
    rebuild();
}

Transform GenerateDialog::transform() const {
    return static_cast<Transform>(transform_->currentData().toInt());
}

std::vector<FrameBytes> GenerateDialog::frames() const {
    return repeatedTransform(current_, transform(), count_->value());
}

// The preview plays the current frame followed by the new ones.
void GenerateDialog::rebuild() {
    // With a count of 3, the preview plays four frames: current_, then the three new ones.
    std::vector<FrameBytes> shown{current_};
    const std::vector<FrameBytes> made = frames();
    shown.insert(shown.end(), made.begin(), made.end());
    preview_->setFrames(std::move(shown));
}

}  // namespace glint
