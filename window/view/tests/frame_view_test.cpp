#include <gtest/gtest.h>

#include <QComboBox>
#include <QMenuBar>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <set>

#include "animation/frame_commands.h"
#include "core/frames.h"
#include "port/scanner.h"
#include "testing/test_ports.h"
#include "window/view/appwindow.h"
#include "window/view/generatedialog.h"
#include "window/view/gridwidget.h"
#include "window/view/loopingpreview.h"
#include "window/view/tests/view_harness.h"

namespace glint {
namespace {

// A started Form1 with the whole program window around it.
struct AppHarness {
    explicit AppHarness(Edition edition = Edition::Full)
        : link(port, edition), form(edition, link, nullptr, dialogs, clock, random) {
        viewtest::application();
        form.load();
        window = std::make_unique<AppWindow>(form);
    }
    [[nodiscard]] QWidget* widget(const char* name) const { return window->findChild<QWidget*>(name); }
    [[nodiscard]] QAction* action(Cmd id) const { return window->menus()->action(id); }
    fakes::MemoryPort port;
    PortLink link;
    fakes::ScriptedDialogs dialogs;
    fakes::SettableClock clock;
    fakes::ScriptedRandom random{0.5};
    Form1 form;
    std::unique_ptr<AppWindow> window;
};

using viewtest::render;

// The centre of a cell in the capture area's pixels.
QPoint centreOf(int row, int column) { return {16 * column + 8, 16 * row + 8}; }

// Three frames: 1 lights cell 0, 2 lights cell 1, 3 lights cell 2; frame 3 is shown.
void threeFrames(Form1& form) {
    FrameBytes a{}, b{}, c{};
    a[0] = b[1] = c[2] = 1;
    form.stateForTest().doc.assign({a.begin(), a.end()});
    ASSERT_TRUE(form.edit([&](Context& ctx) { return insertFramesAfter(ctx, {b, c}); }, Cmd::Generate));
    form.stateForTest().doc.setCurrentFrame(3);
}

// The onion skin shows earlier frames on the screen only: the store, the frame handed to the
// matrix and the LEDs the board lights from it are those of the current frame alone.
TEST(OnionSkin, ShowsOnTheScreenOnly) {
    AppHarness h;
    FrameBytes published{};
    h.form.setFramePublisher([&](const FrameBytes& f) { published = f; });
    threeFrames(h.form);
    QWidget* frame = h.widget("Frame1");
    GridWidget* grid = h.window->client()->grid();
    const QImage plain = render(frame);
    const std::vector<std::uint8_t> store = h.form.state().doc.frameStore();

    EXPECT_EQ(grid->onionFrames(), 0);  // off at first
    h.action(Cmd::OnionTwoBack)->trigger();
    ASSERT_EQ(grid->onionFrames(), 2);
    h.window->refresh();
    const QImage onion = render(frame);
    // Cells 0 and 1 (frames 1 and 2) show faintly, fainter the further back; cell 3 not at all.
    const auto at = [](int cell) { return QPoint(24 + 16 * cell + 8, 32 + 8); };
    const auto red = [](const QImage& i, QPoint p) { return qRed(i.pixel(p)); };
    EXPECT_GT(red(onion, at(1)), red(onion, at(0)));
    EXPECT_GT(red(onion, at(0)), red(plain, at(0)));
    EXPECT_EQ(onion.pixel(at(3)), plain.pixel(at(3)));
    EXPECT_GT(red(onion, at(2)), red(onion, at(1)));  // the current frame's own LED, fully lit

    // Through a frame-list step back and forth the matrix gets exactly the current frame.
    h.form.click(Ctl::Command22);
    h.form.click(Ctl::Command23);
    h.window->refresh();
    render(frame);
    EXPECT_EQ(h.form.state().doc.frameStore(), store);
    EXPECT_EQ(published, currentFrameBytes(h.form.state()));
    // The board, started as the real one is, shown one pass of that frame.
    fakes::MemoryPort board;
    PortLink link(board, Edition::Full);
    link.startupPulseTrain();
    link.nulreg();
    fakes::Writes writes = board.writes();
    const fakes::Writes pass = test::passWrites(Edition::Full, scanFrameOf(published));
    writes.insert(writes.end(), pass.begin(), pass.end());
    const FrameBytes lit = test::litCells(writes);
    FrameBytes onlyCell2{};
    onlyCell2[2] = 1;
    EXPECT_EQ(lit, onlyCell2);

    h.action(Cmd::OnionSkin)->trigger();  // F3: off, then back to two frames
    EXPECT_EQ(grid->onionFrames(), 0);
    h.action(Cmd::OnionSkin)->trigger();
    EXPECT_EQ(grid->onionFrames(), 2);
}

// A real drag with the mouse: paint by dragging off by default, remembered once switched on.
TEST(PaintByDraggingView, DragLightsTheCellsCrossedAndIsRemembered) {
    for (bool paint : {false, true}) {
        AppHarness h;
        h.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(h.window.get()));
        QAction* toggle = h.action(Cmd::PaintByDragging);
        EXPECT_EQ(toggle->isChecked(), paint) << "remembered from the run before";
        if (!paint) {
            toggle->trigger();
            toggle->trigger();  // off again: the setting is written either way
            EXPECT_FALSE(QSettings().value(AppWindow::kPaintKey).toBool());
        } else {
            EXPECT_TRUE(h.form.paintByDragging());
        }
        QWidget* capture = h.widget("Image3");
        QTest::mouseMove(capture, centreOf(2, 3));
        QTest::mousePress(capture, Qt::LeftButton, {}, centreOf(2, 3));
        QTest::mouseMove(capture, centreOf(2, 12));  // one fast move across nine cells
        QTest::mouseMove(capture, QPoint(300, 40));  // beside the grid
        QTest::mouseRelease(capture, Qt::LeftButton, {}, QPoint(300, 40));
        std::vector<int> lit;
        for (int k = 0; k < kCells; ++k)
            if (h.form.state().doc.frameStore()[static_cast<std::size_t>(k)] == 1) lit.push_back(k);
        if (paint) {
            EXPECT_EQ(lit, (std::vector<int>{35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47}));
        } else {
            EXPECT_EQ(lit, std::vector<int>{47});  // the release toggles the cell of the last move
            toggle->trigger();
            EXPECT_TRUE(QSettings().value(AppWindow::kPaintKey).toBool());
        }
    }
    QSettings().remove(AppWindow::kPaintKey);
}

// The frame commands act through their actions and are withdrawn while an animation plays.
TEST(FrameActionsView, ActOnlyWhileEditing) {
    AppHarness h(Edition::AnimOnly);
    h.action(Cmd::InsertBlankFrame)->trigger();
    h.action(Cmd::DuplicateFrame)->trigger();
    EXPECT_EQ(frameCounterText(h.form.state()), "3/3");
    EXPECT_TRUE(h.action(Cmd::MoveFrameEarlier)->isEnabled());
    EXPECT_FALSE(h.action(Cmd::MoveFrameLater)->isEnabled());
    h.form.click(Ctl::Command33);  // Start
    h.window->refresh();
    for (Cmd id : {Cmd::InsertBlankFrame, Cmd::DuplicateFrame, Cmd::DeleteThisFrame, Cmd::MoveFrameEarlier,
                   Cmd::MoveFrameLater, Cmd::ScrollingText, Cmd::Generate})
        EXPECT_FALSE(h.action(id)->isEnabled()) << command(id).name;
    h.action(Cmd::DeleteThisFrame)->trigger();
    EXPECT_EQ(h.form.state().doc.frameCount(), 3);
    h.form.click(Ctl::Command33);  // Stop
    h.window->refresh();
    h.action(Cmd::DeleteThisFrame)->trigger();
    EXPECT_EQ(h.form.state().doc.frameCount(), 2);
}

}  // namespace
}  // namespace glint

namespace glint {
namespace {

// Generate: shifting left sixteen times ends where it began; the count stops at the room left.
TEST(GenerateDialogView, ShiftLeftSixteenTimesEndsWhereItBegan) {
    viewtest::application();
    FrameBytes start{};
    start[cellIndex(4, 0)] = start[cellIndex(4, 1)] = start[cellIndex(9, 7)] = 1;
    GenerateDialog dialog(start, 40);
    ASSERT_EQ(dialog.transformBox()->currentText(), "Shift left");
    dialog.countBox()->setValue(16);
    const std::vector<FrameBytes> frames = dialog.frames();
    ASSERT_EQ(frames.size(), 16u);
    EXPECT_EQ(frames[0][cellIndex(4, 15)], 1);
    EXPECT_EQ(frames[0][cellIndex(9, 6)], 1);
    EXPECT_EQ(frames.back(), start);
    EXPECT_EQ(dialog.preview()->frames().size(), 17u);  // the current frame, then the new ones
    dialog.countBox()->setValue(99);
    EXPECT_EQ(dialog.countBox()->value(), 40);
}

}  // namespace
}  // namespace glint

namespace glint {
namespace {

QStringList itemsOf(QMenuBar* bar, const QString& title) {
    QStringList items;
    for (QAction* a : bar->actions())
        if (a->text() == title)
            for (QAction* i : a->menu()->actions())
                if (!i->isSeparator()) items << i->text();
    return items;
}

// Edit, Frame and View hold the new items; every key of the menus is on the shortcut sheet once.
TEST(FrameMenus, ItemsSitInTheirMenusWithKeysOfTheirOwn) {
    AppHarness h;
    QMenuBar* bar = h.window->menuBar();
    EXPECT_TRUE(itemsOf(bar, "&Edit").contains("&Paint by dragging"));
    const QStringList frame = itemsOf(bar, "F&rame");
    for (const char* item : {"&Insert blank frame after", "&Duplicate frame", "Delete &this frame",
                             "Move frame &earlier", "Move frame &later", "&Scrolling text…", "&Generate…"})
        EXPECT_TRUE(frame.contains(item)) << item;
    EXPECT_TRUE(itemsOf(bar, "&View").contains("&Onion skin"));

    std::set<QString> keys;
    const QList<QAction*> sheet = h.window->menus()->allActions();
    EXPECT_TRUE(sheet.contains(h.action(Cmd::OnionSkin)));
    for (QAction* a : sheet)
        for (const QKeySequence& k : a->shortcuts())
            EXPECT_TRUE(keys.insert(k.toString()).second) << k.toString().toStdString() << " twice";
}

// Space on the grid's cell cursor toggles its cell as a click does, painting by dragging or not.
TEST(FrameMenus, KeyboardToggleWorksInEitherDrawingMode) {
    for (bool paint : {false, true}) {
        AppHarness h;
        h.form.setPaintByDragging(paint);
        QWidget* capture = h.window->findChild<QWidget*>("Image3");
        QTest::keyClick(capture, Qt::Key_Right);
        QTest::keyClick(capture, Qt::Key_Space);
        EXPECT_EQ(h.form.state().doc.frameStore()[1], 1) << "paint " << paint;
    }
}

}  // namespace
}  // namespace glint
