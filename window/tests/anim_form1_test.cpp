// The animation commands bound into the real window model and its control table, in both editions.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/frames.h"
#include "port/backends.h"
#include "port/link.h"
#include "testing/fakes.h"
#include "window/form1.h"
#include "window/system_services.h"

namespace glint {
namespace {

// A full Form1 on a NullPort with scripted dialogs and a fixed seed, loaded at construction so
// each test starts from the window's initial state.
struct Window {
    explicit Window(Edition edition)
        : link(port, edition), form(edition, link, nullptr, dialogs, clock, random) {
        form.load();
    }
    NullPort port;
    PortLink link;
    fakes::ScriptedDialogs dialogs;
    SystemClock clock;
    SeededRandom random{1};
    Form1 form;

    const WindowState& s() const { return form.state(); }
    const Controls& c() const { return form.controls(); }
    // A non-empty answer is queued for the scripted dialogs before the click, so a command that
    // asks, such as Save or Load, gets it as the user's input.
    void click(Ctl name, const std::string& answer = {}) {
        if (!answer.empty()) dialogs.answers.push_back(answer);
        form.click(name);
    }
    // With frames whose frame n lights its first n cells, the lit count on the grid is the number
    // of the frame shown.
    int shownFrameMark() const {
        int lit = 0;
        for (bool cell : gridCells(s())) lit += cell ? 1 : 0;
        return lit;
    }
};

const Edition kEditions[] = {Edition::Full, Edition::AnimOnly};

TEST(AnimForm1, DrawSaveLoadPlayAndStopInEitherEdition) {
    for (Edition edition : kEditions) {
        QTemporaryDir dir;
        Window w(edition);
        // Three frames; frame n has its first n cells lit.
        w.click(Ctl::Command25);
        w.click(Ctl::Command25);
        for (int n = 1; n <= 3; ++n) {
            FrameBytes f{};
            for (int k = 0; k < n; ++k) f[k] = 1;
            // Each frame is made current in turn so setCurrentFrameBytes writes its picture into
            // that frame.
            w.form.stateForTest().doc.setCurrentFrame(n);
            setCurrentFrameBytes(w.form.stateForTest(), f);
        }
        w.form.stateForTest().doc.setCurrentFrame(1);
        const std::string file = dir.filePath("three").toStdString();
        // Save gets the path without extension; the caption shows it with .led added.
        w.click(Ctl::Command20, file);
        EXPECT_EQ(w.s().windowCaption, "GLINTBOARD - " + file + ".led");
        w.click(Ctl::Command18);
        EXPECT_EQ(w.s().windowCaption, "GLINTBOARD - NEW");
        w.click(Ctl::Command17, file + ".led");
        EXPECT_EQ(w.c().caption(Ctl::Label2), "1/3");

        w.click(Ctl::Command33);
        // Start arms Timer2 at 1000 ms; the first tick switches it to 301 and moves the grid from
        // frame 1 to frame 2.
        EXPECT_EQ(w.c().interval(Ctl::Timer2), 1000);
        EXPECT_FALSE(w.c().visible(Ctl::Command17));
        w.form.timerTick(Ctl::Timer2);
        EXPECT_EQ(w.c().interval(Ctl::Timer2), 301);
        EXPECT_EQ(w.shownFrameMark(), 2);
        w.click(Ctl::Command33);
        EXPECT_EQ(w.shownFrameMark(), 2);  // the frame at which it stopped stays, in the store too
        EXPECT_EQ(w.s().doc.frameStore()[256], 1);
        EXPECT_EQ(w.c().caption(Ctl::Label2), "2/3");
        // After Stop, the frame-list, Add image and slideshow buttons come back; Command17 was
        // hidden while running.
        EXPECT_TRUE(w.c().visible(Ctl::Command21));
        EXPECT_TRUE(w.c().visible(Ctl::Command23));
        EXPECT_TRUE(w.c().visible(Ctl::Command28));
        EXPECT_EQ(w.c()[Ctl::Command33].toolTip, "Start");

        w.click(Ctl::Command1);
        EXPECT_EQ(w.c().caption(Ctl::Label1), "0,3 Hz");
        EXPECT_TRUE(w.dialogs.messages.empty());
    }
}

TEST(AnimForm1, SlideshowChainsInEitherEdition) {
    for (Edition edition : kEditions) {
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("sub");
        Window w(edition);
        // a.led: one frame with one lit cell; sub/b.led: one frame with two.
        w.form.stateForTest().doc.setByte(0, 1);
        w.click(Ctl::Command20, dir.filePath("a.led").toStdString());
        w.form.stateForTest().doc.setByte(1, 1);
        w.click(Ctl::Command20, dir.filePath("sub/b.led").toStdString());
        {
            QFile pat(dir.filePath("show.pat"));
            ASSERT_TRUE(pat.open(QIODevice::WriteOnly));
            // Entries use backslashes, CRLF line ends and no extension; the caption shows the
            // playlist path joined with the entry and .led.
            pat.write("a\r\nsub\\b\r\n");
        }
        const std::string playlist = dir.filePath("show.pat").toStdString();
        w.click(Ctl::Command28, playlist);
        EXPECT_EQ(w.s().windowCaption, "GLINTBOARD - " + playlist + "\\a.led");
        EXPECT_FALSE(w.c().visible(Ctl::Command28));
        // Each Timer2 tick loads the next entry, wrapping from b back to a: two lit cells, then
        // one.
        w.form.timerTick(Ctl::Timer2);
        EXPECT_EQ(w.shownFrameMark(), 2);
        EXPECT_EQ(w.s().windowCaption, "GLINTBOARD - " + playlist + "\\sub\\b.led");
        w.form.timerTick(Ctl::Timer2);
        EXPECT_EQ(w.shownFrameMark(), 1);
        w.click(Ctl::Command33);
        EXPECT_TRUE(w.c().visible(Ctl::Command28));
        // Stop brings back the slideshow button while slideshowOn stays 1.
        EXPECT_EQ(w.s().run.slideshowOn, 1);
        EXPECT_TRUE(w.dialogs.messages.empty());
    }
}

}  // namespace
}  // namespace glint
