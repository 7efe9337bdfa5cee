#include "window/view/glyphs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QSpinBox>
#include <string>

#include "window/view/loopingpreview.h"
#include "window/view/scrolltextdialog.h"
#include "window/view/tests/view_harness.h"

namespace glint {
namespace {

std::vector<std::string> art(const FrameBytes& f) {
    std::vector<std::string> rows;
    for (int r = 0; r < kSide; ++r) {
        std::string row;
        for (int c = 0; c < kSide; ++c) row += f[static_cast<std::size_t>(cellIndex(r, c))] == 1 ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

const std::string kDark(16, '.');

// "HI" in the starting font (Terminus, 12 px, from the fonts-terminus-otb package): capitals eight
// pixels high, centred on the sixteen rows, one column apart; frame 16 has the whole word at the
// left edge.
TEST(ScrollingText, HiInTerminusGivesTheseLeds) {
    viewtest::application();
    const QFont font = defaultMarqueeFont();
    ASSERT_EQ(QFontInfo(font).family(), "Terminus") << "install fonts-terminus-otb";
    const std::vector<FrameBytes> frames =
        marqueeFrames(layoutText(renderGlyphs("HI", font), ScrollDirection::Left, 1), ScrollDirection::Left);
    ASSERT_EQ(frames.size(), 9u + 15u);
    const std::vector<std::string> expected = {
        kDark,
        kDark,
        kDark,
        kDark,  //
        "#...#.###.......",
        "#...#..#........",
        "#...#..#........",
        "#####..#........",  //
        "#...#..#........",
        "#...#..#........",
        "#...#..#........",
        "#...#.###.......",  //
        kDark,
        kDark,
        kDark,
        kDark,
    };
    EXPECT_EQ(art(frames[15]), expected);
}

// The dialog's preview plays what Insert will insert, and follows every change at once.
TEST(ScrollingText, DialogPreviewFollowsTheSettings) {
    viewtest::application();
    ScrollTextDialog dialog;
    EXPECT_EQ(dialog.textEdit()->text(), "HI");
    EXPECT_EQ(dialog.frames().size(), 24u);
    EXPECT_EQ(dialog.preview()->frames(), dialog.frames());

    dialog.spacingBox()->setValue(3);
    EXPECT_EQ(dialog.frames().size(), 26u);
    dialog.directionBox()->setCurrentIndex(1);  // up: H above I, eight rows each, three between
    EXPECT_EQ(dialog.frames().size(), 8u + 3u + 8u + 15u);
    EXPECT_EQ(art(dialog.frames().front())[15], ".....#...#......");
    dialog.textEdit()->setText("   ");
    EXPECT_TRUE(dialog.frames().empty());
    EXPECT_TRUE(dialog.preview()->frames().empty());
}

}  // namespace
}  // namespace glint
