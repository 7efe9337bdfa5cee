/*
 * A dialog that collects text, font, pixel size, direction and spacing. After every change it
 * turns them into marquee frames through renderGlyphs, layoutText and marqueeFrames, and frames_
 * keeps the latest result. The frames play in the looping preview and are counted below the form,
 * and Insert is enabled only when there is at least one frame.
 */
#include "window/view/scrolltextdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "window/view/glyphs.h"
#include "window/view/loopingpreview.h"

namespace glint {

ScrollTextDialog::ScrollTextDialog(QWidget* parent)
    : QDialog(parent),
      text_(new QLineEdit(QStringLiteral("HI"), this)),
      font_(new QFontComboBox(this)),
      size_(new QSpinBox(this)),
      direction_(new QComboBox(this)),
      spacing_(new QSpinBox(this)),
      preview_(new LoopingPreview(this)),
      count_(new QLabel(this)) {
    setWindowTitle(tr("Scrolling text"));
    const QFont start = defaultMarqueeFont();
    font_->setCurrentFont(start);
    size_->setRange(7, 32);
    size_->setSuffix(tr(" px"));
    // The size box starts at the default marquee font's pixel size, within the range of 7 to 32.
    size_->setValue(start.pixelSize());
    // Each item carries its ScrollDirection as an int, which rebuild casts back.
    direction_->addItem(tr("Left"), static_cast<int>(ScrollDirection::Left));
    direction_->addItem(tr("Up"), static_cast<int>(ScrollDirection::Up));
    spacing_->setRange(0, 8);
    spacing_->setValue(1);
    spacing_->setSuffix(tr(" px"));

    auto* form = new QFormLayout;
    form->addRow(tr("&Text:"), text_);
    form->addRow(tr("&Font:"), font_);
    form->addRow(tr("&Size:"), size_);
    form->addRow(tr("&Direction:"), direction_);
    form->addRow(tr("S&pacing:"), spacing_);
    form->addRow(count_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    insert_ = buttons->addButton(tr("&Insert"), QDialogButtonBox::AcceptRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* columns = new QHBoxLayout;
    columns->addLayout(form, 1);
    columns->addWidget(preview_, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);

    connect(text_, &QLineEdit::textChanged, this, &ScrollTextDialog::rebuild);
    connect(font_, &QFontComboBox::currentFontChanged, this, &ScrollTextDialog::rebuild);
    connect(size_, &QSpinBox::valueChanged, this, &ScrollTextDialog::rebuild);
    connect(direction_, &QComboBox::currentIndexChanged, this, &ScrollTextDialog::rebuild);
    connect(spacing_, &QSpinBox::valueChanged, this, &ScrollTextDialog::rebuild);
    // The first rebuild makes the preview, the count and the Insert button match the starting
    // values.
    rebuild();
}

void ScrollTextDialog::rebuild() {
    QFont font = font_->currentFont();
    // The spin box's pixel size overrides the size of the font chosen in the combo box.
    font.setPixelSize(size_->value());
    const auto direction = static_cast<ScrollDirection>(direction_->currentData().toInt());
    frames_ =
        marqueeFrames(layoutText(renderGlyphs(text_->text(), font), direction, spacing_->value()), direction);
    preview_->setFrames(frames_);
    const auto n = static_cast<qsizetype>(frames_.size());
    // The count is the number of frames built. With none, the text is reported as showing nothing.
    count_->setText(n == 0   ? tr("No frames: the text shows nothing.")
                    : n == 1 ? tr("1 frame after the current one.")
                             : tr("%1 frames after the current one.").arg(n));
    insert_->setEnabled(!frames_.empty());
}

}  // namespace glint
