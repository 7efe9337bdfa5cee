// Runs every seed of the fuzz corpora through the checks that the fuzz targets apply.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "testing/reader_checks.h"

namespace glint {
namespace {

using Check = const char* (*)(const std::uint8_t*, std::size_t);

int runSeeds(const char* folder, Check check) {
    const QDir dir(QString(GLINT_FUZZ_CORPUS) + "/" + folder);
    int seeds = 0;
    for (const QString& name : dir.entryList(QDir::Files)) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        const char* broken = check(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                   static_cast<std::size_t>(bytes.size()));
        EXPECT_EQ(broken, nullptr) << name.toStdString() << ": " << broken;
        ++seeds;
    }
    return seeds;
}

TEST(ReaderSeeds, LedReader) { EXPECT_GT(runSeeds("led_reader", fuzzcheck::checkLedReader), 0); }

TEST(ReaderSeeds, GlintReader) { EXPECT_GT(runSeeds("glint_reader", fuzzcheck::checkGlintReader), 0); }

TEST(ReaderSeeds, PlaylistReader) {
    EXPECT_GT(runSeeds("playlist_reader", fuzzcheck::checkPlaylistReader), 0);
}

}  // namespace
}  // namespace glint
