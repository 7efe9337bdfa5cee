#include "imaging/bitmap.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <functional>
#include <string>

namespace glint {
namespace {

// A picture of width x height whose pixel (x, y) has the grey level grey(x, y).
QImage greyPicture(int width, int height, const std::function<int(int, int)>& grey) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(grey(x, y), grey(x, y), grey(x, y)));
    return image;
}

std::string picture(const FrameBytes& frame) {
    std::string s;
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) s += frame[cellIndex(r, c)] == 1 ? '#' : '.';
        s += '\n';
    }
    return s;
}

struct Case {
    const char* name;
    QImage image;
    ConvertOptions options;
    std::function<bool(int row, int column)> lit;  // the expected picture
};

// A 32 x 16 picture, white in its columns 8..11 only.
QImage wideBar() {
    return greyPicture(32, 16, [](int x, int) { return x >= 8 && x < 12 ? 255 : 0; });
}
// 16 x 16 with two greys: 100 in the left half, 200 in the right.
QImage twoGreys() {
    return greyPicture(16, 16, [](int x, int) { return x < 8 ? 100 : 200; });
}

ConvertOptions with(Fit fit, std::optional<int> threshold = {}, bool invert = false) {
    return {fit, threshold, invert};
}

TEST(ConvertImage, CasesOfFitThresholdAndInversion) {
    const QImage checker = greyPicture(16, 16, [](int x, int y) { return (x + y) % 2 ? 255 : 0; });
    QImage transparent(16, 16, QImage::Format_ARGB32);
    transparent.fill(qRgba(255, 255, 255, 255));
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 16; ++x) transparent.setPixel(x, y, qRgba(255, 255, 255, 0));

    const Case cases[] = {
        {"same size, automatic", checker, with(Fit::Fit), [](int r, int c) { return (r + c) % 2 == 1; }},
        {"same size, inverted", checker, with(Fit::Fit, {}, true),
         [](int r, int c) { return (r + c) % 2 == 0; }},
        {"automatic between two greys", twoGreys(), with(Fit::Fit), [](int, int c) { return c >= 8; }},
        {"threshold 0 lights all", twoGreys(), with(Fit::Fit, 0), [](int, int) { return true; }},
        {"threshold equal to a grey lights it", twoGreys(), with(Fit::Fit, 100),
         [](int, int) { return true; }},
        {"threshold one above a grey", twoGreys(), with(Fit::Fit, 101), [](int, int c) { return c >= 8; }},
        {"threshold above both greys", twoGreys(), with(Fit::Fit, 201), [](int, int) { return false; }},
        {"threshold 256 lights none", twoGreys(), with(Fit::Fit, 256), [](int, int) { return false; }},
        {"threshold 256 inverted lights all", twoGreys(), with(Fit::Fit, 256, true),
         [](int, int) { return true; }},
        // 32 x 16 at half size: rows 4..11, picture columns 8..11 land on cell columns 4 and 5.
        {"fit keeps the whole picture", wideBar(), with(Fit::Fit),
         [](int r, int c) { return r >= 4 && r < 12 && (c == 4 || c == 5); }},
        // Inverted, only the covered rows light: the margins are not part of the picture.
        {"fit inverted leaves the margins dark", wideBar(), with(Fit::Fit, {}, true),
         [](int r, int c) { return r >= 4 && r < 12 && c != 4 && c != 5; }},
        // At full size, centred: picture columns 8..23 are shown, the bar on cell columns 0..3.
        {"fill cuts off the sides", wideBar(), with(Fit::Fill), [](int, int c) { return c < 4; }},
        {"stretch squeezes the width", wideBar(), with(Fit::Stretch),
         [](int, int c) { return c == 4 || c == 5; }},
        // 3 x 2 fits as 16 x 10.67 from row 2.67: rows 2 and 13 are covered by a third only.
        {"fit leaves cells covered less than half", greyPicture(3, 2, [](int, int) { return 255; }),
         with(Fit::Fit, 128), [](int r, int) { return r >= 3 && r <= 12; }},
        {"a small picture is enlarged",
         greyPicture(2, 2, [](int x, int y) { return x == 0 && y == 0 ? 255 : 0; }), with(Fit::Fit),
         [](int r, int c) { return r < 8 && c < 8; }},
        {"transparent counts as black", transparent, with(Fit::Fit), [](int, int c) { return c < 8; }},
        {"one brightness only: dark stays dark", greyPicture(16, 16, [](int, int) { return 20; }),
         with(Fit::Fit), [](int, int) { return false; }},
        {"one brightness only: bright is lit", greyPicture(16, 16, [](int, int) { return 230; }),
         with(Fit::Fit), [](int, int) { return true; }},
        {"an empty picture gives a dark frame", QImage(), with(Fit::Fit), [](int, int) { return false; }},
    };
    for (const Case& c : cases) {
        FrameBytes expected{};
        for (int r = 0; r < kSide; ++r)
            for (int col = 0; col < kSide; ++col) expected[cellIndex(r, col)] = c.lit(r, col) ? 1 : 0;
        EXPECT_EQ(picture(convertImage(c.image, c.options)), picture(expected)) << c.name;
    }
}

TEST(ConvertImage, LevelsAreTheMeanOfTheAreaUnderEachCell) {
    // 32 x 32, each 2 x 2 block holding 0, 0, 255, 255: every cell is half bright.
    const QImage stripes = greyPicture(32, 32, [](int x, int) { return x % 2 ? 255 : 0; });
    const CellLevels levels = cellLevels(stripes, Fit::Stretch);
    for (int k = 0; k < kCells; ++k) {
        EXPECT_EQ(levels.level[k], 128) << k;
        EXPECT_TRUE(levels.covered[k]) << k;
    }
}

TEST(AutoThreshold, OneThresholdForAllFramesOfAnAnimation) {
    // A dim frame alone would light its brightest cells; beside a bright frame it is all dark.
    const QImage dim = greyPicture(16, 16, [](int x, int) { return x < 8 ? 10 : 40; });
    const QImage bright = greyPicture(16, 16, [](int x, int) { return x < 8 ? 10 : 240; });
    const std::vector<CellLevels> both = {cellLevels(dim, Fit::Fit), cellLevels(bright, Fit::Fit)};
    const int t = autoThreshold(both);
    EXPECT_GT(t, 40);
    EXPECT_LE(t, 240);
    const std::vector<FrameBytes> frames = toFrames(both, {});
    EXPECT_EQ(picture(frames[0]), picture(FrameBytes{}));
    EXPECT_EQ(frames[1][cellIndex(0, 15)], 1);
    EXPECT_EQ(autoThreshold({}), 128);
}

}  // namespace
}  // namespace glint
