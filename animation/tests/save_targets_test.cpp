// Save writes only regular files: what a symlink points at is checked, a file in a folder that is
// not writable is refused rather than overwritten in place, and a full disk is named as such.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "animation/animation.h"
#include "animation/tests/harness.h"

namespace glint {
namespace {

using test::Harness;

// Saves the harness's animation to `target`; the message shown, or "" when it was saved.
std::string save(Harness& h, const std::string& target) {
    h.dialogs.messages.clear();
    h.answer(target);
    saveFile(h.ctx);
    return h.dialogs.messages.empty() ? std::string() : h.dialogs.messages[0].text;
}

// Runs `body` in a child process (for steps that change the process: ids, mounts); its exit
// code, 77 when what it needs could not be set up here, -1 when it did not exit.
template <class Body>
int inChild(Body body) {
    const pid_t pid = ::fork();
    if (pid == 0) std::_Exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SaveTargets, ANodeThatIsNotARegularFileIsLeftUntouched) {
    QTemporaryDir dir;
    const std::string fifo = dir.filePath("pipe").toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string device = dir.filePath("null").toStdString();
    const bool haveDevice = ::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    QDir(dir.path()).mkdir("folder");
    struct Case {
        const char* link;
        std::string target;
        mode_t type;
        const char* reason;
    };
    for (const Case& c :
         {Case{"to-fifo.led", fifo, S_IFIFO, "it is a FIFO, not a regular file"},
          Case{"to-device.led", device, S_IFCHR, "it is a device, not a regular file"},
          Case{"to-folder.led", dir.filePath("folder").toStdString(), S_IFDIR, "it is a folder"}}) {
        if (c.type == S_IFCHR && !haveDevice) continue;
        const std::string link = dir.filePath(c.link).toStdString();
        ASSERT_EQ(::symlink(c.target.c_str(), link.c_str()), 0);
        Harness h;
        h.makeAnimation(2);
        EXPECT_EQ(save(h, link), "The file \"" + link + "\" was not saved: " + c.reason + ".");
        struct stat st {};
        ASSERT_EQ(::lstat(c.target.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & S_IFMT, c.type) << c.link;
        ASSERT_EQ(::lstat(link.c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << c.link;
        EXPECT_EQ(h.s.windowCaption, "GLINTBOARD v1.1");
    }
    // Nothing was added beside them (no temporary file left behind).
    EXPECT_EQ(QDir(dir.path())
                  .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)
                  .size(),
              haveDevice ? 6 : 4);
}

// The folder does not let the user create files, but the file itself is writable. Written in
// place, a full disk or a crash halfway would leave it torn: it is refused, whole, with the way
// out named.
TEST(SaveTargets, AWritableFileInAClosedFolderIsRefusedAndKeptWhole) {
    QTemporaryDir dir;
    ::chmod(dir.path().toLocal8Bit().constData(), 0755);  // the saving user passes through it
    const QString folder = dir.filePath("closed");
    QDir().mkdir(folder);
    const std::string file = (folder + "/anim.led").toStdString();
    test::writeBytes(QString::fromStdString(file), "old contents");
    const unsigned user = ::geteuid() == 0 ? 65534 : ::geteuid();
    ASSERT_EQ(::chown(folder.toLocal8Bit().constData(), user, user), 0);
    ASSERT_EQ(::chown(file.c_str(), user, user), 0);
    ::chmod(file.c_str(), 0644);
    ::chmod(folder.toLocal8Bit().constData(), 0555);
    const int rc = inChild([&] {
        // As root the folder's mode would not matter: the save runs as its owner.
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0))
            return 77;
        Harness h;
        h.makeAnimation(1);
        const std::string message = save(h, file);
        const bool says = message.rfind("The file \"" + file +
                                            "\" was not saved: no temporary file can be made in its folder (",
                                        0) == 0 &&
                          message.find("save it in another folder with Save As.") != std::string::npos;
        if (!says) std::fprintf(stderr, "message: %s\n", message.c_str());
        return says ? 0 : 1;
    });
    if (rc == 77) GTEST_SKIP() << "cannot become the folder's owner";
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(test::readBytes(QString::fromStdString(file)), "old contents");
    ::chmod(folder.toLocal8Bit().constData(), 0755);
}

TEST(SaveTargets, AFullDiskIsNamed) {
    QTemporaryDir dir;
    const std::string mountPoint = dir.filePath("small").toStdString();
    ::mkdir(mountPoint.c_str(), 0700);
    const int rc = inChild([&] {
        // A 16 KiB file system of the child's own, unseen by the rest of the machine.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=16k") != 0)
            return 77;
        Harness h;
        h.makeAnimation(50);  // about 64 KB as a file
        const std::string target = mountPoint + "/big.led";
        const std::string message = save(h, target);
        return message == "The file \"" + target +
                              "\" was not saved: it cannot be written (No space left on device)."
                   ? 0
                   : 1;
    });
    if (rc == 77) GTEST_SKIP() << "no small file system can be mounted here";
    EXPECT_EQ(rc, 0);
}

}  // namespace
}  // namespace glint
