// The Output dialog: the mapping shows on the panel while it is edited, Cancel puts it back, OK
// keeps it for later runs.
#include "window/view/output_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>

#include "window/output_settings.h"
#include "window/view/tests/view_harness.h"

namespace glint {
namespace {

// Keeps what reaches it (on the feed's thread for it), and has a problem when told.
class KeptOutput : public FrameOutput {
public:
    KeptOutput(std::vector<PixelFrame>& sent, std::string& problem) : sent_(sent), problem_(problem) {}
    void send(const PixelFrame& pixels) override { sent_.push_back(pixels); }
    [[nodiscard]] std::string description() const override { return "ddp:127.0.0.1:4048"; }
    [[nodiscard]] DarkFrameAct darkFrameAct() const override { return {}; }
    [[nodiscard]] std::string problem() const override { return problem_; }

private:
    std::vector<PixelFrame>& sent_;
    std::string& problem_;
};

class OutputDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        viewtest::application();
        ASSERT_TRUE(home_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home_.path());
        std::vector<std::unique_ptr<FrameOutput>> outputs;
        outputs.push_back(std::make_unique<KeptOutput>(sent_, problem_));
        feed_ = std::make_unique<FrameFeed>(std::move(outputs));
        FrameBytes frame{};
        frame[0] = 1;  // top-left
        feed_->publish(frame);
        feed_->start();
    }
    void pick(OutputDialog& d, const char* combo, const std::string& value) {
        auto* box = d.findChild<QComboBox*>(combo);
        box->setCurrentIndex(box->findData(QString::fromStdString(value)));
    }

    // The last frame sent, once everything handed over has gone out.
    const PixelFrame& last() {
        EXPECT_TRUE(feed_->waitUntilSent(std::chrono::seconds(10)));
        return sent_.back();
    }

    QTemporaryDir home_;
    std::vector<PixelFrame> sent_;
    std::string problem_;
    std::unique_ptr<FrameFeed> feed_;
};

TEST_F(OutputDialogTest, EditsShowAtOnceAndCancelPutsTheMappingBack) {
    OutputDialog d(feed_.get());
    pick(d, "origin", "bottom-right");
    ASSERT_EQ(feed_->mapping().origin, StripOrigin::BottomRight);
    EXPECT_EQ(last()[3 * 255], 255);  // the top-left LED is now the strip's last pixel
    EXPECT_EQ(last()[0], 0);
    d.findChild<QSlider*>("brightness")->setValue(128);
    EXPECT_EQ(last()[3 * 255], 128);

    d.reject();
    EXPECT_EQ(feed_->mapping(), PixelMapping{});
    EXPECT_EQ(last()[0], 255);  // top-left lit again, at full brightness
    EXPECT_EQ(savedPixelMapping(), PixelMapping{}) << "Cancel saved something";
}

TEST_F(OutputDialogTest, OkKeepsTheMappingForTheNextRun) {
    const PixelMapping chosen{StripMap::Serpentine, StripOrigin::TopRight, Rgb{255, 128, 0}, 60};
    {
        OutputDialog d(feed_.get());
        d.setMapping(chosen);
        pick(d, "map", "serpentine");  // the combo's own path to the same value
        d.accept();
    }
    EXPECT_EQ(feed_->mapping(), chosen);
    EXPECT_EQ(savedPixelMapping(), chosen);
    OutputDialog next(nullptr);  // a later run without a networked panel shows what was kept
    EXPECT_EQ(next.mapping(), chosen);
    EXPECT_EQ(next.findChild<QSpinBox*>("brightnessValue")->value(), 60);
}

// A networked panel in trouble (its name not found, refusing, olad gone) is shown in the dialog
// while it lasts, not only on stderr.
TEST_F(OutputDialogTest, ShowsWhatKeepsFramesFromArriving) {
    OutputDialog d(feed_.get());
    auto* outputs = d.findChild<QLabel*>("outputs");
    ASSERT_NE(outputs, nullptr);
    EXPECT_FALSE(outputs->text().contains("not found"));
    problem_ = "the name panel.local is not found";
    d.showOutputs();
    EXPECT_TRUE(outputs->text().contains("ddp:127.0.0.1:4048: the name panel.local is not found"))
        << outputs->text().toStdString();
    problem_.clear();
    d.showOutputs();
    EXPECT_FALSE(outputs->text().contains("not found"));
}

TEST_F(OutputDialogTest, AnUnreadableSavedValueCountsAsNotSet) {
    QSettings("glintboard", "output").setValue("origin", "sideways");
    QSettings("glintboard", "output").setValue("brightness", "999");
    QSettings("glintboard", "output").setValue("color", "00FF00");
    const PixelMapping m = savedPixelMapping();
    EXPECT_EQ(m.origin, StripOrigin::TopLeft);
    EXPECT_EQ(m.brightness, 255);
    EXPECT_EQ(m.color, (Rgb{0, 255, 0}));
}

}  // namespace
}  // namespace glint

namespace glint {
namespace {

// The API setting: OK keeps it and tells the program once, only when it changed; Cancel keeps
// nothing; a port edited by hand into nonsense counts as not set.
TEST_F(OutputDialogTest, OkKeepsTheApiSettingAndTellsTheProgram) {
    std::vector<ApiSetting> told;
    setApiSettingListener([&told](const ApiSetting& setting) { told.push_back(setting); });
    {
        OutputDialog d(feed_.get());
        EXPECT_FALSE(d.findChild<QCheckBox*>("apiOn")->isChecked());
        d.findChild<QCheckBox*>("apiOn")->setChecked(true);
        d.findChild<QSpinBox*>("apiPort")->setValue(9090);
        d.reject();
    }
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(savedApiSetting(), ApiSetting{});
    for (int run = 0; run < 2; ++run) {  // the second OK changes nothing and tells nobody
        OutputDialog d(feed_.get());
        d.findChild<QCheckBox*>("apiOn")->setChecked(true);
        d.findChild<QSpinBox*>("apiPort")->setValue(9090);
        d.accept();
    }
    ASSERT_EQ(told.size(), 1U);
    EXPECT_EQ(told[0], (ApiSetting{true, 9090}));
    OutputDialog again(nullptr);
    EXPECT_TRUE(again.findChild<QCheckBox*>("apiOn")->isChecked());
    EXPECT_EQ(again.findChild<QSpinBox*>("apiPort")->value(), 9090);
    QSettings("glintboard", "output").setValue("apiPort", "99999");
    EXPECT_EQ(savedApiSetting().port, 8080);
    setApiSettingListener({});
}

}  // namespace
}  // namespace glint
