#include <gtest/gtest.h>

#include <QTest>

#include "port/backends.h"
#include "window/view/tests/view_harness.h"

namespace glint {
namespace {

// The real window on a port that discards its writes, driven with mouse events over the grid.
class GridMouseTest : public ::testing::Test {
protected:
    void SetUp() override {
        viewtest::application();
        form.load();
        window = std::make_unique<MainWindow>(form);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        capture = window->findChild<QWidget*>("Image3");
        ASSERT_NE(capture, nullptr);
    }

    // The centre of a cell, in the capture area's logical pixels (16 per cell).
    static QPoint centreOf(int row, int column) { return {16 * column + 8, 16 * row + 8}; }

    NullPort port;
    PortLink link{port, Edition::Full};
    fakes::ScriptedDialogs dialogs;
    fakes::SettableClock clock;
    fakes::ScriptedRandom random{0.0};
    Form1 form{Edition::Full, link, nullptr, dialogs, clock, random};
    std::unique_ptr<MainWindow> window;
    QWidget* capture = nullptr;
};

TEST_F(GridMouseTest, MoveThenReleaseTogglesThatCell) {
    const int cell = cellIndex(3, 5);
    QTest::mouseMove(capture, centreOf(3, 5));
    EXPECT_EQ(form.state().view.pointerCell, cell);
    QTest::mouseRelease(capture, Qt::LeftButton, {}, centreOf(3, 5));
    EXPECT_TRUE(form.grid()[cell]);
    EXPECT_EQ(form.state().doc.frameStore()[cell], 1);
    EXPECT_EQ(form.state().doc.frameStore()[cell + 1], 0);
}

TEST_F(GridMouseTest, RightButtonReleaseTogglesToo) {
    // The capture area's last pixel column lies beyond the grid and still selects column 15.
    const QPoint edge(256, 8);
    QTest::mouseMove(capture, edge);
    EXPECT_EQ(form.state().view.pointerCell, 15);
    QTest::mouseRelease(capture, Qt::RightButton, {}, edge);
    EXPECT_TRUE(form.grid()[15]);
    QTest::mouseRelease(capture, Qt::LeftButton, {}, edge);
    EXPECT_FALSE(form.grid()[15]);
    EXPECT_EQ(form.state().doc.frameStore()[15], 0);
}

}  // namespace
}  // namespace glint
