// glintboard-convert as a user runs it.
#include "imaging/convert_command.h"

#include <gtest/gtest.h>

#include <QDir>
#include <cstdio>

#include "animation/file_io.h"
#include "imaging/frame_list.h"
#include "imaging_fixture.h"

namespace glint {
namespace {

using imagingtest::fileBytes;
using imagingtest::sampleFrames;

// The exit status of runConvert and everything it wrote to its two streams.
struct Outcome {
    int status;
    std::string out, err;
};

// Runs the command as a user would, with the program name as the first argument and both streams
// sent to temporary files. Each file is rewound before it is read, since writing left its position
// at the end.
Outcome convert(QStringList arguments) {
    arguments.prepend("glintboard-convert");
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Outcome run{runConvert(arguments, out, err), {}, {}};
    for (auto [file, text] : {std::pair{out, &run.out}, std::pair{err, &run.err}}) {
        std::rewind(file);
        for (int ch; (ch = std::fgetc(file)) != EOF;) *text += static_cast<char>(ch);
        std::fclose(file);
    }
    return run;
}

class ConvertCommand : public ::testing::Test {
protected:
    // Every test starts from in.led holding the sample frames, six of them, as the message in the
    // round trip shows.
    void SetUp() override { ASSERT_EQ(writeLedFile(path("in.led"), storeOfFrames(sampleFrames())), ""); }
    QString path(const char* name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(ConvertCommand, RoundTripsWithTheStyleOptions) {
    const QStringList styles[] = {
        {"--shape", "square", "--dot-size", "4", "--interval", "100"},
        {"--lit", "white", "--unlit", "#202020", "--dot-size", "1"},
    };
    for (const QStringList& style : styles) {
        for (const char* picture : {"out.gif", "out.png"}) {
            // Removing back.led means each round trip writes it afresh, so a leftover from the
            // previous iteration cannot be the file that is compared.
            QFile::remove(path("back.led"));
            const Outcome there = convert(QStringList{path("in.led"), path(picture)} << style);
            ASSERT_EQ(there.status, 0) << there.err;
            EXPECT_NE(there.out.find("6 frame(s) written"), std::string::npos) << there.out;
            ASSERT_EQ(convert({path(picture), path("back.led")}).status, 0) << picture;
            // Byte equality means no style option, not even dot size 1 or other colours, changes
            // which frames come back.
            EXPECT_EQ(fileBytes(path("back.led")), fileBytes(path("in.led")))
                << picture << style.join(' ').toStdString();
        }
    }
}

TEST_F(ConvertCommand, PictureOptionsReachTheConversion) {
    // Frame 3 of the sample is fully lit; inverted on import it comes back dark.
    ASSERT_EQ(convert({path("in.led"), path("three.png"), "--frame", "3"}).status, 0);
    ASSERT_EQ(
        convert({path("three.png"), path("inv.led"), "--invert", "--fit", "stretch", "--threshold", "20"})
            .status,
        0);
    const LedFile back = readLedFile(path("inv.led"));
    ASSERT_EQ(back.problem, "");
    EXPECT_EQ(back.cells, std::vector<std::uint8_t>(kCells, 0));
}

TEST_F(ConvertCommand, WrongUseAndBadFilesChangeNothing) {
    // old.led holds a marker that every case must leave untouched, whether the failure is in the
    // arguments or in a file.
    imagingtest::writeBytes(path("old.led"), "kept");
    imagingtest::writeBytes(path("bad.png"), "not a picture");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.gif"));
    struct Case {
        const char* name;
        QStringList arguments;
        int status;
        std::string message;
    } cases[] = {
        {"no files", {}, 2, "give the file to read and the file to write"},
        {"unknown option", {"--frobnicate", path("in.led"), path("a.gif")}, 2, "Unknown option"},
        {"unknown fit", {"--fit", "diagonal", path("bad.png"), path("old.led")}, 2, "--fit takes"},
        {"threshold too high",
         {"--threshold", "300", path("bad.png"), path("old.led")},
         2,
         "--threshold takes"},
        {"dot size 0", {"--dot-size", "0", path("in.led"), path("a.gif")}, 2, "--dot-size takes"},
        {"colour unknown", {"--lit", "glowing", path("in.led"), path("a.gif")}, 2, "--lit takes"},
        {"output kind unknown", {path("in.led"), path("a.txt")}, 2, "OUT must end in"},
        {"picture unreadable", {path("bad.png"), path("old.led")}, 1, "was not read: it is not a picture"},
        {"frame beyond the end", {"--frame", "7", path("in.led"), path("a.png")}, 1, "there is no frame 7"},
        {"output is a folder",
         {path("in.led"), path("folder.gif")},
         1,
         "was not written: it is not a regular file"},
    };
    for (const Case& c : cases) {
        const Outcome run = convert(c.arguments);
        // Status 2 marks wrong use and 1 a file that could not be read or written, as the table
        // gives.
        EXPECT_EQ(run.status, c.status) << c.name;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ": " << run.err;
        EXPECT_EQ(fileBytes(path("old.led")), "kept") << c.name;
        // No failing case may leave an a.gif or an a.png behind, not even a partial one.
        EXPECT_FALSE(QFile::exists(path("a.gif")) || QFile::exists(path("a.png"))) << c.name;
    }
}

TEST_F(ConvertCommand, HelpNamesEveryOption) {
    // --help ends with status 0 and prints the usage line and every option to standard output, not
    // to the error stream.
    const Outcome run = convert({"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* option :
         {"--threshold", "--invert", "--fit", "--dot-size", "--shape", "--interval", "--lit", "--unlit",
          "--frame", "--name", "glintboard-convert [options] IN OUT"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace glint
