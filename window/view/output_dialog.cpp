/*
 * Edits the pixel mapping sent to the networked panels and whether the control API is served. The
 * constructor fills the widgets from the feed's current mapping, or from the saved one when there
 * is no feed, and keeps it as before_. Each later edit of map, origin, colour or brightness goes
 * straight to the feed through changed(). OK saves the mapping and the API setting and applies the
 * mapping, while Cancel puts before_ back on the feed. A one-second timer rewrites the outputs
 * label, so problems the feed reports show up while the dialog stays open.
 */
#include "window/view/output_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "window/form1.h"
#include "window/output_settings.h"

namespace glint {
namespace {

// With no feed, or a feed with no outputs, this returns a hint on naming a port. Otherwise it
// lists each output's description and adds one warning line per problem the feed reports.
QString outputsText(const FrameFeed* feed) {
    if (!feed || feed->empty())
        return "No networked panel this time. Name one when starting the program, e.g. "
               "--port ddp:wled.local for a WLED panel or --port ola:1 for OLA.";
    QStringList names;
    for (const auto& output : feed->outputs()) names << QString::fromStdString(output->description());
    QString text =
        "Frames go to: " + names.join(", ") + ". \"LPT on\" starts them, \"LPT off\" darkens them.";
    for (const std::string& problem : feed->problems()) text += "\n\u26A0 " + QString::fromStdString(problem);
    return text;
}

}  // namespace

void showOutputDialog(Form1& form, QWidget* parent) {
    // With WA_DeleteOnClose and open(), the dialog is window-modal and deletes itself when closed,
    // so this function returns at once and keeps no pointer to it.
    auto* dialog = new OutputDialog(form.frameFeed(), parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

OutputDialog::OutputDialog(FrameFeed* feed, QWidget* parent)
    : QDialog(parent),
      feed_(feed),
      before_(feed ? feed->mapping() : savedPixelMapping()),
      outputs_(new QLabel),
      map_(new QComboBox),
      origin_(new QComboBox),
      colorButton_(new QPushButton),
      brightnessSlider_(new QSlider(Qt::Horizontal)),
      brightnessBox_(new QSpinBox),
      apiOn_(new QCheckBox("Serve the control API and the web remote on 127.0.0.1, port")),
      apiPort_(new QSpinBox) {
    setWindowTitle("Output");
    setObjectName("OutputDialog");
    map_->setObjectName("map");
    // Each item stores the name of its enum value as data. mapping() and setMapping() match items
    // through these names, not through their indexes.
    map_->addItem("Rows, each from the same side", QString::fromStdString(nameOf(StripMap::Rows)));
    map_->addItem("Serpentine, every other row back", QString::fromStdString(nameOf(StripMap::Serpentine)));
    origin_->setObjectName("origin");
    for (auto [origin, text] : {std::pair{StripOrigin::TopLeft, "Top left"},
                                {StripOrigin::TopRight, "Top right"},
                                {StripOrigin::BottomLeft, "Bottom left"},
                                {StripOrigin::BottomRight, "Bottom right"}})
        origin_->addItem(text, QString::fromStdString(nameOf(origin)));
    colorButton_->setObjectName("color");
    brightnessSlider_->setObjectName("brightness");
    brightnessBox_->setObjectName("brightnessValue");
    // Both ranges match the 8-bit brightness, so the cast in mapping() always gets a value from 0
    // to 255.
    brightnessSlider_->setRange(0, 255);
    brightnessBox_->setRange(0, 255);

    outputs_->setObjectName("outputs");
    outputs_->setWordWrap(true);
    showOutputs();
    // The timer is parented to the dialog, so it stops and goes away with it.
    auto* refresh = new QTimer(this);
    connect(refresh, &QTimer::timeout, this, &OutputDialog::showOutputs);
    refresh->start(1000);
    auto* brightness = new QHBoxLayout;
    brightness->addWidget(brightnessSlider_);
    brightness->addWidget(brightnessBox_);
    auto* form = new QFormLayout;
    form->addRow("LEDs chained in", map_);
    form->addRow("First LED at", origin_);
    form->addRow("Lit colour", colorButton_);
    form->addRow("Brightness", brightness);
    apiOn_->setObjectName("apiOn");
    apiPort_->setObjectName("apiPort");
    apiPort_->setRange(1, 65535);
    // The API row always starts from the saved setting, with or without a feed.
    const ApiSetting api = savedApiSetting();
    apiOn_->setChecked(api.on);
    apiPort_->setValue(api.port);
    auto* apiRow = new QHBoxLayout;
    apiRow->addWidget(apiOn_);
    apiRow->addWidget(apiPort_);
    form->addRow("Other programs", apiRow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(outputs_);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // This runs before the change signals are connected, so filling the widgets does not push
    // before_ to the feed a second time.
    setMapping(before_);
    connect(map_, &QComboBox::currentIndexChanged, this, &OutputDialog::changed);
    connect(origin_, &QComboBox::currentIndexChanged, this, &OutputDialog::changed);
    // The slider and the spin box set each other. Qt emits valueChanged only on a real change, so
    // this pair settles after one round.
    connect(brightnessSlider_, &QSlider::valueChanged, brightnessBox_, &QSpinBox::setValue);
    connect(brightnessBox_, &QSpinBox::valueChanged, brightnessSlider_, &QSlider::setValue);
    // Only the slider reports to changed(). An edit in the spin box still reaches it, because the
    // box moves the slider.
    connect(brightnessSlider_, &QSlider::valueChanged, this, &OutputDialog::changed);
    connect(colorButton_, &QPushButton::clicked, this, &OutputDialog::chooseColor);
    connect(buttons, &QDialogButtonBox::accepted, this, &OutputDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &OutputDialog::reject);
}

PixelMapping OutputDialog::mapping() const {
    PixelMapping m;
    // If the current item's name does not parse, the default value of a fresh PixelMapping is
    // kept.
    m.map = parseStripMap(map_->currentData().toString().toStdString()).value_or(m.map);
    m.origin = parseStripOrigin(origin_->currentData().toString().toStdString()).value_or(m.origin);
    m.color = color_;
    m.brightness = static_cast<std::uint8_t>(brightnessSlider_->value());
    return m;
}

void OutputDialog::setMapping(const PixelMapping& m) {
    map_->setCurrentIndex(map_->findData(QString::fromStdString(nameOf(m.map))));
    origin_->setCurrentIndex(origin_->findData(QString::fromStdString(nameOf(m.origin))));
    color_ = m.color;
    showColor();
    brightnessSlider_->setValue(m.brightness);
    brightnessBox_->setValue(m.brightness);
}

void OutputDialog::accept() {
    // The mapping is saved even when there is no feed, so it applies on later runs.
    savePixelMapping(mapping());
    if (feed_) feed_->setMapping(mapping());
    // The API setting is written only here, so Cancel leaves the saved one untouched.
    saveApiSetting({apiOn_->isChecked(), apiPort_->value()});
    QDialog::accept();
}

void OutputDialog::reject() {
    // before_ is what the constructor read, so this undoes every edit that changed() pushed to the
    // feed.
    if (feed_) feed_->setMapping(before_);
    QDialog::reject();
}

void OutputDialog::showOutputs() { outputs_->setText(outputsText(feed_)); }

void OutputDialog::changed() {
    if (feed_) feed_->setMapping(mapping());
}

void OutputDialog::chooseColor() {
    const QColor chosen = QColorDialog::getColor(QColor(color_.r, color_.g, color_.b), this, "Lit colour");
    // An invalid colour means the colour dialog was cancelled, and the current colour is kept.
    if (!chosen.isValid()) return;
    color_ = {static_cast<std::uint8_t>(chosen.red()), static_cast<std::uint8_t>(chosen.green()),
              static_cast<std::uint8_t>(chosen.blue())};
    showColor();
    changed();
}

void OutputDialog::showColor() {
    QPixmap swatch(24, 14);
    swatch.fill(Qt::black);  // a frame, so that a white swatch shows on a light button
    // The inner rectangle is inset by 1 pixel on each side, leaving a one-pixel black border.
    QPainter(&swatch).fillRect(swatch.rect().adjusted(1, 1, -1, -1), QColor(color_.r, color_.g, color_.b));
    colorButton_->setIcon(QIcon(swatch));
    colorButton_->setText(QString::fromStdString("#" + nameOf(color_)));
}

}  // namespace glint
