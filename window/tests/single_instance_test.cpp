/*
 * These tests check the lock that keeps a second copy of the program from running. acquire() fails
 * while another holder lives and succeeds once that holder is destroyed. It also succeeds if the
 * earlier holder's process has died and left its lock file behind. Each edition gets a different
 * default lock path, and that path always lies in a folder private to the user, whatever
 * XDG_RUNTIME_DIR points at.
 */
#include "window/single_instance.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace glint {
namespace {

TEST(SingleInstance, SecondCopyIsRefusedUntilTheFirstEnds) {
    QTemporaryDir dir;
    const QString path = dir.filePath("glintboard.lock");
    auto first = std::make_unique<SingleInstance>(path);
    ASSERT_TRUE(first->acquire());
    SingleInstance second(path);
    EXPECT_FALSE(second.acquire());
    // Destroying the first holder releases the lock, so a new holder on the same path succeeds.
    first.reset();
    SingleInstance third(path);
    EXPECT_TRUE(third.acquire());
}

TEST(SingleInstance, LockOfACrashedCopyIsTakenOver) {
    QTemporaryDir dir;
    const QString path = dir.filePath("glintboard.lock");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The first copy takes the lock and dies without releasing it.
        SingleInstance crashed(path);
        ::_exit(crashed.acquire() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    // The stale file is really present, so the acquire below shows that a leftover file alone does
    // not block.
    ASSERT_TRUE(QFile::exists(path));
    SingleInstance next(path);
    EXPECT_TRUE(next.acquire());
}

TEST(SingleInstance, EachEditionHasItsOwnLock) {
    EXPECT_NE(SingleInstance::defaultLockPath(Edition::Full),
              SingleInstance::defaultLockPath(Edition::AnimOnly));
}

// A runtime folder that is missing, open to all, or another user's: the lock goes to a folder of
// this user's own, closed to others, and never directly into /tmp.
TEST(SingleInstance, TheLockIsInAPrivateFolderWhateverTheRuntimeFolder) {
    QTemporaryDir home;
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
    // Cache home is pointed into the temporary folder, so any fallback folder is made there and
    // not in the real home.
    qputenv("XDG_CACHE_HOME", home.filePath("cache").toLocal8Bit());
    const QString open = home.filePath("open");
    QDir().mkpath(open);
    // Qt encodes permissions as hex digits; 0x7777 sets every read, write and execute flag, so
    // anyone can use this folder.
    QFile::setPermissions(open, QFileDevice::Permissions(0x7777));
    const QString others = home.filePath("others");
    QDir().mkpath(others);
    QFile::setPermissions(others, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Changing the owner needs privileges, so canGiveAway records whether the "another user's
    // folder" case can run; without it, that case is skipped.
    const bool canGiveAway = ::chown(others.toLocal8Bit().constData(), 65534, 65534) == 0;
    // An empty string stands for the case where XDG_RUNTIME_DIR is unset.
    for (const QString& runtime : {home.filePath("missing"), open, others, QString()}) {
        if (runtime == others && !canGiveAway) continue;
        if (runtime.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        const QString path = SingleInstance::defaultLockPath(Edition::Full);
        ASSERT_FALSE(path.isEmpty()) << runtime.toStdString();
        const QString folder = QFileInfo(path).path();
        EXPECT_TRUE(SingleInstance::isPrivateFolder(folder))
            << runtime.toStdString() << " -> " << path.toStdString();
        EXPECT_NE(folder, QDir::tempPath()) << runtime.toStdString();
        EXPECT_NE(folder, open);
        EXPECT_NE(folder, others);
    }
    // The saved variables are put back, so later tests see the environment they started with.
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
    qputenv("XDG_CACHE_HOME", oldCache);
}

}  // namespace
}  // namespace glint
