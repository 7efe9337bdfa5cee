// Frames written as pictures and read back are the same frames.
#include <gtest/gtest.h>

#include <QImageReader>
#include <QImageWriter>

#include "animation/file_io.h"
#include "imaging/frame_list.h"
#include "imaging/image_export.h"
#include "imaging/image_import.h"
#include "imaging_fixture.h"

namespace glint {
namespace {

using imagingtest::sampleFrames;

// One export variant: a label for failure messages, the export format, the file name inside the
// temporary directory, and the dot shape and size handed to the export style.
struct Style {
    const char* name;
    ExportFormat format;
    const char* file;
    DotShape shape;
    int dotSize;
};

// Each style starts from the same .led file, exports it, imports the picture with default options
// and writes the frames back to .led; equal bytes mean every cell of every frame survived, the
// blank and full frames and the lit corners included, even at square pixels of size 1.
TEST(RoundTrip, LedThroughGifAndSpriteSheetBackToLed) {
    const Style styles[] = {
        {"GIF, round dots", ExportFormat::Gif, "a.gif", DotShape::Round, 16},
        {"GIF, square pixels of 1", ExportFormat::Gif, "b.gif", DotShape::Square, 1},
        {"GIF, small round dots", ExportFormat::Gif, "c.gif", DotShape::Round, 3},
        {"sheet, round dots", ExportFormat::PngSheet, "a.png", DotShape::Round, 16},
        {"sheet, square pixels of 2", ExportFormat::PngSheet, "b.png", DotShape::Square, 2},
    };
    QTemporaryDir dir;
    const QString led = dir.filePath("in.led");
    ASSERT_EQ(writeLedFile(led, storeOfFrames(sampleFrames())), "");
    for (const Style& s : styles) {
        const LedFile in = readLedFile(led);
        ASSERT_EQ(in.problem, "");
        ExportOptions options;
        options.format = s.format;
        options.style.shape = s.shape;
        options.style.dotSize = s.dotSize;
        const QString picture = dir.filePath(s.file);
        ASSERT_EQ(exportFrames(picture, framesOfStore(in.cells), options), "") << s.name;

        const ImportedFrames back = importImageFile(picture, {});
        ASSERT_EQ(back.problem, "") << s.name;
        const QString out = dir.filePath(QString(s.file) + ".led");
        ASSERT_EQ(writeLedFile(out, storeOfFrames(back.frames)), "");
        EXPECT_EQ(imagingtest::fileBytes(out), imagingtest::fileBytes(led)) << s.name;
    }
}

TEST(RoundTrip, OneFramePictureInEachFormatGivesThatFrame) {
    QTemporaryDir dir;
    const std::vector<FrameBytes> frames = sampleFrames();
    ExportOptions options;
    options.format = ExportFormat::PngFrame;
    options.frameIndex = 3;
    ASSERT_EQ(exportFrames(dir.filePath("f.png"), frames, options), "");
    // The same rendering the PNG export makes, converted to 32-bit RGB with no alpha channel, is
    // written as BMP and JPEG so the import is checked on the lossy format too.
    const QImage picture = renderFrame(frames[3], LedStyle{}).convertToFormat(QImage::Format_RGB32);
    for (const char* format : {"bmp", "jpeg"})
        ASSERT_TRUE(QImageWriter(dir.filePath(QString("f.") + format), format).write(picture));

    for (const char* file : {"f.png", "f.bmp", "f.jpeg"}) {
        const ImportedFrames back = importImageFile(dir.filePath(file), {});
        ASSERT_EQ(back.problem, "") << file;
        ASSERT_EQ(back.frames.size(), 1u) << file;
        EXPECT_EQ(back.frames[0], frames[3]) << file;
    }
}

TEST(RoundTrip, GifShowsEachFrameForTheInterval) {
    QTemporaryDir dir;
    ExportOptions options;
    // The reader is expected to report 300 ms, so the extra millisecond is lost to the
    // hundredth-of-a-second unit.
    options.intervalMs = 301;  // GIF counts hundredths: 30
    ASSERT_EQ(exportFrames(dir.filePath("t.gif"), sampleFrames(3), options), "");
    QImageReader reader(dir.filePath("t.gif"));
    int frames = 0;
    QImage image;
    while (reader.canRead() && reader.read(&image)) {
        ++frames;
        EXPECT_EQ(reader.nextImageDelay(), 300);
        // With the default LedStyle each GIF frame is expected at 256 x 256 pixels.
        EXPECT_EQ(image.size(), QSize(256, 256));
    }
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(reader.loopCount(), -1);  // for ever
}

}  // namespace
}  // namespace glint
