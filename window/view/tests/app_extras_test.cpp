// What the program window adds around the classic one: files from outside (command line, drop,
// recent files), Save, the grid's keyboard cursor, the virtual matrix window, help and the
// playlist editor.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMimeData>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "animation/led_format.h"
#include "window/view/appwindow.h"
#include "window/view/gridwidget.h"
#include "window/view/guide.h"
#include "window/view/playlisteditor.h"
#include "window/view/recentfiles.h"
#include "window/view/tests/view_harness.h"

namespace glint {
namespace {

std::string ledText(const std::vector<std::uint8_t>& cells) {
    std::string out;
    appendLedLines(out, cells.data(), cells.size());
    return out;
}

void writeFile(const QString& path, const std::string& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class AppExtras : public ::testing::Test {
protected:
    void SetUp() override {
        viewtest::application();
        RecentFiles::clear();
        form.load();
        window = std::make_unique<AppWindow>(form);
        window->show();
        // A two-frame animation with the top-left LED lit in frame 1, and a playlist of it.
        std::vector<std::uint8_t> cells(512, 0);
        cells[0] = 1;
        writeFile(dir.filePath("wink.led"), ledText(cells));
        writeFile(dir.filePath("show.pat"), "wink\r\n");
    }
    QString path(const char* name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    fakes::MemoryPort port;
    PortLink link{port, Edition::Full};
    fakes::ScriptedDialogs dialogs;
    fakes::SettableClock clock;
    fakes::ScriptedRandom random{0.5};
    Form1 form{Edition::Full, link, nullptr, dialogs, clock, random};
    std::unique_ptr<AppWindow> window;
};

// `glintboard FILE.led` and `glintboard FILE.pat`: the program hands its argument to openPath. A
// relative path is taken from the working folder, and the caption names the full path.
TEST_F(AppExtras, OpeningFromTheCommandLine) {
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    EXPECT_TRUE(window->openPath("wink.led"));
    QDir::setCurrent(before);
    EXPECT_EQ(form.state().doc.frameCount(), 2);
    EXPECT_TRUE(form.grid()[0]);
    EXPECT_EQ(window->windowTitle(), "GLINTBOARD - " + path("wink.led"));

    EXPECT_TRUE(window->openPath(path("show.pat")));
    EXPECT_EQ(form.state().run.animationOn, 1);
    EXPECT_EQ(form.state().run.slideshowOn, 1);
    // While it plays, Load and the Slideshow are hidden: nothing else opens.
    EXPECT_FALSE(window->openPath(path("wink.led")));
    EXPECT_EQ(form.state().run.animationOn, 1);
}

// A dropped .led or .pat opens as from the command line; other files, and any file while the
// buttons that open files are hidden, are refused at the door.
TEST_F(AppExtras, DroppingFiles) {
    writeFile(path("notes.txt"), "x");
    const auto drop = [this](const QString& file) {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &dropped);
        return true;
    };
    EXPECT_FALSE(drop(path("notes.txt")));
    EXPECT_TRUE(drop(path("wink.led")));
    EXPECT_EQ(form.state().filePath, path("wink.led").toStdString());
    EXPECT_TRUE(drop(path("show.pat")));
    EXPECT_EQ(form.state().run.animationOn, 1);
    EXPECT_FALSE(drop(path("wink.led")));
}

// Open Recent: the files opened and saved, newest first, ten at most, each opening again.
TEST_F(AppExtras, RecentFiles) {
    window->openPath(path("wink.led"));
    window->openPath(path("show.pat"));
    window->menus()->action(Cmd::StartStop)->trigger();  // Stop
    EXPECT_EQ(RecentFiles::files(), QStringList({path("show.pat"), path("wink.led")}));
    for (int i = 0; i < 12; ++i) RecentFiles::add(path("x") + QString::number(i) + ".led");
    EXPECT_EQ(RecentFiles::files().size(), RecentFiles::kMax);
    EXPECT_EQ(RecentFiles::files().constFirst(), path("x11.led"));

    RecentFiles::clear();
    RecentFiles::add(path("wink.led"));
    QMenu* recent = window->menus()->recentMenu();
    emit recent->aboutToShow();
    ASSERT_GE(recent->actions().size(), 1);
    window->menus()->action(Cmd::New)->trigger();  // New
    EXPECT_EQ(form.state().doc.frameCount(), 1);
    recent->actions().constFirst()->trigger();
    EXPECT_EQ(form.state().doc.frameCount(), 2);
}

// File ▸ Save (Ctrl+S) writes to the animation's own file without a dialog; the classic Save
// button always asks.
TEST_F(AppExtras, SaveWritesToTheOwnFileTheButtonAsks) {
    window->openPath(path("wink.led"));
    window->menus()->action(Cmd::Invert)->trigger();  // Invert
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(dialogs.saved.empty());
    EXPECT_EQ(readFile(path("wink.led")).left(10), QByteArray(" 0 \r\n 1 \r\n"));

    QTest::mouseClick(window->findChild<QWidget*>("Command20"), Qt::LeftButton);
    EXPECT_EQ(dialogs.saved.size(), 1u);
}

// The grid from the keyboard: Tab reaches it, the cursor shows, arrows move it, Space and Enter
// toggle its cell through the same model calls as the mouse; Space elsewhere is Start/Stop.
TEST_F(AppExtras, GridKeyboardCursor) {
    auto* grid = window->findChild<CaptureWidget*>("Image3");
    ASSERT_NE(grid, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_FALSE(grid->cursorShown());
    grid->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(grid->cursorShown());
    const std::pair<Qt::Key, int> moves[] = {
        {Qt::Key_Left, 0}, {Qt::Key_Up, 0}, {Qt::Key_Right, 1}, {Qt::Key_Down, 17}, {Qt::Key_Down, 33},
    };
    for (const auto& [key, cell] : moves) {
        QTest::keyClick(grid, key);
        EXPECT_EQ(grid->cursorCell(), cell);
    }
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_TRUE(form.grid()[33]);
    EXPECT_EQ(form.state().doc.frameStore()[33], 1);
    EXPECT_EQ(form.state().run.animationOn, 0);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_FALSE(form.grid()[33]);
    for (int i = 0; i < 20; ++i) QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->cursorCell(), 47);  // stops at the edge

    window->client()->setFocus();
    EXPECT_FALSE(grid->cursorShown());
    QTest::keyClick(window.get(), Qt::Key_Space);
    EXPECT_EQ(form.state().run.animationOn, 1);
}

class FixedBoard : public BoardView {
public:
    BoardSnapshot snapshot() override { return {}; }
};

// View ▸ Virtual matrix: closed and shown again, beside the main window, back where it was left.
TEST_F(AppExtras, VirtualMatrixComesBackFromTheViewMenu) {
    QAction* item = window->menus()->action(Cmd::VirtualMatrix);
    EXPECT_FALSE(item->isEnabled());  // no virtual board
    FixedBoard board;
    window->setBoard(&board);
    VirtualMatrixWindow* matrix = window->matrixWindow();
    ASSERT_NE(matrix, nullptr);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(matrix->isVisible());
    EXPECT_TRUE(item->isChecked());
    matrix->move(40, 50);
    matrix->resize(300, 330);  // it scales
    matrix->close();
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    EXPECT_TRUE(matrix->isVisible());
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(matrix->pos(), QPoint(40, 50));
    EXPECT_EQ(matrix->size(), QSize(300, 330));
}

TEST(VirtualMatrixPlace, BesideTheMainWindowAndOnTheScreen) {
    const QRect screen(0, 0, 1024, 768);
    const QSize size(400, 440);
    const struct {
        QRect main;
        QPoint expected;
    } cases[] = {
        {QRect(10, 20, 565, 350), QPoint(591, 20)},    // room on the right
        {QRect(500, 20, 565, 350), QPoint(84, 20)},    // none: on the left
        {QRect(100, 20, 900, 350), QPoint(0, 20)},     // none on either side: kept on the screen
        {QRect(10, 600, 565, 350), QPoint(591, 328)},  // low down: lifted onto the screen
    };
    for (const auto& c : cases)
        EXPECT_EQ(VirtualMatrixWindow::besidePosition(c.main, size, screen), c.expected) << c.main.x();
}

// Help: the guide shows the README's section; the sheet lists every item that has keys.
TEST_F(AppExtras, HelpShowsTheGuideAndTheShortcuts) {
    EXPECT_EQ(guideSection("# x\n\n## Using glintboard\n\nfirst\n\n### sub\n\n## Next\nno"),
              "## Using glintboard\n\nfirst\n\n### sub\n\n");
    EXPECT_EQ(guideSection("# x\n"), "");
    EXPECT_TRUE(userGuideMarkdown().startsWith("## Using glintboard"));

    window->menus()->action(Cmd::UserGuide)->trigger();
    auto* text = window->findChild<QTextBrowser*>("GuideText");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->toPlainText().contains("Using glintboard"));

    window->menus()->action(Cmd::Shortcuts)->trigger();
    auto* table = window->findChild<QTableWidget*>("ShortcutTable");
    ASSERT_NE(table, nullptr);
    QStringList listed;
    for (int row = 0; row < table->rowCount(); ++row) listed << table->item(row, 0)->text();
    for (QAction* action : window->menus()->allActions()) {
        if (action->shortcuts().isEmpty()) continue;
        EXPECT_TRUE(listed.contains(action->text().remove('&'))) << action->text().toStdString();
    }

    window->menus()->action(Cmd::About)->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, kAboutText);
}

// The playlist editor: files added, put in order and removed, saved as a playlist the slideshow
// plays; a file that cannot stand in a playlist is reported and nothing is written.
TEST_F(AppExtras, PlaylistEditor) {
    PlaylistEditor editor;
    QString reported;
    editor.report = [&](const QString& text) { reported = text; };
    editor.addFiles({path("a.led"), path("wink.led"), path("b.led")});
    editor.select(1);
    editor.moveSelected(-1);
    editor.moveSelected(-1);  // already first
    editor.select(2);
    editor.removeSelected();
    EXPECT_EQ(editor.files(), QStringList({path("wink.led"), path("a.led")}));
    ASSERT_TRUE(editor.saveTo(path("mine.pat")));
    EXPECT_EQ(readFile(path("mine.pat")), QByteArray("wink\r\na\r\n"));
    EXPECT_TRUE(window->openPath(path("mine.pat")));
    EXPECT_EQ(form.state().run.animationOn, 1);

    editor.addFiles({path("picture.png")});
    EXPECT_FALSE(editor.saveTo(path("bad.pat")));
    EXPECT_TRUE(reported.contains("picture.png")) << reported.toStdString();
    EXPECT_FALSE(QFile::exists(path("bad.pat")));
}

}  // namespace
}  // namespace glint

namespace glint {
namespace {

// Edit ▸ Undo and Redo (Ctrl+Z, Ctrl+Shift+Z) step through the history; the caption's mark
// follows it, and neither is offered while something plays.
TEST_F(AppExtras, UndoRedoByMenuAndKeys) {
    QAction* undo = window->menus()->action(Cmd::Undo);
    QAction* redo = window->menus()->action(Cmd::Redo);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->text(), "&Undo");
    window->menus()->action(Cmd::Invert)->trigger();
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text(), "&Undo Invert");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(form.grid()[0]);
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_EQ(undo->text(), "&Undo");
    EXPECT_EQ(redo->text(), "&Redo Invert");
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(form.grid()[0]);
    EXPECT_TRUE(window->isWindowModified());
    window->menus()->action(Cmd::StartStop)->trigger();  // Start
    EXPECT_FALSE(undo->isEnabled());
}

// A file from outside replaces the animation as Load does: unsaved changes are asked about, and
// Cancel keeps them.
TEST_F(AppExtras, OpeningFromOutsideAsksAboutUnsavedChanges) {
    window->menus()->action(Cmd::Invert)->trigger();  // Invert
    dialogs.saveChoices = {SaveChoice::Cancel};
    window->openPath(path("wink.led"));
    EXPECT_EQ(dialogs.saveQuestions, std::vector<std::string>{"Load file"});
    EXPECT_EQ(form.state().doc.frameCount(), 1);
    EXPECT_TRUE(form.isModified());
    window->openPath(path("wink.led"));  // Discard
    EXPECT_EQ(form.state().doc.frameCount(), 2);
}

}  // namespace
}  // namespace glint
