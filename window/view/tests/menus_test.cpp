// The menu bar: every item and every shortcut does what its button does, is enabled exactly when
// its button is shown, and the client area below the bar is the classic window, pixel for pixel.
#include "window/view/menus.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <sstream>

#include "core/layout.h"
#include "window/classic_face.h"
#include "window/commands.h"
#include "window/view/appwindow.h"
#include "window/view/tests/view_harness.h"

namespace glint {
namespace {

// A started Form1 with the whole program window around it.
struct AppHarness {
    explicit AppHarness(Edition edition)
        : link(port, edition), form(edition, link, nullptr, dialogs, clock, random) {
        viewtest::application();
        form.load();
        window = std::make_unique<AppWindow>(form);
    }
    fakes::MemoryPort port;
    PortLink link;
    fakes::ScriptedDialogs dialogs;
    fakes::SettableClock clock{TimeOfDay{12, 34, 56, 0}};
    fakes::ScriptedRandom random{0.5};
    Form1 form;
    std::unique_ptr<AppWindow> window;
};

// Everything a command may change, as one text: state, the table's controls, port and dialogs.
std::string describe(const Form1& form, const fakes::MemoryPort& port,
                     const fakes::ScriptedDialogs& dialogs) {
    const WindowState& s = form.state();
    std::ostringstream out;
    out << "frame " << s.doc.currentFrame() << "/" << s.doc.frameCount() << " interval "
        << s.run.tickIntervalMs << " lpt " << s.lptOutputOn << " blank " << s.view.screenBlank << " on "
        << s.run.animationOn << " level " << s.run.randomLevel << " caption " << s.windowCaption
        << " modified " << form.isModified() << " undo " << form.history().canUndo() << " writes "
        << port.size() << " dialogs " << dialogs.opened.size() << dialogs.saved.size()
        << dialogs.messages.size() << "\nstore ";
    for (auto b : s.doc.frameStore()) out << int{b};
    out << "\ngrid ";
    for (bool lit : form.grid()) out << lit;
    out << "\nclip ";
    for (auto b : s.clipboardFrame) out << int{b};
    for (const Control& c : form.controls().all())
        out << "\n"
            << c.id << " " << c.visible << " " << static_cast<int>(c.picture) << " " << c.toolTip << " "
            << c.caption << " " << c.enabled << " " << c.interval;
    return out.str();
}

// Where a case starts: editing a three-frame animation on frame 2, or with the sparkle running.
enum class Start { Editing, Sparkling };

void prepare(AppHarness& h, Start start) {
    h.form.click(Ctl::Command25);  // Add image appends and stays on frame 1
    h.form.click(Ctl::Command25);
    h.form.click(Ctl::Command23);
    h.form.gridMouseMove(100, 100);
    h.form.gridMouseUp();
    h.form.click(Ctl::Command8);
    if (start == Start::Sparkling) h.form.click(Ctl::Command31);
    h.window->refresh();
}

enum class How { Menu, Shortcut };

// Runs the command `id` by its menu item or its first key on a prepared window, and says whether
// the window ends where a click on the button leaves it.
void expectSameAsButton(Edition edition, Start start, Ctl id, How how) {
    SCOPED_TRACE(testing::Message() << id << (how == How::Menu ? " by menu" : " by key"));
    AppHarness byButton(edition), byMenu(edition);
    prepare(byButton, start);
    prepare(byMenu, start);
    byButton.window->show();
    byMenu.window->show();
    QWidget* button = byButton.window->findChild<QWidget*>(QString::fromUtf8(ctlName(id)));
    ASSERT_NE(button, nullptr);
    ASSERT_FALSE(button->isHidden());
    QTest::mouseClick(button, Qt::LeftButton);

    QAction* action = byMenu.window->menus()->action(*commandOfButton(id));
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isEnabled());
    if (how == How::Menu) {
        action->trigger();
    } else {
        ASSERT_FALSE(action->shortcuts().isEmpty());
        byMenu.window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(byMenu.window.get()));
        const QKeyCombination key = action->shortcuts().constFirst()[0];
        QTest::keyClick(byMenu.window.get(), key.key(), key.keyboardModifiers());
    }
    EXPECT_EQ(describe(byMenu.form, byMenu.port, byMenu.dialogs),
              describe(byButton.form, byButton.port, byButton.dialogs));
    EXPECT_EQ(byMenu.window->windowTitle(), byButton.window->client()->windowTitle());
}

class MenuEdition : public ::testing::TestWithParam<Edition> {};
INSTANTIATE_TEST_SUITE_P(Editions, MenuEdition, ::testing::Values(Edition::Full, Edition::AnimOnly),
                         [](const auto& param) {
                             return param.param == Edition::Full ? "Full" : "AnimOnly";
                         });

// Every command of a button, by its menu item and by its key, in the state where its button shows.
TEST_P(MenuEdition, EveryItemAndKeyDoesWhatItsButtonDoes) {
    AppHarness probe(GetParam());
    int items = 0;
    for (const CommandDef& def : commandRegistry()) {
        const std::optional<Ctl> button = buttonOf(def.id);
        if (!button || !probe.form.controls().has(*button)) continue;
        QAction* action = probe.window->menus()->action(def.id);
        ASSERT_NE(action, nullptr) << def.name;
        ++items;
        const bool whileRunning = def.id == Cmd::Denser || def.id == Cmd::Sparser;
        const Start start = whileRunning ? Start::Sparkling : Start::Editing;
        expectSameAsButton(GetParam(), start, *button, How::Menu);
        if (!def.keys.empty()) expectSameAsButton(GetParam(), start, *button, How::Shortcut);
    }
    EXPECT_EQ(items, GetParam() == Edition::Full ? 35 : 29);
}

// Items are enabled exactly when their buttons are shown, through editing, running and back.
TEST_P(MenuEdition, ItemsAreEnabledExactlyWhenTheirButtonsShow) {
    AppHarness h(GetParam());
    h.window->show();
    const auto check = [&h](const char* when) {
        for (const CommandDef& def : commandRegistry()) {
            const std::optional<Ctl> id = buttonOf(def.id);
            if (!id || !h.form.controls().has(*id)) continue;
            QAction* action = h.window->menus()->action(def.id);
            QWidget* button = h.window->findChild<QWidget*>(QString::fromUtf8(ctlName(*id)));
            EXPECT_EQ(action->isEnabled(), !button->isHidden()) << def.name << " " << when;
        }
        // Save and Export take the animation as it stands: only while it is stopped.
        for (Cmd cmd : {Cmd::Save, Cmd::Export})
            EXPECT_EQ(h.window->menus()->action(cmd)->isEnabled(),
                      !h.window->findChild<QWidget*>("Command20")->isHidden())
                << when;
    };
    check("at start");
    h.window->menus()->action(Cmd::AddImage)->trigger();
    check("after Add image");
    h.window->menus()->action(Cmd::StartStop)->trigger();
    check("while playing");
    h.window->menus()->action(Cmd::StartStop)->trigger();
    check("after Stop");
    if (GetParam() == Edition::Full) {
        h.window->menus()->action(Cmd::RandomSparkle)->trigger();
        check("while sparkling");
    }
}

TEST_P(MenuEdition, MenusOfTheEdition) {
    AppHarness h(GetParam());
    QStringList titles;
    for (QAction* menu : h.window->menuBar()->actions()) titles << menu->text();
    QStringList expected{"&File", "&Edit", "F&rame", "&Play", "Effe&cts", "&View", "&Help"};
    if (GetParam() == Edition::AnimOnly) expected.removeAll("Effe&cts");
    EXPECT_EQ(titles, expected);
}

// Below the menu bar the window is the classic one, pixel for pixel, in every state; the window
// grows by the menu bar's and the status bar's height and nothing inside moves.
TEST_P(MenuEdition, ClientAreaIsTheClassicWindowPixelForPixel) {
    AppHarness app(GetParam());
    viewtest::ViewHarness classic(GetParam());
    app.window->show();
    classic.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.window.get()));
    const int bar = app.window->menuBar()->height();
    EXPECT_GT(bar, 0);
    EXPECT_EQ(app.window->size(),
              QSize(kClientWidth, kClientHeight + bar + app.window->statusBar()->height()));
    EXPECT_EQ(app.window->client()->geometry(), QRect(0, bar, kClientWidth, kClientHeight));
    for (Ctl step : {Ctl::Command25, Ctl::Command12, Ctl::Command9, Ctl::Command33}) {
        const QImage below = app.window->grab(QRect(0, bar, kClientWidth, kClientHeight)).toImage();
        const QImage alone = classic.window->grab().toImage();
        EXPECT_EQ(below.convertToFormat(QImage::Format_RGB32), alone.convertToFormat(QImage::Format_RGB32))
            << "before " << step;
        app.form.click(step);
        classic.form.click(step);
        app.window->refresh();
        classic.window->refresh();
    }
}

}  // namespace
}  // namespace glint
