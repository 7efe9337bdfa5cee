// Painting follows change: after an event only the cells of the grid whose look changed are
// painted again, with the panel beneath them, and nothing when none changed.
#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QTest>

#include "core/frames.h"
#include "window/view/gridwidget.h"
#include "window/view/tests/view_harness.h"

namespace glint {
namespace {

using viewtest::ViewHarness;

// The region of every paint event a widget gets.
class PaintSpy : public QObject {
public:
    explicit PaintSpy(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion painted;
};

QRegion cells(std::initializer_list<int> ks, QPoint offset = {}) {
    QRegion r;
    for (int k : ks) r += QRect(16 * (k % 16), 16 * (k / 16), 16, 16).translated(offset);
    return r;
}

struct Repaint {
    ViewHarness h{Edition::Full};
    PaintSpy grid{h.widget("Image2")};
    PaintSpy panel{h.widget("Image1")};
    Repaint() {
        h.window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(h.window.get()));
        settle();
    }
    // Lets the window paint what is pending, and forgets what it painted so far.
    std::pair<QRegion, QRegion> settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        std::pair<QRegion, QRegion> seen{grid.painted, panel.painted};
        grid.painted = panel.painted = QRegion();
        return seen;
    }
};

TEST(GridRepaint, OnlyTheCellsThatChanged) {
    Repaint r;
    // The grid shows the current frame.
    Animation& doc = r.h.form.stateForTest().doc;
    for (std::size_t k : {0U, 37U, 255U}) doc.setByte(k, 1);
    r.h.window->refresh();
    auto [painted, beneath] = r.settle();
    EXPECT_EQ(painted, cells({0, 37, 255}));
    EXPECT_EQ(beneath, cells({0, 37, 255}, QPoint(16, 16)));  // the panel's field beneath them

    doc.setByte(37, 0);
    doc.setByte(38, 1);
    r.h.window->refresh();
    std::tie(painted, beneath) = r.settle();
    EXPECT_EQ(painted, cells({37, 38}));

    r.h.window->refresh();  // nothing changed
    std::tie(painted, beneath) = r.settle();
    EXPECT_TRUE(painted.isEmpty());
    EXPECT_TRUE(beneath.isEmpty());
}

TEST(GridRepaint, TheOnionSkinRepaintsTheCellsItLights) {
    Repaint r;
    FrameBytes first{}, second{};
    first[5] = first[6] = 1;
    second[6] = 1;
    WindowState& s = r.h.form.stateForTest();
    std::vector<std::uint8_t> store(first.begin(), first.end());
    store.insert(store.end(), second.begin(), second.end());
    s.doc.assign(store);
    s.doc.setCurrentFrame(2);
    r.h.window->refresh();
    EXPECT_EQ(r.settle().first, cells({6}));
    r.h.window->grid()->setOnionFrames(1);  // cell 5 of frame 1 shows faintly; cell 6 is lit anyway
    EXPECT_EQ(r.settle().first, cells({5}));
}

}  // namespace
}  // namespace glint
