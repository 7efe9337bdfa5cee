/*
 * Checks the live text dialog through its accessors: its starting options, the round trip of
 * options through setOptions and options(), the preview it renders and the token problems it
 * lists. Each test starts the shared QApplication first and passes fixedNow as the dialog's clock,
 * so a {time} token renders the same on every machine.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeZone>

#include "window/view/loopingpreview.h"
#include "window/view/showtextdialog.h"
#include "window/view/tests/view_harness.h"

namespace glint {
namespace {

using std::chrono::milliseconds;

// A fixed moment in a named time zone, so {time} reads 21:07 whatever the machine's own clock or
// zone.
QDateTime fixedNow() { return QDateTime(QDate(2024, 6, 1), QTime(21, 7), QTimeZone("Europe/Berlin")); }

// It opens on the time in Terminus at 12 pixels, scrolling left at 20 pixels a second until stopped.
TEST(ShowTextDialog, StartsOnTheTimeInTerminus) {
    viewtest::application();
    ShowTextDialog dialog(nullptr, &fixedNow);
    const LiveTextOptions o = dialog.options();
    EXPECT_EQ(o.message, "{time}");
    // Compares the family Qt resolves, not the one requested, so the check fails when Terminus is
    // missing and Qt substitutes another font.
    EXPECT_EQ(QFontInfo(QFont(o.look.fontFamily)).family(), "Terminus") << "install fonts-terminus-otb";
    EXPECT_EQ(o.look.pixelSize, 12);
    EXPECT_EQ(o.look.mode, TextMode::ScrollLeft);
    EXPECT_EQ(o.look.speed, 20);
    // Zero repeats means until stopped, which is why the repeat count box is disabled.
    EXPECT_EQ(o.repeats, 0);
    EXPECT_FALSE(dialog.repeatBox()->isEnabled());
    EXPECT_TRUE(checkLiveText(o).isEmpty());
}

// What was set comes back, and what the controls say is what Show gets.
TEST(ShowTextDialog, GivesBackTheChosenOptions) {
    viewtest::application();
    ShowTextDialog dialog(nullptr, &fixedNow);
    LiveTextOptions set;
    set.message = "Open {time:HH:mm}";
    // The family is taken as QFontInfo resolves it on this machine, the same way the first test
    // reads a family back.
    set.look = TextLook{QFontInfo(QFont("DejaVu Sans")).family(), 14, TextMode::ScrollUp, 35, 2};
    set.repeats = 3;
    dialog.setOptions(set);
    EXPECT_EQ(dialog.options(), set);
    EXPECT_TRUE(dialog.repeatBox()->isEnabled());

    // Index 2 of the mode box is Static, as the checks below show; checking until stopped turns
    // the repeats into 0, while the spacing of 2 set above stays.
    dialog.modeBox()->setCurrentIndex(2);
    dialog.speedBox()->setValue(60);
    dialog.untilStoppedBox()->setChecked(true);
    const LiveTextOptions chosen = dialog.options();
    EXPECT_EQ(chosen.look.mode, TextMode::Static);
    EXPECT_EQ(chosen.look.speed, 60);
    EXPECT_EQ(chosen.repeats, 0);
    EXPECT_EQ(chosen.look.spacing, 2);
}

// The preview plays the message with its tokens read, from its start on each change.
TEST(ShowTextDialog, PreviewPlaysTheText) {
    viewtest::application();
    ShowTextDialog dialog(nullptr, &fixedNow);
    // A static text gives a single preview frame, equal to renderText at time zero with the
    // dialog's own look.
    dialog.modeBox()->setCurrentIndex(2);  // static: "HI" stands centred
    dialog.textEdit()->setText("HI");
    ASSERT_EQ(dialog.preview()->frames().size(), 1u);
    EXPECT_EQ(dialog.preview()->frames()[0], renderText("HI", dialog.options().look, milliseconds(0)));
    dialog.modeBox()->setCurrentIndex(0);
    // Back to scroll left (index 0) with the {time} token; at one second in, the first preview
    // frame must equal "21:07" rendered at that time, so the token is read before rendering.
    dialog.textEdit()->setText("{time}");
    dialog.showPreviewAt(milliseconds(1000));
    EXPECT_EQ(dialog.preview()->frames()[0], renderText("21:07", dialog.options().look, milliseconds(1000)));
}

TEST(ShowTextDialog, ShowsTheTokenProblems) {
    viewtest::application();
    ShowTextDialog dialog(nullptr, &fixedNow);
    EXPECT_TRUE(dialog.problemsLabel()->isHidden());
    // An unclosed brace shows the problems label; once it is closed, the unknown token and the
    // countdown argument that is not a date are each listed.
    dialog.textEdit()->setText("{temp} {countdown:soon");
    EXPECT_FALSE(dialog.problemsLabel()->isHidden());
    EXPECT_TRUE(dialog.problemsLabel()->text().contains("A { without its }"));
    dialog.textEdit()->setText("{temp} {countdown:soon}");
    EXPECT_TRUE(dialog.problemsLabel()->text().contains("Unknown token {temp}"));
    EXPECT_TRUE(dialog.problemsLabel()->text().contains("\u201csoon\u201d is not a date"));
    // Doubled braces are literal text, so no token is parsed and the label hides again.
    dialog.textEdit()->setText("{{temp}}");
    EXPECT_TRUE(dialog.problemsLabel()->isHidden());
}

}  // namespace
}  // namespace glint
