// The window pixel for pixel against screenshots taken of it: the panel with its labels, lit
// LEDs and the onion skin, at one, one and a half and two device pixels per pixel. The painting
// may be made cheaper; what it shows may not change. After a deliberate change of the look,
// GLINT_UPDATE_SCREENSHOTS=1 writes the screenshots anew.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "core/frames.h"
#include "window/view/gridwidget.h"
#include "window/view/tests/view_harness.h"

namespace glint {
namespace {

using viewtest::render;
using viewtest::ViewHarness;

// Compares with the screenshot of that name, or writes it when asked to.
void expectScreenshot(const QImage& image, const QString& name) {
    const QString path = QStringLiteral(GLINT_TEST_DATA "/screens/") + name + QStringLiteral(".png");
    if (qEnvironmentVariableIsSet("GLINT_UPDATE_SCREENSHOTS")) {
        QDir().mkpath(QStringLiteral(GLINT_TEST_DATA "/screens"));
        ASSERT_TRUE(image.save(path)) << path.toStdString();
        return;
    }
    QImage expected(path);
    ASSERT_FALSE(expected.isNull()) << "no screenshot " << path.toStdString();
    const QImage actual = image.convertToFormat(QImage::Format_ARGB32);
    expected = expected.convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(actual.size(), expected.size()) << name.toStdString();
    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y) && differing++ == 0) first = QPoint(x, y);
    EXPECT_EQ(differing, 0) << name.toStdString() << ": first at " << first.x() << "," << first.y();
}

// A pattern that lights cells in every row and column, corners included.
void lightPattern(WindowState& s) {
    for (int k = 0; k < kCells; ++k) {
        const int row = k / kSide, column = k % kSide;
        const bool lit = (row * 3 + column * 5) % 7 < 3 || row == column || k == 15 || k == 240;
        s.doc.setByte(static_cast<std::size_t>(k), lit ? 1 : 0);
    }
}

TEST(Screenshots, FullEditionAtStartAndWithLitLeds) {
    ViewHarness h(Edition::Full);
    h.window->refresh();
    expectScreenshot(render(h.window.get(), 1.0), "full-start");
    lightPattern(h.form.stateForTest());
    h.window->refresh();
    expectScreenshot(render(h.window.get(), 1.0), "full-pattern");
    expectScreenshot(render(h.widget("Frame1"), 2.0), "full-pattern-frame-x2");
    expectScreenshot(render(h.widget("Frame1"), 1.5), "full-pattern-frame-x1.5");
}

TEST(Screenshots, OnionSkinThreeFramesBack) {
    ViewHarness h(Edition::AnimOnly);
    // Four frames, each lighting a band of its own; the last one is shown.
    std::vector<std::uint8_t> store(4 * kCells, 0);
    for (int f = 0; f < 4; ++f)
        for (int k = 0; k < kCells; ++k)
            if ((k / kSide + k % kSide) / 4 % 4 == f || k % kSide == f * 5)
                store[static_cast<std::size_t>(f * kCells + k)] = 1;
    WindowState& s = h.form.stateForTest();
    s.doc.assign(store);
    s.doc.setCurrentFrame(4);
    h.window->grid()->setOnionFrames(3);
    h.window->refresh();
    expectScreenshot(render(h.widget("Frame1"), 1.0), "anim-onion-frame");
}

}  // namespace
}  // namespace glint
