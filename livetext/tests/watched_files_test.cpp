#include "livetext/watched_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "livetext/tests/livetext_fixture.h"

namespace glint {
namespace {

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

struct ReadCase {
    const char* name;
    QByteArray bytes;
    QString line;
};

class FirstLine : public ::testing::TestWithParam<ReadCase> {};

TEST_P(FirstLine, OfATextFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("f.txt");
    write(path, GetParam().bytes);
    const FileLine read = readFirstLine(path);
    EXPECT_EQ(read.text, GetParam().line);
    EXPECT_TRUE(read.problem.isEmpty()) << read.problem.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, FirstLine,
    ::testing::Values(ReadCase{"FirstOfTwoLines", "21.5\nold", "21.5"},
                      ReadCase{"WindowsLineEnd", "build ok\r\nmore", "build ok"},
                      ReadCase{"NoLineEnd", "ready", "ready"}, ReadCase{"Empty", "", ""},
                      ReadCase{"Utf8",
                               "Gr\xc3\xbc\xc3\x9f"
                               "e\n",
                               QString::fromUtf8("Gr\u00fc\u00dfe")},
                      ReadCase{"ControlCharactersAsSpaces",
                               "a\tb\x01"
                               "c",
                               "a b c"},
                      ReadCase{"LongLineCutAtTheLimit", QByteArray(5000, 'a'), QString(kMostFileBytes, u'a')},
                      // A character cut in two by the limit is left out, not shown half.
                      ReadCase{"CharacterCutByTheLimit", QByteArray(kMostFileBytes - 1, 'a') + "\xc3\xa9",
                               QString(kMostFileBytes - 1, u'a')}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(FirstLine, OnlyRegularFilesAreRead) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A pipe without a writer would block a plain open; it is refused at once.
    for (const QString& path : {fifo, dir.path(), QStringLiteral("/dev/zero")}) {
        const FileLine read = readFirstLine(path);
        EXPECT_TRUE(read.text.isEmpty());
        EXPECT_TRUE(read.problem.contains("not a regular file")) << path.toStdString();
    }
    EXPECT_TRUE(readFirstLine(dir.filePath("none")).problem.contains("no such file"));
}

// Runs the event loop until `done` or a generous deadline; true when done.
bool waitFor(const std::function<bool()>& done) {
    QDeadlineTimer deadline(10'000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

// The file's modification time to the nanosecond.
timespec modifiedAt(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    return info.st_mtim;
}

// Gives the file back its modification time, so that only the watcher can tell of the change.
void keepTime(const QString& path, const timespec& modified) {
    const timespec times[2] = {{0, UTIME_OMIT}, modified};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

class Watched : public ::testing::Test {
protected:
    // The application comes first: a watcher made before it never hears of a change.
    QGuiApplication& app = livetexttest::application();
    QTemporaryDir dir;
    QString path = dir.filePath("status");
    WatchedFiles files;
};

TEST_F(Watched, ReadsOnceUntilTheFileChanges) {
    write(path, "one\n");
    for (int i = 0; i < 100; ++i) EXPECT_EQ(files.firstLine(path).text, "one");
    EXPECT_EQ(files.reads(), 1);
    // A new size or time shows at the next call, without waiting for the watcher.
    write(path, "three\n");
    EXPECT_EQ(files.firstLine(path).text, "three");
}

TEST_F(Watched, TheWatcherTellsOfAChangeTheTimeHides) {
    write(path, "red\n");
    const timespec modified = modifiedAt(path);
    EXPECT_EQ(files.firstLine(path).text, "red");
    write(path, "grn\n");
    keepTime(path, modified);
    // Same size, inode and time: until the watcher's news is handled the old line stands.
    ASSERT_EQ(files.firstLine(path).text, "red");
    EXPECT_TRUE(waitFor([&] { return files.firstLine(path).text == "grn"; }));
}

TEST_F(Watched, AFileReplacedUnderItsNameIsStillWatched) {
    write(path, "v1\n");
    const timespec modified = modifiedAt(path);
    EXPECT_EQ(files.firstLine(path).text, "v1");
    // As editors save: a new file renamed over the old one.
    const QString next = dir.filePath("status.new");
    write(next, "v2\n");
    keepTime(next, modified);
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(next, path));
    EXPECT_TRUE(waitFor([&] { return files.firstLine(path).text == "v2"; }));
    write(path, "v3\n");
    keepTime(path, modified);
    EXPECT_TRUE(waitFor([&] { return files.firstLine(path).text == "v3"; }));
}

TEST_F(Watched, AMissingFileShowsNothingUntilItAppears) {
    const FileLine missing = files.firstLine(path);
    EXPECT_TRUE(missing.text.isEmpty());
    EXPECT_TRUE(missing.problem.contains("no such file"));
    write(path, "here\n");
    EXPECT_TRUE(waitFor([&] { return files.firstLine(path).text == "here"; }));
    EXPECT_TRUE(files.firstLine(path).problem.isEmpty());
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(files.firstLine(path).problem.contains("no such file"));
}

}  // namespace
}  // namespace glint
