// A GIF keeps each frame's own duration both ways, with loop sections played out; delays too
// short for GIF players are raised to the shortest one they honour, and the user is told.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "animation/file_io.h"
#include "animation/glint_format.h"
#include "imaging/convert_command.h"
#include "imaging/frame_list.h"
#include "imaging/gif_writer.h"
#include "imaging/image_export.h"
#include "imaging/image_import.h"
#include "imaging/played_frames.h"
#include "imaging_fixture.h"

namespace glint {
namespace {

using imagingtest::fileBytes;
using imagingtest::sampleFrames;

class GifTiming : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir.filePath(name); }
    // Writes `frames` as a GIF with these delays and reads it back.
    ImportedFrames throughGif(const std::vector<FrameBytes>& frames, const std::vector<int>& delaysMs) {
        ExportOptions options;
        options.delaysMs = delaysMs;
        EXPECT_EQ(exportFrames(path("t.gif"), frames, options), "");
        return importImageFile(path("t.gif"), {});
    }
    QTemporaryDir dir;
};

TEST_F(GifTiming, EachFramesDelayIsWrittenAndReadBack) {
    const std::vector<FrameBytes> frames = sampleFrames(4);
    const ImportedFrames back = throughGif(frames, {20, 500, 40, 655350});
    ASSERT_EQ(back.problem, "");
    EXPECT_EQ(back.frames, frames);
    EXPECT_EQ(back.delaysMs, (std::vector<int>{20, 500, 40, 655350}));
    EXPECT_EQ(back.notice, "");
    // GIF counts hundredths of a second.
    EXPECT_EQ(throughGif(frames, {24, 25, 1234, 301}).delaysMs, (std::vector<int>{20, 30, 1230, 300}));
}

TEST_F(GifTiming, DelaysUnderTwentyMillisecondsAreRaisedBothWays) {
    EXPECT_EQ(gifDelayHundredths(0), 2);
    EXPECT_EQ(gifDelayHundredths(10), 2);
    EXPECT_EQ(gifDelayNote({10, 301, 19}),
              "2 frames shorter than 20 ms are shown for 20 ms: GIF players show shorter delays at 100 ms");
    EXPECT_EQ(gifDelayNote({20, 301}), "");

    // A GIF written elsewhere with delays of 0 and 10 ms: the graphic control blocks patched.
    ASSERT_EQ(throughGif(sampleFrames(3), {100, 100, 100}).problem, "");
    QByteArray gif = fileBytes(path("t.gif"));
    int patched = 0;
    for (qsizetype at = gif.indexOf("\x21\xF9\x04"); at >= 0; at = gif.indexOf("\x21\xF9\x04", at + 1)) {
        gif[at + 4] = static_cast<char>(patched == 1 ? 1 : 0);  // hundredths: 0, 1, 0
        gif[at + 5] = 0;
        ++patched;
    }
    ASSERT_EQ(patched, 3);
    imagingtest::writeBytes(path("fast.gif"), gif);
    const ImportedFrames fast = importImageFile(path("fast.gif"), {});
    ASSERT_EQ(fast.problem, "");
    EXPECT_EQ(fast.delaysMs, (std::vector<int>{20, 20, 20}));
    EXPECT_EQ(
        fast.notice,
        "3 frames of the GIF had a delay under 20 ms and were given 20 ms (GIF players show such frames at "
        "100 ms)");
}

TEST_F(GifTiming, PlayedFramesRepeatSectionsWithEachFramesDelay) {
    const std::vector<FrameBytes> frames = sampleFrames(3);
    const Timing timing{{0, 250, 0}, {{2, 3, 2, "twice"}}};
    const PlayedFrames played = playedFrames(storeOfFrames(frames), timing, 301);
    ASSERT_EQ(played.problem, "");
    EXPECT_EQ(played.frames,
              (std::vector<FrameBytes>{frames[0], frames[1], frames[2], frames[1], frames[2]}));
    EXPECT_EQ(played.delaysMs, (std::vector<int>{301, 250, 301, 250, 301}));
    EXPECT_EQ(playedFrames(storeOfFrames(frames), {{}, {{1, 3, kMaxRepeats, ""}}}, 301, 1000).problem,
              "its loop sections played out would make more than 1000 frames");
}

std::string convertQuietly(const QStringList& arguments, int* status) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    *status = runConvert(QStringList{"glintboard-convert"} << arguments, out, err);
    std::string text;
    for (std::FILE* f : {out, err}) {
        std::rewind(f);
        for (int ch; (ch = std::fgetc(f)) != EOF;) text += static_cast<char>(ch);
        std::fclose(f);
    }
    return text;
}

// glintboard-convert between .glint, .led and GIF.
TEST_F(GifTiming, ConvertKeepsTimingWhereTheFormatCan) {
    const std::vector<FrameBytes> frames = sampleFrames(3);
    const Timing timing{{0, 250, 0}, {{2, 3, 2, "twice"}}};
    ASSERT_EQ(writeGlintFile(path("in.glint"), storeOfFrames(frames), timing), "");
    int status = -1;

    // To GIF: the section played out, each frame with its delay (--interval for the others).
    std::string said = convertQuietly({path("in.glint"), path("out.gif"), "--interval", "100"}, &status);
    ASSERT_EQ(status, 0) << said;
    EXPECT_EQ(said, "glintboard-convert: 5 frame(s) written to " + path("out.gif").toStdString() + "\n");
    // And back: the GIF's frames, each with its delay as its duration.
    said = convertQuietly({path("out.gif"), path("back.glint")}, &status);
    ASSERT_EQ(status, 0) << said;
    const LedFile back = readAnimationFile(path("back.glint"));
    EXPECT_EQ(back.cells, storeOfFrames({frames[0], frames[1], frames[2], frames[1], frames[2]}));
    EXPECT_EQ(back.timing, (Timing{{100, 250, 100, 250, 100}, {}}));

    // To .led: the same bytes as ever, and what was left out said.
    said = convertQuietly({path("in.glint"), path("out.led")}, &status);
    ASSERT_EQ(status, 0) << said;
    EXPECT_EQ(said,
              "glintboard-convert: 3 frame(s) written to " + path("out.led").toStdString() +
                  "\nglintboard-convert: note: a .led file holds frames only: the duration of frame 2 and "
                  "the section \"twice\" (frames 2-3 × 2) left out\n");
    ASSERT_EQ(writeLedFile(path("plain.led"), storeOfFrames(frames)), "");
    EXPECT_EQ(fileBytes(path("out.led")), fileBytes(path("plain.led")));

    // From .led to .glint: frames only.
    ASSERT_EQ(convertQuietly({path("plain.led"), path("plain.glint")}, &status).find("note"),
              std::string::npos);
    EXPECT_EQ(fileBytes(path("plain.glint")).toStdString(), glintText(storeOfFrames(frames), {}));
}

}  // namespace
}  // namespace glint
