// The recovery copy: written while there are unsaved changes, gone after a clean exit or a save,
// and offered at the next start after a run that was killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "animation/file_io.h"
#include "window/tests/window_fixture.h"

namespace glint::test {
namespace {

struct RecoveryTest : ::testing::Test {
    QTemporaryDir dir;
    QString copy = dir.filePath("data/recovery-full.led");  // its folder is made when needed

    std::unique_ptr<Window> start(RecoveryChoice choice = RecoveryChoice::Discard) {
        auto w = std::make_unique<Window>();
        w->dialogs.recoveryChoice = choice;
        w->form.useRecoveryFile(copy);
        w->form.offerRecovery();
        return w;
    }
    [[nodiscard]] bool copyExists() const { return QFile::exists(copy); }
};

TEST_F(RecoveryTest, KeptOnlyWhileThereAreUnsavedChanges) {
    auto w = start();
    EXPECT_TRUE(w->dialogs.recoveryOffers.empty());
    EXPECT_FALSE(w->form.recoveryStale());
    w->drawCell(4, 4);
    EXPECT_TRUE(w->form.recoveryStale());
    w->form.updateRecovery();
    ASSERT_TRUE(copyExists());
    EXPECT_EQ(readLedFile(copy).cells, w->s().doc.frameStore());
    w->form.undo();  // back to the saved state: nothing to keep
    w->form.updateRecovery();
    EXPECT_FALSE(copyExists());

    w->form.redo();
    w->form.updateRecovery();
    EXPECT_TRUE(copyExists());
    w->dialogs.answers.emplace_back(dir.filePath("saved.led").toStdString());
    w->click(Ctl::Command20);
    EXPECT_FALSE(copyExists());  // at once, not only when the view next brings it up to date
}

// A signal ends the program through unload(): the copy is brought up to date and stays. A close
// through the window's question removes it, whatever the answer that let the window close.
TEST_F(RecoveryTest, UnloadKeepsTheWorkACleanCloseRemovesIt) {
    {
        auto w = start();
        w->drawCell(1, 1);
        w->form.unload();
        EXPECT_TRUE(copyExists());
    }
    {
        auto w = start(RecoveryChoice::Restore);
        w->drawCell(2, 2);
        w->dialogs.saveChoices.push_back(SaveChoice::Discard);
        ASSERT_TRUE(w->form.confirmClose());
        w->form.unload();
        EXPECT_FALSE(copyExists());
    }
}

TEST_F(RecoveryTest, OfferedAtStartRestoreOrDiscard) {
    const std::vector<std::uint8_t> work = everyValueFrames(3);
    ASSERT_TRUE(QDir().mkpath(dir.filePath("data")));
    ASSERT_EQ(writeLedFile(copy, work), "");
    {
        auto w = start(RecoveryChoice::Restore);
        EXPECT_EQ(w->dialogs.recoveryOffers.size(), 1U);
        EXPECT_EQ(w->s().doc.frameStore(), work);
        EXPECT_EQ(w->c().caption(Ctl::Label2), "1/3");
        EXPECT_EQ(w->frameButtons(), "23 24 25 26");
        EXPECT_TRUE(w->form.isModified());  // restored work is unsaved work
        EXPECT_FALSE(w->form.canUndo());
        EXPECT_TRUE(copyExists());
    }
    {
        auto w = start(RecoveryChoice::Discard);
        EXPECT_EQ(w->dialogs.recoveryOffers.size(), 1U);
        EXPECT_EQ(w->s().doc.frameStore(), std::vector<std::uint8_t>(kCells, 0));
        EXPECT_FALSE(w->form.isModified());
        EXPECT_FALSE(copyExists());
    }
}

// Nobody but the user can read the unsaved work: a private folder and file, whatever the umask.
TEST_F(RecoveryTest, OnlyTheUserCanReadTheCopy) {
    const mode_t old = ::umask(022);
    auto w = start();
    w->drawCell(3, 3);
    w->form.updateRecovery();
    ::umask(old);
    struct stat folder {};
    struct stat file {};
    ASSERT_EQ(::stat(QFile::encodeName(dir.filePath("data")).constData(), &folder), 0);
    ASSERT_EQ(::stat(QFile::encodeName(copy).constData(), &file), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    // A copy left by an earlier version with a wider mode is narrowed when it is next written.
    ::chmod(QFile::encodeName(copy).constData(), 0644);
    w->drawCell(4, 4);
    w->form.updateRecovery();
    ASSERT_EQ(::stat(QFile::encodeName(copy).constData(), &file), 0);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
}

// Work on a file that was loaded, restored after a kill, is saved back to that file.
TEST_F(RecoveryTest, RestoredWorkKeepsItsFileName) {
    const QString own = dir.filePath("wink.led");
    ASSERT_EQ(writeLedFile(own, everyValueFrames(1)), "");
    {
        auto w = start();
        ASSERT_TRUE(w->form.openPath(own.toStdString()));
        w->drawCell(5, 5);
        w->form.updateRecovery();
    }  // ends without unload: as a kill would
    auto w = start(RecoveryChoice::Restore);
    ASSERT_EQ(w->dialogs.recoveryOffers.size(), 1U);
    EXPECT_EQ(w->s().filePath, own.toStdString());
    EXPECT_EQ(w->s().windowCaption, "GLINTBOARD - " + own.toStdString());
    EXPECT_TRUE(w->form.isModified());
    w->form.save();  // Ctrl+S: back to its own file, without asking where
    EXPECT_TRUE(w->dialogs.saved.empty());
    EXPECT_EQ(readLedFile(own).cells, w->s().doc.frameStore());
}

// A copy that cannot be read is not offered: the user is told, and the copy is kept aside.
TEST_F(RecoveryTest, AnUnreadableCopyIsNotOfferedButKept) {
    ASSERT_TRUE(QDir().mkpath(dir.filePath("data")));
    QFile bad(copy);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("hello\r\nworld\r\n");
    bad.close();
    auto w = start(RecoveryChoice::Restore);
    EXPECT_TRUE(w->dialogs.recoveryOffers.empty());
    ASSERT_EQ(w->dialogs.messages.size(), 1U);
    EXPECT_NE(w->dialogs.messages[0].text.find("cannot be restored: it is not an animation file"),
              std::string::npos)
        << w->dialogs.messages[0].text;
    EXPECT_NE(w->dialogs.messages[0].text.find("recovery-full.led.unreadable"), std::string::npos);
    EXPECT_FALSE(copyExists());
    EXPECT_TRUE(QFile::exists(copy + ".unreadable"));
    EXPECT_FALSE(w->form.isModified());
}

// A run with unsaved changes is killed outright; the next start offers its work.
TEST_F(RecoveryTest, SurvivesSigkill) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto w = start();
        w->drawCell(7, 7);
        w->drawCell(8, 8);
        w->form.updateRecovery();  // what the window does a few seconds after the last edit
        w->drawCell(9, 9);         // newer than the copy: lost with the kill
        [[maybe_unused]] auto n = ::write(ready[1], "x", 1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto w = start(RecoveryChoice::Restore);
    ASSERT_EQ(w->dialogs.recoveryOffers.size(), 1U);
    const std::vector<std::uint8_t>& store = w->s().doc.frameStore();
    EXPECT_EQ(store[cellIndex(7, 7)], 1);
    EXPECT_EQ(store[cellIndex(8, 8)], 1);
    EXPECT_EQ(store[cellIndex(9, 9)], 0);
    EXPECT_TRUE(w->form.isModified());
    EXPECT_TRUE(gridCells(w->s())[cellIndex(7, 7)]);

    // This run ends cleanly: no copy is left for the next one.
    ASSERT_TRUE(w->form.confirmClose());
    w->form.unload();
    EXPECT_FALSE(copyExists());
    auto next = start();
    EXPECT_TRUE(next->dialogs.recoveryOffers.empty());
}

}  // namespace
}  // namespace glint::test
