/*
 * Two modal editors for an animation's timing, each filled from the Animation it is given and
 * handing back its choice through a getter once OK is pressed; neither writes to the animation.
 * FrameDurationDialog picks a 1-based range of frames and either the global speed or a duration of
 * their own, reporting 0 ms for the global speed. LoopSectionsDialog shows the sections as
 * editable table rows and rebuilds the list from the table on each sections() call, so what it
 * returns is what the table shows.
 */
#include "window/view/timingdialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "animation/timing_text.h"

namespace glint {
namespace {

// Column indexes of the sections table, in the order of its header labels.
enum Column { Name, First, Last, Repeats };

// OK and Cancel wired to accept and reject; the box is a child of the dialog.
QDialogButtonBox* okCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// An int stored under the edit role makes the table offer a spin box for it and lets sections()
// read it back with toInt.
QTableWidgetItem* number(int value) {
    auto* item = new QTableWidgetItem;
    item->setData(Qt::EditRole, value);  // edited with a spin box
    return item;
}

}  // namespace

FrameDurationDialog::FrameDurationDialog(const Animation& doc, int globalMs, QWidget* parent)
    : QDialog(parent),
      first_(new QSpinBox(this)),
      last_(new QSpinBox(this)),
      global_(new QRadioButton(tr("&Global speed (now %1 ms)").arg(globalMs), this)),
      own_(new QRadioButton(tr("&Own duration:"), this)),
      ms_(new QSpinBox(this)) {
    setWindowTitle(tr("Frame duration"));
    const int current = doc.currentFrame();
    // Both ends start on the current frame, limited to 1..frameCount.
    for (QSpinBox* box : {first_, last_}) {
        box->setRange(1, doc.frameCount());
        box->setValue(current);
    }
    first_->setObjectName("first");
    last_->setObjectName("last");
    ms_->setObjectName("ms");
    ms_->setRange(kMinDurationMs, kMaxDurationMs);
    ms_->setSingleStep(10);
    ms_->setSuffix(" ms");
    // durationOf gives 0 for a frame that follows the global speed; then the ms box still shows
    // globalMs as a starting value, but it is disabled and Global is checked.
    const int now = doc.timing().durationOf(current);
    ms_->setValue(now != 0 ? now : globalMs);
    (now != 0 ? own_ : global_)->setChecked(true);
    ms_->setEnabled(now != 0);
    // Toggling Own enables or disables the ms box, and choice() only reads it while Own is
    // checked.
    connect(own_, &QRadioButton::toggled, ms_, &QWidget::setEnabled);
    // The range stays a range: moving one end past the other takes the other along.
    connect(first_, &QSpinBox::valueChanged, this,
            [this](int v) { last_->setValue(std::max(v, last_->value())); });
    // Each handler may set the other box, whose handler then sets this one to the value it already
    // has; QSpinBox emits nothing for an unchanged value, so it stops there. Example: with range 2
    // to 2, first set to 4 makes last max(4, 2) = 4, and last's handler then sets first to min(4,
    // 4) = 4.
    connect(last_, &QSpinBox::valueChanged, this,
            [this](int v) { first_->setValue(std::min(v, first_->value())); });

    auto* range = new QHBoxLayout;
    range->addWidget(first_);
    range->addWidget(new QLabel(tr("to"), this));
    range->addWidget(last_);
    auto* own = new QHBoxLayout;
    own->addWidget(own_);
    own->addWidget(ms_);
    auto* form = new QFormLayout;
    form->addRow(new QLabel(
        now != 0 ? tr("Frame %1 of %2 is shown for %3 ms.").arg(current).arg(doc.frameCount()).arg(now)
                 : tr("Frame %1 of %2 follows the global speed.").arg(current).arg(doc.frameCount()),
        this));
    form->addRow(tr("&Frames:"), range);
    form->addRow(global_);
    form->addRow(own);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(okCancel(this));
}

DurationChoice FrameDurationDialog::choice() const {
    // Own unchecked yields 0 ms, meaning the frames follow the global speed.
    return {first_->value(), last_->value(), own_->isChecked() ? ms_->value() : 0};
}

LoopSectionsDialog::LoopSectionsDialog(const Animation& doc, QWidget* parent)
    : QDialog(parent), table_(new QTableWidget(0, 4, this)) {
    setWindowTitle(tr("Loop sections"));
    table_->setObjectName("sections");
    table_->setHorizontalHeaderLabels({tr("Name"), tr("First frame"), tr("Last frame"), tr("Plays")});
    table_->horizontalHeader()->setSectionResizeMode(Name, QHeaderView::Stretch);
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Rows follow the animation's order; addRow leaves the last one current.
    for (const Section& s : doc.timing().sections) addRow(s);

    auto* add = new QPushButton(tr("&Add at frame %1").arg(doc.currentFrame()), this);
    auto* remove = new QPushButton(tr("&Remove"), this);
    add->setObjectName("add");
    remove->setObjectName("remove");
    // The current frame is captured once, so Add always uses the frame that was current when the
    // dialog opened.
    const int current = doc.currentFrame();
    connect(add, &QPushButton::clicked, this, [this, current] { addRow({current, current, 2, {}}); });
    connect(remove, &QPushButton::clicked, this, [this] {
        // currentRow is -1 when no row is current, and then nothing is removed.
        if (table_->currentRow() >= 0) table_->removeRow(table_->currentRow());
    });
    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(add);
    rowButtons->addWidget(remove);
    rowButtons->addStretch();

    const std::string timed =
        doc.timing().framesWithDuration() == 0
            ? "No frame has a duration of its own: all follow the global speed."
            : "Frames with a duration of their own: " + timedFramesText(doc.timing()) + ".";
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(tr("A section plays its frames as often as it says, then the frames after it."), this));
    layout->addWidget(table_);
    layout->addLayout(rowButtons);
    layout->addWidget(new QLabel(QString::fromStdString(timed), this));
    layout->addWidget(okCancel(this));
    resize(460, 300);
}

void LoopSectionsDialog::addRow(const Section& section) {
    const int row = table_->rowCount();
    table_->insertRow(row);
    table_->setItem(row, Name, new QTableWidgetItem(QString::fromStdString(section.name)));
    table_->setItem(row, First, number(section.first));
    table_->setItem(row, Last, number(section.last));
    table_->setItem(row, Repeats, number(section.repeats));
    // Making the new row current means Remove right after Add takes that row away.
    table_->setCurrentCell(row, Name);
}

std::vector<Section> LoopSectionsDialog::sections() const {
    std::vector<Section> out;
    for (int row = 0; row < table_->rowCount(); ++row) {
        // Reads each number cell through its edit role; a cell whose content is not a number gives
        // 0 from toInt.
        const auto value = [&](int column) { return table_->item(row, column)->data(Qt::EditRole).toInt(); };
        // simplified trims both ends and turns each inner run of whitespace into one space.
        QString name = table_->item(row, Name)->text().simplified();
        out.push_back({value(First), value(Last), value(Repeats), name.toStdString()});
    }
    return out;
}

}  // namespace glint
