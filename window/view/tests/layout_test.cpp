/*
 * Checks the main window against the control table in both editions: its fixed size, caption and
 * icon, and for each non-timer control the widget's parent frame and geometry. It also checks
 * visibility, tool tips, accessible names and pictures, both at start and after state changes.
 * Further tests check that label texts fit their boxes, the label backgrounds and the frame
 * captions. Each test builds a ViewHarness for its edition and finds widgets by control name.
 * State changes are made on the form, then refreshForTest updates the table, and then the window's
 * refresh applies the table to the widgets.
 */
#include "core/layout.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "window/view/controlwidgets.h"
#include "window/view/tests/view_harness.h"

namespace glint {
namespace {

using viewtest::ViewHarness;

class EditionView : public ::testing::TestWithParam<Edition> {};

// Names the two instances Full and AnimOnly, so a failure shows which edition it came from.
INSTANTIATE_TEST_SUITE_P(Editions, EditionView, ::testing::Values(Edition::Full, Edition::AnimOnly),
                         [](const auto& param) {
                             return param.param == Edition::Full ? "Full" : "AnimOnly";
                         });

TEST_P(EditionView, WindowIsFixedWithCaptionAndIcon) {
    ViewHarness h(GetParam());
    MainWindow& w = *h.window;
    EXPECT_EQ(w.objectName(), "Form1");
    EXPECT_EQ(w.size(), QSize(kClientWidth, kClientHeight));
    // Equal minimum and maximum sizes keep the window from being resized; the maximize button is
    // turned off to match.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(w.windowTitle(), GetParam() == Edition::Full ? "GLINTBOARD v1.1" : "GLINTBOARD - NEW");
    EXPECT_FALSE(w.windowIcon().isNull());
    EXPECT_TRUE(w.font().bold());
}

// Every control of the table has its widget, in its frame, at its place and size.
TEST_P(EditionView, WidgetsMatchTheControlTable) {
    ViewHarness h(GetParam());
    int widgets = 0;
    for (const Control& c : h.form.controls().all()) {
        // Timers have no widget, so they are skipped here and in the visibility check.
        if (c.kind == ControlKind::Timer) continue;
        SCOPED_TRACE(std::string(ctlName(c.id)));
        QWidget* w = h.widget(c.id);
        ASSERT_NE(w, nullptr);
        ++widgets;
        // A control without a parent sits directly on the window, whose object name is Form1.
        const std::string parent = c.parent ? std::string(ctlName(*c.parent)) : "Form1";
        ASSERT_NE(w->parentWidget(), nullptr);
        EXPECT_EQ(w->parentWidget()->objectName().toStdString(), parent);
        EXPECT_EQ(w->geometry(), QRect(c.x, c.y, c.width, c.height));
    }
    // Both editions have the three layers of the grid and the eight picture holders.
    EXPECT_GE(widgets, 8 + 3);
}

// Visibility, tool tips and accessible names follow the table, at start and after changes.
TEST_P(EditionView, VisibilityAndToolTipsFollowTheTable) {
    ViewHarness h(GetParam());
    const auto check = [&h] {
        for (const Control& c : h.form.controls().all()) {
            if (c.kind == ControlKind::Timer) continue;
            SCOPED_TRACE(std::string(ctlName(c.id)));
            QWidget* w = h.widget(c.id);
            EXPECT_EQ(w->isHidden(), !c.visible);
            if (c.kind != ControlKind::Button) continue;
            EXPECT_EQ(w->toolTip().toStdString(), c.toolTip);
            if (!c.toolTip.empty()) {
                EXPECT_EQ(w->accessibleName().toStdString(), c.toolTip);
            }
            // The cast relies on every Button-kind control being a PictureButton.
            EXPECT_EQ(static_cast<PictureButton*>(w)->picture(), c.picture);
        }
    };
    check();
    // The eight picture holders start hidden in both editions.
    for (const char* name :
         {"Image4", "Image5", "Image6", "Image7", "Image8", "Image9", "Image10", "Image11"})
        EXPECT_TRUE(h.widget(name)->isHidden()) << name;
    EXPECT_TRUE(h.widget("Command21")->isHidden());
    EXPECT_FALSE(h.widget("Command25")->isHidden());

    // This hides one button, shows another and sets animation on, then applies the changes in
    // order: the form's table first, then the widgets. check then compares every control again.
    h.form.showForTest(Cmd::FlipVertically, false);
    h.form.showForTest(Cmd::FirstFrame, true);
    h.form.stateForTest().run.animationOn = 1;
    h.form.refreshForTest();
    h.window->refresh();
    check();
}

// The label texts fit their boxes: the speed label is only 41 px wide in the full edition.
TEST_P(EditionView, LabelTextsFitTheirBoxes) {
    ViewHarness h(GetParam());
    auto* speed = h.widget<CaptionLabel>("Label1");
    auto* counter = h.widget<CaptionLabel>("Label2");
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(counter, nullptr);
    // The speed label uses a decimal comma, so the starting speed reads "3,3 Hz".
    EXPECT_EQ(speed->text(), "3,3 Hz");
    EXPECT_EQ(counter->text(), "1/1");
    const struct {
        Ctl label;
        const char* text;
    } cases[] = {{Ctl::Label1, "20,8 Hz"}, {Ctl::Label1, "0,3 Hz"}, {Ctl::Label1, "25 Hz"},
                 {Ctl::Label1, "16.6 Hz"}, {Ctl::Label2, "50/50"},  {Ctl::Label2, "1/1"},
                 {Ctl::Label2, "120/365"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.label == Ctl::Label1)
            h.form.stateForTest().run.speedText = c.text;
        else
            h.form.stateForTest().view.counterText = c.text;
        h.form.refreshForTest();
        h.window->refresh();
        auto* label = h.widget<CaptionLabel>(c.label);
        EXPECT_EQ(label->text(), c.text);
        // textWidth is the room the label leaves for its text; even "20,8 Hz" in the full
        // edition's 41 px speed label must fit at the bold font.
        EXPECT_LE(QFontMetricsF(label->font()).horizontalAdvance(c.text), label->textWidth());
        EXPECT_TRUE(label->font().bold());
    }
}

// White labels in the full edition, the window's own background in the animation-only one.
TEST_P(EditionView, LabelBackgrounds) {
    ViewHarness h(GetParam());
    for (const char* name : {"Label1", "Label2"}) {
        QWidget* label = h.widget(name);
        // Samples one pixel near the top-left corner, inside the label's box.
        const QColor inside = label->grab().toImage().pixelColor(4, 4);
        const QColor expected =
            GetParam() == Edition::Full ? QColor(Qt::white) : label->palette().window().color();
        EXPECT_EQ(inside, expected) << name;
    }
}

TEST_P(EditionView, FrameCaptions) {
    ViewHarness h(GetParam());
    const std::pair<const char*, const char*> frames[] = {
        {"Frame1", "Matrix "}, {"Frame2", "Animation"}, {"Frame3", "Speed"}, {"Frame4", "Image"}};
    // The "Matrix " caption keeps its trailing space.
    for (const auto& [name, caption] : frames) EXPECT_EQ(h.widget<FrameBox>(name)->caption(), caption);
}

}  // namespace
}  // namespace glint
