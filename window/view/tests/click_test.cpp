#include <gtest/gtest.h>

#include <QTest>

#include "window/view/controlwidgets.h"
#include "window/view/tests/view_harness.h"

namespace glint {
namespace {

using viewtest::ViewHarness;

// The brightness of the red channel at the middle of grid cell k, read from the rendered frame.
int redAtCell(QWidget* frame, int k) {
    const QImage image = frame->grab().toImage();
    const int column = k % 16, row = k / 16;
    return qRed(image.pixel(24 + 16 * column + 8, 32 + 16 * row + 8));
}

// A real click on "Matrix off" blanks the grid and swaps the button to "Matrix on"; a second one
// shows the stored frame again.
TEST(ViewClick, MatrixOffAndOnReachTheModelAndTheScreen) {
    ViewHarness h(Edition::Full);
    h.window->show();
    Animation& doc = h.form.stateForTest().doc;
    doc.setByte(0, 1);
    doc.setByte(255, 1);
    h.window->refresh();
    auto* button = h.widget<PictureButton>("Command27");
    QWidget* frame = h.widget("Frame1");
    ASSERT_NE(button, nullptr);
    const int lit = redAtCell(frame, 0), dark = redAtCell(frame, 1);
    EXPECT_GT(lit, dark + 60);
    EXPECT_EQ(redAtCell(frame, 255), lit);

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(h.form.state().view.screenBlank, 1);
    EXPECT_EQ(button->toolTip(), "Matrix on");
    EXPECT_EQ(button->accessibleName(), "Matrix on");
    EXPECT_EQ(button->picture(), Pic::MonitorOff);
    EXPECT_EQ(redAtCell(frame, 0), dark);
    EXPECT_EQ(redAtCell(frame, 255), dark);
    EXPECT_EQ(doc.frameStore()[0], 1);  // the store is left alone

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(h.form.state().view.screenBlank, 0);
    EXPECT_EQ(button->toolTip(), "Matrix off");
    EXPECT_EQ(button->picture(), Pic::MonitorOn);
    EXPECT_EQ(redAtCell(frame, 0), lit);
    EXPECT_EQ(redAtCell(frame, 255), lit);
}

TEST(ViewClick, KeyboardSpaceClicksTheFocusedButton) {
    ViewHarness h(Edition::AnimOnly);
    h.window->show();
    auto* button = h.widget<PictureButton>("Command27");
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(h.form.state().view.screenBlank, 1);
}

TEST(ViewClick, AboutButtonShowsTheAboutBox) {
    ViewHarness h(Edition::Full);
    h.window->show();
    QTest::mouseClick(h.widget("Command39"), Qt::LeftButton);
    ASSERT_EQ(h.dialogs.messages.size(), 1u);
    EXPECT_EQ(h.dialogs.messages[0].title, " ");
    EXPECT_EQ(h.dialogs.messages[0].text, kAboutText);
    EXPECT_EQ(h.widget("Command39")->accessibleName(), "About");
}

// Closing the window is the model's shut-down: the registers are cleared (six writes) and
// nothing reaches the port after that.
TEST(ViewClick, ClosingTheWindowClearsTheRegisters) {
    ViewHarness h(Edition::Full);
    h.window->show();
    const std::size_t before = h.port.size();
    h.window->close();
    EXPECT_EQ(h.port.size(), before + 6);
    h.form.unload();
    EXPECT_EQ(h.port.size(), before + 6);
}

}  // namespace
}  // namespace glint
