/*
 * Builds the Show text dialog: a form of controls that options() reads back into a
 * LiveTextOptions, beside a preview that plays a LiveText made from them. Every control change,
 * and every setOptions, goes through restart, which rebuilds the LiveText from the current options
 * and resets the elapsed clock. While the dialog is shown, a timer calls showPreviewAt with the
 * time since that restart. That call advances the LiveText, hands its frame to the preview and
 * shows or hides the red problems label. live_ must exist before the first tick, so the
 * constructor fills the controls through setOptions, which ends in restart.
 */
#include "window/view/showtextdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "livetext/glyphs.h"
#include "window/view/loopingpreview.h"

namespace glint {
namespace {

constexpr int kPreviewTickMs = 40;  // 25 frames per second, the matrix's fastest

}  // namespace

ShowTextDialog::ShowTextDialog(QWidget* parent, NowSource now)
    : QDialog(parent),
      text_(new QLineEdit(this)),
      font_(new QFontComboBox(this)),
      size_(new QSpinBox(this)),
      mode_(new QComboBox(this)),
      speed_(new QSpinBox(this)),
      repeats_(new QSpinBox(this)),
      untilStopped_(new QCheckBox(tr("until &stopped"), this)),
      problems_(new QLabel(this)),
      preview_(new LoopingPreview(this)),
      now_(std::move(now)) {
    setWindowTitle(tr("Show text"));
    text_->setToolTip(
        tr("{time} or {time:HH:mm:ss}: the time; {date:ddd d MMM}: the date; "
           "{countdown:2025-12-24T18:00}: what is left until then; {file:PATH}: the first line of a "
           "file, read again when it changes; {{ and }}: braces"));
    auto* hint = new QLabel(tr("Tokens: {time}  {time:HH:mm:ss}  {date:ddd d MMM}\n"
                               "{countdown:2025-12-24T18:00}  {file:PATH}  {{ and }} for braces"),
                            this);
    hint->setEnabled(false);  // greyed: a hint, not a control
    size_->setRange(kSmallestTextPixels, kLargestTextPixels);
    size_->setSuffix(tr(" px"));
    mode_->addItem(tr("Scroll left"), static_cast<int>(TextMode::ScrollLeft));
    mode_->addItem(tr("Scroll up"), static_cast<int>(TextMode::ScrollUp));
    mode_->addItem(tr("Static (centred; longer text scrolls)"), static_cast<int>(TextMode::Static));
    speed_->setRange(static_cast<int>(kSlowestText), static_cast<int>(kFastestText));
    speed_->setSuffix(tr(" pixels/s"));
    repeats_->setRange(1, kMostTextRepeats);
    // Keeps the suffix grammatical as the user steps the value. setOptions blocks this signal, so
    // it sets the suffix itself.
    connect(repeats_, &QSpinBox::valueChanged, this,
            [this](int n) { repeats_->setSuffix(n == 1 ? tr(" time") : tr(" times")); });
    problems_->setWordWrap(true);
    problems_->setStyleSheet(QStringLiteral("color: #b00000"));
    problems_->hide();

    auto* repeatRow = new QHBoxLayout;
    repeatRow->addWidget(repeats_);
    repeatRow->addWidget(untilStopped_);
    repeatRow->addStretch();
    auto* form = new QFormLayout;
    form->addRow(tr("&Text:"), text_);
    form->addRow(QString(), hint);
    form->addRow(tr("&Font:"), font_);
    form->addRow(tr("Si&ze:"), size_);
    form->addRow(tr("&Mode:"), mode_);
    form->addRow(tr("S&peed:"), speed_);
    auto* repeatLabel = new QLabel(tr("&Repeat:"), this);
    repeatLabel->setBuddy(repeats_);
    form->addRow(repeatLabel, repeatRow);
    form->addRow(problems_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    buttons->addButton(tr("S&how"), QDialogButtonBox::AcceptRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* columns = new QHBoxLayout;
    columns->addLayout(form, 1);
    columns->addWidget(preview_, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);

    // Runs before the connections below, and it calls restart itself, so live_ is built once and
    // the preview has a frame before the dialog is first shown.
    setOptions(LiveTextOptions{QStringLiteral("{time}"),
                               TextLook{defaultTextFont().family(), defaultTextFont().pixelSize()}, 0});

    connect(text_, &QLineEdit::textChanged, this, &ShowTextDialog::restart);
    connect(font_, &QFontComboBox::currentFontChanged, this, &ShowTextDialog::restart);
    connect(size_, &QSpinBox::valueChanged, this, &ShowTextDialog::restart);
    connect(mode_, &QComboBox::currentIndexChanged, this, &ShowTextDialog::restart);
    connect(speed_, &QSpinBox::valueChanged, this, &ShowTextDialog::restart);
    connect(repeats_, &QSpinBox::valueChanged, this, &ShowTextDialog::restart);
    // Checked means endless repeats, so the count box is greyed out. The preview restarts because
    // the options changed.
    connect(untilStopped_, &QCheckBox::toggled, this, [this](bool until) {
        repeats_->setEnabled(!until);
        restart();
    });
    tick_.setInterval(kPreviewTickMs);
    connect(&tick_, &QTimer::timeout, this,
            [this] { showPreviewAt(std::chrono::milliseconds(since_.elapsed())); });
}

ShowTextDialog::~ShowTextDialog() = default;

LiveTextOptions ShowTextDialog::options() const {
    LiveTextOptions o;
    o.message = text_->text();
    o.look.fontFamily = font_->currentFont().family();
    o.look.pixelSize = size_->value();
    o.look.mode = static_cast<TextMode>(mode_->currentData().toInt());
    o.look.speed = speed_->value();
    o.look.spacing = spacing_;
    // Zero stands for until stopped. For example, with the box checked this gives 0, and with it
    // unchecked and the spin box at 3 it gives 3.
    o.repeats = untilStopped_->isChecked() ? 0 : repeats_->value();
    return o;
}

void ShowTextDialog::setOptions(const LiveTextOptions& o) {
    {
        // Blocks the controls' signals so that the setters below don't each call restart with
        // half-set options. The blockers end with this scope, before the single restart.
        const QSignalBlocker b1(text_), b2(font_), b3(size_), b4(mode_), b5(speed_), b6(repeats_),
            b7(untilStopped_);
        text_->setText(o.message);
        font_->setCurrentFont(QFont(o.look.fontFamily));
        size_->setValue(o.look.pixelSize);
        // findData gives -1 for a mode the box doesn't list, and that falls back to the first
        // item, Scroll left.
        mode_->setCurrentIndex(std::max(0, mode_->findData(static_cast<int>(o.look.mode))));
        speed_->setValue(static_cast<int>(o.look.speed));
        // The spin box's range starts at 1, so endless repeats (0) show as 1 with the check box
        // ticked instead.
        repeats_->setValue(o.repeats > 0 ? o.repeats : 1);
        repeats_->setSuffix(repeats_->value() == 1 ? tr(" time") : tr(" times"));
        untilStopped_->setChecked(o.repeats == 0);
        repeats_->setEnabled(o.repeats > 0);
        spacing_ = o.look.spacing;
    }
    restart();
}

void ShowTextDialog::restart() {
    LiveTextOptions o = options();
    o.repeats = 0;  // the preview plays on until the dialog closes
    // A new LiveText for each change, so its frames and problems come only from the current
    // options.
    live_ = std::make_unique<LiveText>(std::move(o), now_);
    since_.start();
    showPreviewAt(std::chrono::milliseconds(0));
}

void ShowTextDialog::showPreviewAt(std::chrono::milliseconds elapsed) {
    // The preview gets a one-frame list, and only when advance returns true.
    if (live_->advance(elapsed)) preview_->setFrames({live_->frame()});
    const QString problems = live_->problems().join(u'\n');
    // Compares first, so an unchanged problem list doesn't reset the label's text on every tick.
    if (problems != problems_->text()) problems_->setText(problems);
    problems_->setVisible(!problems.isEmpty());
}

void ShowTextDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The preview timer runs only while the dialog is visible. hideEvent stops it again.
    tick_.start();
}

void ShowTextDialog::hideEvent(QHideEvent* event) {
    tick_.stop();
    QDialog::hideEvent(event);
}

}  // namespace glint
