// The frame duration and loop sections dialogs: they open on what the animation has and hand back
// what they show.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

#include "view_harness.h"
#include "window/view/timingdialogs.h"

namespace glint {
namespace {

// Five blank frames with the given timing and current frame; frame numbers are 1-based, so current
// runs from 1 to 5.
Animation fiveFrames(Timing timing, int current) {
    Animation doc;
    doc.assign(std::vector<std::uint8_t>(5 * kCells, 0), std::move(timing));
    doc.setCurrentFrame(current);
    return doc;
}

TEST(TimingDialogs, TheDurationDialogOpensOnTheCurrentFrameAndKeepsARange) {
    viewtest::application();
    // The durations list is zero-based, so its 300 belongs to frame 2, the current one; the global
    // 301 differs so the 300 can only come from the frame itself.
    const Animation doc = fiveFrames({{0, 300, 0, 0, 0}, {}}, 2);
    FrameDurationDialog timed(doc, 301);
    EXPECT_EQ(timed.choice(), (DurationChoice{2, 2, 300}));
    // Raising first to 4, past last at 2, drags last to 4; then lowering last to 3 drags first
    // down to 3.
    timed.findChild<QSpinBox*>("first")->setValue(4);  // past the last: the last goes along
    EXPECT_EQ(timed.choice(), (DurationChoice{4, 4, 300}));
    timed.findChild<QSpinBox*>("last")->setValue(3);  // before the first: the first goes along
    EXPECT_EQ(timed.choice(), (DurationChoice{3, 3, 300}));

    // Frame 5 has no duration of its own: the choice carries 0 ms, and the ms box is disabled but
    // prefilled with the global 120.
    FrameDurationDialog untimed(fiveFrames({}, 5), 120);
    EXPECT_EQ(untimed.choice(), (DurationChoice{5, 5, 0}));
    EXPECT_FALSE(untimed.findChild<QSpinBox*>("ms")->isEnabled());
    EXPECT_EQ(untimed.findChild<QSpinBox*>("ms")->value(), 120);
}

TEST(TimingDialogs, TheSectionsTableGivesBackWhatItShows) {
    viewtest::application();
    // One section: frames 2 to 3, played 4 times, named "chorus".
    const Animation doc = fiveFrames({{}, {{2, 3, 4, "chorus"}}}, 5);
    LoopSectionsDialog dialog(doc);
    EXPECT_EQ(dialog.sections(), doc.timing().sections);

    dialog.findChild<QPushButton*>("add")->click();
    ASSERT_EQ(dialog.sections().size(), 2u);
    // Add appends a row at the current frame 5 with 2 plays and no name.
    EXPECT_EQ(dialog.sections()[1], (Section{5, 5, 2, ""}));
    QTableWidget* table = dialog.table();
    // The name is read back simplified, trimmed and with inner whitespace collapsed; the plays
    // cell is set through its edit role, as its spin box editor would.
    table->item(1, 0)->setText("  end \t part ");
    table->item(1, 3)->setData(Qt::EditRole, 7);
    EXPECT_EQ(dialog.sections()[1], (Section{5, 5, 7, "end part"}));

    // Remove acts on the current row, here the first, leaving only the added section.
    table->setCurrentCell(0, 0);
    dialog.findChild<QPushButton*>("remove")->click();
    EXPECT_EQ(dialog.sections(), (std::vector<Section>{{5, 5, 7, "end part"}}));
}

}  // namespace
}  // namespace glint
