/*
 * These tests drive the grid's mouse handlers and the onion-skin depths. The Window helper builds
 * a Form1 over fake port, dialog, clock and random objects, and records every frame the form
 * publishes. The drag tests press, move and release in grid coordinates, then read back which
 * cells are lit. The Onion fixture builds a three-frame document and reads the depth that
 * onionDepths reports for the first five cells.
 */
#include <gtest/gtest.h>

#include "animation/frame_commands.h"
#include "core/frames.h"
#include "testing/fakes.h"
#include "testing/memory_port.h"
#include "window/form1.h"
#include "window/onion.h"

namespace glint {
namespace {

// Members are built in declaration order, so port, link and the fakes all exist before form, whose
// constructor takes references to them.
struct Window {
    explicit Window(Edition edition = Edition::Full)
        : link(port, edition), form(edition, link, nullptr, dialogs, clock, random) {
        form.load();
        // The publisher overwrites published on each call, so published holds only the latest
        // frame sent to the matrix.
        form.setFramePublisher([this](const FrameBytes& f) { published = f; });
    }
    fakes::MemoryPort port;
    PortLink link;
    fakes::ScriptedDialogs dialogs;
    fakes::SettableClock clock{TimeOfDay{12, 0, 0, 0}};
    fakes::ScriptedRandom random{0.5};
    Form1 form;
    FrameBytes published{};

    // Returns the indices of lit grid cells in ascending order, which makes an exact vector
    // comparison possible.
    [[nodiscard]] std::vector<int> lit() const {
        std::vector<int> cells;
        for (int k = 0; k < kCells; ++k)
            if (form.state().view.grid[static_cast<std::size_t>(k)]) cells.push_back(k);
        return cells;
    }
};

// Each cell is 240 units across, and the extra 120 puts the point at the middle of row 5;
// kColumn13 does the same for column 13.
constexpr float kRow5 = 5 * 240.0f + 120.0f;
constexpr float kColumn13 = 13 * 240.0f + 120.0f;

// A drag from cell (5, 13) released to the right of the grid: by default only the release
// counts and toggles the edge cell under the last move; painting lights the cells crossed.
TEST(PaintByDragging, OffByDefaultOnForStrokes) {
    for (Edition edition : {Edition::Full, Edition::AnimOnly}) {
        for (bool paint : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "paint " << paint);
            Window w(edition);
            EXPECT_FALSE(w.form.paintByDragging());
            w.form.setPaintByDragging(paint);
            w.form.gridMouseMove(kColumn13, kRow5);
            w.form.gridMousePress(kColumn13, kRow5, false);
            w.form.gridMouseMove(5000.0f, kRow5);
            w.form.gridMouseRelease(5000.0f, kRow5);
            // The expected indices are row times 16 plus column: 5*16+13 = 93 for the press, and
            // 95 for the last column, under the move clamped at x = 5000.
            const std::vector<int> expected = paint ? std::vector<int>{93, 94, 95} : std::vector<int>{95};
            EXPECT_EQ(w.lit(), expected);
            // Each stroke must also republish, so the matrix matches the grid.
            EXPECT_EQ(w.published, currentFrameBytes(w.form.state()));  // the matrix follows
        }
    }
}

// A release that never arrived (the pointer grabbed elsewhere): the first move without a button
// ends the stroke, so hovering paints nothing.
TEST(PaintByDragging, MoveWithoutAButtonEndsTheStroke) {
    Window w;
    w.form.setPaintByDragging(true);
    w.form.gridMousePress(120.0f, 120.0f, false);
    // The false last argument reports no button held, which ends the stroke. The next move, even
    // with a button reported, starts nothing, so only the pressed cell 0 stays lit.
    w.form.gridMouseMove(600.0f, 120.0f, false);
    w.form.gridMouseMove(3000.0f, 120.0f, true);
    EXPECT_EQ(w.lit(), std::vector<int>{0});
}

TEST(PaintByDragging, NoStrokeWhileRunning) {
    Window w;
    w.form.setPaintByDragging(true);
    // While playback runs, the press is ignored and edits report false without touching the
    // document.
    w.form.click(Ctl::Command33);  // Start
    ASSERT_EQ(w.form.state().run.animationOn, 1);
    w.form.gridMousePress(120.0f, 120.0f, false);
    w.form.gridMouseMove(3000.0f, 120.0f);
    w.form.gridMouseRelease(3000.0f, 120.0f);
    EXPECT_TRUE(w.lit().empty());
    EXPECT_FALSE(w.form.edit(insertBlankFrameAfter, "Insert blank frame after"));
    EXPECT_EQ(w.form.state().doc.frameCount(), 1);
    w.form.click(Ctl::Command33);  // Stop
    EXPECT_TRUE(w.form.edit(insertBlankFrameAfter, "Insert blank frame after"));
    EXPECT_EQ(w.form.state().doc.frameCount(), 2);
}

// Frame 1 lights cells 0-2, frame 2 cells 1-3, frame 3 (current) cell 2.
struct Onion : ::testing::Test {
    WindowState s;
    void SetUp() override {
        std::vector<std::uint8_t> cells(3 * kCells, 0);
        for (int k : {0, 1, 2}) cells[static_cast<std::size_t>(k)] = 1;
        for (int k : {1, 2, 3}) cells[static_cast<std::size_t>(kCells + k)] = 1;
        cells[2 * kCells + 2] = 1;
        s.doc.assign(std::move(cells));
        s.doc.setCurrentFrame(3);
        chitmat(s);
    }
    [[nodiscard]] std::vector<int> first(int frames) const {
        // Trace for the frames below: with 1 earlier frame, only frame 2 counts, so unlit cells 1
        // and 3 get depth 1. With 2 frames, cell 0 is lit only in frame 1, so it gets depth 2.
        // Cell 1 is lit in frames 1 and 2 but takes the nearer one, depth 1. Cell 2 is lit in the
        // current frame and stays 0, and cell 4 is never lit, so it is 0.
        const auto d = onionDepths(s, frames);
        return {d[0], d[1], d[2], d[3], d[4]};
    }
};

TEST_F(Onion, NearestEarlierFrameUnderUnlitCells) {
    EXPECT_EQ(first(0), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(first(1), (std::vector<int>{0, 1, 0, 1, 0}));
    EXPECT_EQ(first(2), (std::vector<int>{2, 1, 0, 1, 0}));
    EXPECT_EQ(first(3), first(2));  // there is no frame before the first
    EXPECT_EQ(first(9), first(2));
}

TEST_F(Onion, NoneWhileRunningOrBlankedOrOnTheFirstFrame) {
    // Each flag is set alone and cleared again, so the next case starts from the normal state.
    for (int* flag : {&s.run.animationOn, &s.view.screenBlank}) {
        *flag = 1;
        EXPECT_EQ(first(3), (std::vector<int>{0, 0, 0, 0, 0}));
        *flag = 0;
    }
    // On frame 1 there is nothing earlier, so all depths are 0 however many frames are asked for.
    s.doc.setCurrentFrame(1);
    chitmat(s);
    EXPECT_EQ(first(3), (std::vector<int>{0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace glint
