#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <optional>

#include "core/frames.h"
#include "window/view/tests/view_harness.h"

namespace glint {
namespace {

using viewtest::render;
using viewtest::ViewHarness;

// The box around the pixels in which two renderings differ.
QRect difference(const QImage& a, const QImage& b) {
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

// A lit cell changes only the pixels of its own 16 x 16 cell of frame "Matrix ", at
// 24 + 16 * column, 32 + 16 * row, centred on the unlit LED of the background, at any scale.
TEST(GridRender, LitLedsSitOnTheirCells) {
    ViewHarness h(Edition::Full);
    QWidget* frame = h.widget("Frame1");
    // The grid shows the current frame: one lit cell at a time.
    const auto lightOnly = [&h](std::optional<int> cell) {
        FrameBytes f{};
        if (cell) f[static_cast<std::size_t>(*cell)] = 1;
        setCurrentFrameBytes(h.form.stateForTest(), f);
    };
    for (qreal ratio : {1.0, 2.0, 1.5}) {
        lightOnly(std::nullopt);
        const QImage dark = render(frame, ratio);
        for (int k : {0, 1, 15, 16, 119, 136, 240, 255}) {
            SCOPED_TRACE(::testing::Message() << "ratio " << ratio << " cell " << k);
            lightOnly(k);
            const QRect changed = difference(dark, render(frame, ratio));
            const QRectF cell(ratio * (24 + 16 * (k % 16)), ratio * (32 + 16 * (k / 16)), ratio * 16,
                              ratio * 16);
            ASSERT_FALSE(changed.isEmpty());
            EXPECT_TRUE(cell.contains(QRectF(changed))) << changed.x() << "," << changed.y();
            const QPointF centre = QRectF(changed).center();
            EXPECT_NEAR(centre.x(), cell.center().x(), 1.0);
            EXPECT_NEAR(centre.y(), cell.center().y(), 1.0);
            // Big enough to cover the unlit LED beneath it.
            EXPECT_GE(changed.width(), ratio * 12);
        }
    }
}

// The unlit LEDs of the background: the panel is symmetric about the middle of each cell.
TEST(GridRender, PanelLedsAreCentredOnTheCells) {
    ViewHarness h(Edition::AnimOnly);
    QWidget* panel = h.widget("Image1");
    const QImage image = render(panel, 1.0);
    for (int k : {0, 17, 255}) {
        // Cell k of the grid is at 16 + 16 * column, 16 + 16 * row inside the panel.
        const int x0 = 16 + 16 * (k % 16), y0 = 16 + 16 * (k / 16);
        const auto darkness = [&](int x, int y) { return 255 - qGreen(image.pixel(x, y)); };
        // The LED's rim: dark on both sides at the same distance from the centre line.
        for (int d : {4, 5}) {
            EXPECT_NEAR(darkness(x0 + 8 - d, y0 + 8), darkness(x0 + 7 + d, y0 + 8), 40) << k;
            EXPECT_GT(darkness(x0 + 8, y0 + 8), darkness(x0 + 1, y0 + 1)) << k;
        }
    }
}

}  // namespace
}  // namespace glint
