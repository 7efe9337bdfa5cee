// Frame ▸ Frame duration… and Frame ▸ Loop sections…: what their dialogs hand back becomes one
// undo step, bad choices are refused with a message, and timed work survives in the recovery copy.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "animation/file_io.h"
#include "window/tests/window_fixture.h"

namespace glint::test {
namespace {

// Dialogs that hand back what the test sets.
struct ScriptedViews : Views {
    // Each optional is what the matching dialog hands back; an empty optional acts as a cancelled
    // dialog.
    std::optional<DurationChoice> duration;
    std::optional<std::vector<Section>> sections;
    int asked = 0;
    // Counts the call before answering, so a test can tell whether the dialog was opened at all.
    std::optional<DurationChoice> frameDuration(const Animation&, int) override {
        ++asked;
        return duration;
    }
    std::optional<std::vector<Section>> loopSections(const Animation&) override {
        ++asked;
        return sections;
    }
};

struct TimingCommands : ::testing::Test {
    // Four blank frames with frame 2 current give the range checks below a known end at frame 4.
    TimingCommands() {
        w.form.setViews(&views);
        w.use(std::vector<std::uint8_t>(4 * kCells, 0), 2);
    }
    // This runs before any member is destroyed. Clearing the pointer stops the form from keeping a
    // pointer to views, which is destroyed before w.
    ~TimingCommands() override { w.form.setViews(nullptr); }
    Window w;
    ScriptedViews views;
};

struct ChoiceCase {
    const char* name;
    std::optional<DurationChoice> duration;
    std::optional<std::vector<Section>> sections;
    // An empty Timing here marks a choice that must change nothing and add no undo step.
    Timing after;  // the same as before: refused or cancelled
    std::string message;
};

TEST_F(TimingCommands, EachChoiceIsOneUndoStepOrRefusedWithAMessage) {
    // In the first case, frames 2-3 at 500 ms give the durations {0, 500, 500, 0} for frames 1-4.
    // Sections handed back out of order are stored sorted by their first frame.
    const ChoiceCase cases[] = {
        {"a range timed", DurationChoice{2, 3, 500}, {}, {{0, 500, 500, 0}, {}}, ""},
        {"a section", {}, std::vector<Section>{{3, 4, 2, "end"}}, {{}, {{3, 4, 2, "end"}}}, ""},
        {"sections given out of order",
         {},
         std::vector<Section>{{3, 3, 2, ""}, {1, 2, 5, "a"}},
         {{}, {{1, 2, 5, "a"}, {3, 3, 2, ""}}},
         ""},
        {"a duration too short", DurationChoice{1, 1, 5}, {}, {}, "A frame is shown for 20 to 655350 ms."},
        {"frames past the end",
         DurationChoice{3, 9, 100},
         {},
         {},
         "Frames 3-9 are not frames of this animation, which has frames 1-4."},
        {"overlapping sections",
         {},
         std::vector<Section>{{1, 2, 2, ""}, {2, 3, 2, ""}},
         {},
         "The section 2-3 overlaps the section 1-2."},
        {"cancelled", {}, {}, {}, ""},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        views.duration = c.duration;
        views.sections = c.sections;
        w.dialogs.messages.clear();
        const std::size_t steps = w.form.history().size();
        // FrameDuration runs when a duration is given or when neither is, which is the cancelled
        // case; only a bare sections list runs LoopSections.
        w.form.execute(c.duration || !c.sections ? Cmd::FrameDuration : Cmd::LoopSections);
        EXPECT_EQ(w.s().doc.timing(), c.after);
        EXPECT_EQ(w.dialogs.messages.empty() ? "" : w.dialogs.messages[0].text, c.message);
        // A refused or cancelled choice must leave the history length exactly as it was.
        if (c.after.empty()) {
            EXPECT_EQ(w.form.history().size(), steps);
            continue;
        }
        EXPECT_TRUE(w.form.isModified());
        EXPECT_EQ(w.form.undoText(), c.duration ? "Undo Frame duration" : "Undo Loop sections");
        // Undo must clear the timing and the modified mark, and redo must bring the same timing
        // back. The final undo leaves a clean document for the next case.
        w.form.undo();
        EXPECT_TRUE(w.s().doc.timing().empty());
        EXPECT_FALSE(w.form.isModified());
        w.form.redo();
        EXPECT_EQ(w.s().doc.timing(), c.after);
        w.form.undo();
    }
}

TEST_F(TimingCommands, NotWhilePlaying) {
    views.duration = DurationChoice{1, 1, 100};
    w.click(Ctl::Command33);  // Start
    EXPECT_FALSE(w.form.available(Cmd::FrameDuration));
    EXPECT_FALSE(w.form.available(Cmd::LoopSections));
    w.form.execute(Cmd::FrameDuration);
    // The command is refused before either dialog opens, so asked stays 0.
    EXPECT_EQ(views.asked, 0);
    EXPECT_TRUE(w.s().doc.timing().empty());
}

// The recovery copy is written by the first window and read by a second, so timing must survive
// the file round trip, not just stay in memory.
TEST_F(TimingCommands, TimedWorkIsRecoveredWithItsTiming) {
    QTemporaryDir dir;
    const QString copy = dir.filePath("recovery-full.led");
    w.form.useRecoveryFile(copy);
    views.sections = std::vector<Section>{{1, 2, 3, "intro"}};
    w.form.execute(Cmd::LoopSections);
    w.form.updateRecovery();

    Window next;
    next.dialogs.recoveryChoice = RecoveryChoice::Restore;
    next.form.useRecoveryFile(copy);
    next.form.offerRecovery();
    ASSERT_EQ(next.dialogs.recoveryOffers.size(), 1u);
    EXPECT_EQ(next.s().doc.frameCount(), 4);
    EXPECT_EQ(next.s().doc.timing(), w.s().doc.timing());
}

}  // namespace
}  // namespace glint::test
