#include "editing/frame_image.h"

#include "editing_fixture.h"

namespace glint::test {
namespace {

struct TransformCase {
    const char* name;
    Transform transform;
    void (*button)(Context&);
    int period;  // applied this often, the image comes back
};

class PureTransforms : public EditingTest, public ::testing::WithParamInterface<TransformCase> {};

FrameBytes bytesOf(const std::array<bool, kCells>& grid) {
    FrameBytes f{};
    for (std::size_t k = 0; k < f.size(); ++k) f[k] = grid[k] ? 1 : 0;
    return f;
}

// The pure transform gives what the button does to the shown frame, and repeating it makes
// frames that come back to the start after its period.
TEST_P(PureTransforms, MatchTheButtonsAndComeBackAfterTheirPeriod) {
    const TransformCase& k = GetParam();
    setImage(unevenImage());
    const FrameBytes start = bytesOf(unevenImage());
    k.button(ctx);
    EXPECT_EQ(transformed(start, k.transform), currentFrameBytes(s));

    const std::vector<FrameBytes> frames = repeatedTransform(start, k.transform, k.period);
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(k.period));
    EXPECT_EQ(frames.front(), currentFrameBytes(s));
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) EXPECT_NE(frames[i], start) << "frame " << i;
    EXPECT_EQ(frames.back(), start);
}

const TransformCase kTransforms[] = {
    {"Invert", Transform::Invert, invertImage, 2},
    {"VerticalFlip", Transform::VerticalFlip, verticalFlip, 2},
    {"HorizontalFlip", Transform::HorizontalFlip, horizontalFlip, 2},
    {"Up", Transform::Up, shiftUp, 16},
    {"Down", Transform::Down, shiftDown, 16},
    {"Left", Transform::Left, shiftLeft, 16},
    {"Right", Transform::Right, shiftRight, 16},
    {"RotateLeft", Transform::RotateLeft, rotateLeft, 4},
    {"RotateRight", Transform::RotateRight, rotateRight, 4},
};

INSTANTIATE_TEST_SUITE_P(Transform, PureTransforms, ::testing::ValuesIn(kTransforms), ByName{});

// Bytes other than 1 read as unlit, as everywhere the store is read; none is passed on.
TEST(RepeatedTransform, ReadsOnlyTheValueOneAsLit) {
    FrameBytes start{};
    start[0] = 1;
    start[1] = 2;
    start[2] = 255;
    const std::vector<FrameBytes> frames = repeatedTransform(start, Transform::Left, 1);
    FrameBytes expected{};
    expected[15] = 1;
    EXPECT_EQ(frames.at(0), expected);
    EXPECT_TRUE(repeatedTransform(start, Transform::Left, 0).empty());
    EXPECT_TRUE(repeatedTransform(start, Transform::Left, -3).empty());
}

}  // namespace
}  // namespace glint::test
