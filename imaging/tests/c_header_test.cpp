// The exported header compiles and holds the same bits as the .led it came from.
#include "imaging/c_header.h"

#include <gtest/gtest.h>

#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>

#include "animation/file_io.h"
#include "imaging/convert_command.h"
#include "imaging/frame_list.h"
#include "imaging_fixture.h"

namespace glint {
namespace {

// Prints every frame twice, from the words and from the byte pairs: one line of 16 digits per
// row, column 0 first, then a blank line.
constexpr const char* kProgram = R"(#include <stdio.h>
#include "my-anim.h"
int main(void) {
    for (int f = 0; f < MY_ANIM_FRAMES; ++f) {
        for (int r = 0; r < 16; ++r) {
            for (int c = 0; c < 16; ++c) putchar((my_anim[f][r] >> c) & 1 ? '1' : '0');
            putchar(' ');
            for (int c = 0; c < 16; ++c) putchar((my_anim_bytes[f][2 * r + c / 8] >> (c % 8)) & 1 ? '1' : '0');
            putchar('\n');
        }
        putchar('\n');
    }
    return 0;
}
)";

// Runs `command` through the shell and returns everything it printed on standard output. If the
// pipe cannot be opened, the text is empty, which makes the comparison below fail.
std::string output(const std::string& command) {
    std::string text;
    if (std::FILE* p = popen(command.c_str(), "r")) {
        for (int ch; (ch = std::fgetc(p)) != EOF;) text += static_cast<char>(ch);
        pclose(p);
    }
    return text;
}

TEST(CHeader, CompilesAndHoldsTheBitsOfTheLed) {
    QTemporaryDir dir;
    const QString led = dir.filePath("in.led");
    std::vector<FrameBytes> frames = imagingtest::sampleFrames();
    // Only the value 1 lights an LED: the expected rows below test `== 1`, so this 2 must come out
    // as 0 in both arrays.
    frames[0][cellIndex(3, 1)] = 2;  // a hand-edited value: unlit, like on the matrix
    ASSERT_EQ(writeLedFile(led, storeOfFrames(frames)), "");
    std::FILE* quiet = std::tmpfile();
    // The output must be named my-anim.h, because kProgram includes that file and uses my_anim,
    // my_anim_bytes and MY_ANIM_FRAMES.
    ASSERT_EQ(runConvert({"glintboard-convert", led, dir.filePath("my-anim.h")}, quiet, quiet), 0);
    std::fclose(quiet);

    // The expected text comes from the .led as read back, not from `frames`. Each row appears
    // twice because the program prints the words first and then the byte pairs.
    const LedFile in = readLedFile(led);
    std::string expected;
    for (std::size_t f = 0; f < in.cells.size() / kCells; ++f) {
        for (int r = 0; r < kSide; ++r) {
            std::string row;
            for (int c = 0; c < kSide; ++c) row += in.cells[f * kCells + cellIndex(r, c)] == 1 ? '1' : '0';
            expected.append(row).append(" ").append(row).append("\n");
        }
        expected += "\n";
    }

    struct Compiler {
        const char* name;
        const char* source;
        const char* flags;
    } compilers[] = {{"cc", "main.c", "-std=c99 -Wall -Wextra -pedantic -Werror"},
                     {"c++", "main.cpp", "-std=c++17 -Wall -Wextra -pedantic -Werror"}};
    int compiled = 0;
    for (const Compiler& c : compilers) {
        const QString compiler = QStandardPaths::findExecutable(c.name);
        // A missing compiler is passed over, and the test is skipped only when neither cc nor c++
        // is found. A compiler that is found but fails the build stops the test.
        if (compiler.isEmpty()) continue;
        imagingtest::writeBytes(dir.filePath(c.source), kProgram);
        const std::string exe = dir.filePath(c.name).toStdString() + "-prog";
        const std::string build = compiler.toStdString() + " " + c.flags + " -o '" + exe + "' '" +
                                  dir.filePath(c.source).toStdString() + "'";
        ASSERT_EQ(std::system(build.c_str()), 0) << build;
        EXPECT_EQ(output("'" + exe + "'"), expected) << c.name;
        ++compiled;
    }
    if (compiled == 0) GTEST_SKIP() << "no C compiler (cc) on this system";
}

TEST(CHeader, RowWordHasColumnZeroAsBitZero) {
    FrameBytes frame{};
    frame[cellIndex(2, 0)] = 1;
    frame[cellIndex(2, 15)] = 1;
    frame[cellIndex(2, 7)] = 2;  // not lit
    // Column c is bit c: columns 0 and 15 give 0x0001 | 0x8000 = 0x8001, and the 2 in column 7
    // adds nothing.
    EXPECT_EQ(rowWord(frame, 2), 0x8001);
    EXPECT_EQ(rowWord(frame, 3), 0);
    // A hyphen becomes an underscore, and a name starting with a digit gets a prefix so that it
    // stays a valid C identifier.
    EXPECT_EQ(cIdentifier("my-anim"), "my_anim");
    EXPECT_EQ(cIdentifier("3d"), "frames_3d");
}

}  // namespace
}  // namespace glint
