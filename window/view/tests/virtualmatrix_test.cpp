// The virtual matrix window paints what the board model reports.
#include "window/view/virtualmatrix.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "window/view/tests/view_harness.h"

namespace glint {
namespace {

class FixedBoard : public BoardView {
public:
    BoardSnapshot snapshot() override { return shot; }
    BoardSnapshot shot;
};

QApplication& app() { return viewtest::application(); }

TEST(VirtualMatrixWindow, GlowsWithTheShareOfTimeLit) {
    EXPECT_DOUBLE_EQ(VirtualMatrixWindow::glowOf(0.0f), 0.0);
    EXPECT_DOUBLE_EQ(VirtualMatrixWindow::glowOf(1.0f / 32), 0.5);
    EXPECT_DOUBLE_EQ(VirtualMatrixWindow::glowOf(1.0f / 16), 1.0);  // scanned: one row time in 16
    EXPECT_DOUBLE_EQ(VirtualMatrixWindow::glowOf(1.0f), 1.0);       // a row held lit
}

TEST(VirtualMatrixWindow, PaintsLitLedsWhereTheBoardHasThem) {
    app();
    FixedBoard board;
    board.shot.brightness[0] = 1.0f / 16;    // top-left
    board.shot.brightness[255] = 1.0f / 16;  // bottom-right
    board.shot.passesPerSecond = 62.5;
    VirtualMatrixWindow window(board);
    EXPECT_EQ(window.windowTitle(), "Virtual matrix");

    const QImage image = window.grab().toImage();
    // LED centres: 12 px margin, 24 px cells.
    const auto red = [&](int row, int column) {
        return image.pixelColor(12 + 24 * column + 12, 12 + 24 * row + 12).red();
    };
    EXPECT_GT(red(0, 0), red(0, 1) + 80);
    EXPECT_GT(red(15, 15), red(15, 14) + 80);
    EXPECT_EQ(red(7, 7), red(0, 1));
}

}  // namespace
}  // namespace glint
