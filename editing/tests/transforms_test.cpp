/*
 * Tests the nine commands that rework the shown picture: invert, two mirror flips, four cyclic
 * shifts and two quarter turns. A table gives, for each command, where a lone lit cell 0 or cell 1
 * ends up. Parameterised tests check those moves, one register clear per command, changes confined
 * to the current frame's bytes, and that stored bytes not shown as lit are dropped. A second table
 * lists command sequences that restore the start or match another sequence.
 */
#include <string>

#include "editing_fixture.h"

namespace glint::test {
namespace {

using Command = void (*)(Context&);

struct Transform {
    const char* name;
    Command run;
    // A cell index is row * 16 + column, so cell 0 is the top-left corner. For example, RotateLeft
    // takes cell 1 (row 0, column 1) to row 14, column 0, which is 224.
    std::vector<int> fromCell0;  // where the single lit cell 0 ends
    std::vector<int> fromCell1;  // where the single lit cell 1 ends
};

// Every cell index except skipped, in ascending order: what Invert makes of a single lit cell.
std::vector<int> allBut(int skipped) {
    std::vector<int> out;
    for (int k = 0; k < kCells; ++k)
        if (k != skipped) out.push_back(k);
    return out;
}

const std::vector<Transform>& transforms() {
    // The table is built on the first call and returned by reference, so ValuesIn reads a table
    // that outlives every test.
    static const std::vector<Transform> table = {
        {"Invert", invertImage, allBut(0), allBut(1)},
        {"VerticalFlip", verticalFlip, {15}, {14}},
        {"HorizontalFlip", horizontalFlip, {240}, {241}},
        {"Up", shiftUp, {240}, {241}},
        {"Down", shiftDown, {16}, {17}},
        {"Left", shiftLeft, {15}, {0}},
        {"Right", shiftRight, {1}, {2}},
        {"RotateLeft", rotateLeft, {240}, {224}},
        {"RotateRight", rotateRight, {15}, {31}},
    };
    return table;
}

class EachTransform : public EditingTest, public ::testing::WithParamInterface<Transform> {};

TEST_P(EachTransform, MovesASingleLitCellAndStoresTheResult) {
    const Transform& t = GetParam();
    for (const auto& [start, expected] : {std::pair{0, t.fromCell0}, std::pair{1, t.fromCell1}}) {
        SCOPED_TRACE("from cell " + std::to_string(start));
        setImage({start});
        // The count is reset before each run so that the single command is counted alone.
        port.nulregs = 0;
        t.run(ctx);
        EXPECT_EQ(shownCells(), expected);
        expectStoredAsShown();
        EXPECT_EQ(port.nulregs, 1) << "the registers are cleared once, first";
    }
}

TEST_P(EachTransform, ChangesOnlyTheCurrentFrame) {
    // Frame 3 of 5 is current, which is store block 2.
    useFrames(5, 3);
    setImage(unevenImage());
    const auto before = s.doc.frameStore();
    GetParam().run(ctx);
    expectStoredAsShown();
    for (std::size_t i = 0; i < s.doc.frameStore().size(); ++i) {
        if (i / kCells == 2) continue;
        ASSERT_EQ(s.doc.frameStore()[i], before[i]) << "byte " << i;
    }
}

TEST_P(EachTransform, TransformsThePictureShown) {
    // The grid is the picture: stored bytes it does not show (a 2 from a hand-edited file) are
    // not carried into the result, and only 0/1 bytes remain.
    setImage({0});
    // Byte 5 holds 2, which the grid shows as unlit, so the result must match moving cell 0 alone.
    s.doc.setByte(5, 2);
    GetParam().run(ctx);
    EXPECT_EQ(shownCells(), GetParam().fromCell0);
    expectStoredAsShown();
}

TEST_P(EachTransform, LeavesAllOffAndAllOnAloneButInvertSwapsThem) {
    const Transform& t = GetParam();
    const bool inverts = std::string(t.name) == "Invert";
    for (bool on : {false, true}) {
        std::array<bool, kCells> uniform{};
        uniform.fill(on);
        setImage(uniform);
        t.run(ctx);
        // Only Invert changes a uniform picture. All off gives 256 lit cells after Invert and 0
        // after any other command; all on gives the reverse.
        EXPECT_EQ(shownCells().size(), (on != inverts) ? 256U : 0U) << (on ? "all on" : "all off");
        expectStoredAsShown();
    }
}

INSTANTIATE_TEST_SUITE_P(Image, EachTransform, ::testing::ValuesIn(transforms()), ByName());

// Sequences of commands that come back to the starting picture, or meet another sequence.
struct Sequence {
    const char* name;
    std::vector<Command> first;
    std::vector<Command> second;  // empty: the first sequence restores the start
};

// n copies of c, run in order.
std::vector<Command> times(int n, Command c) { return std::vector<Command>(static_cast<std::size_t>(n), c); }

class Sequences : public EditingTest, public ::testing::WithParamInterface<Sequence> {
protected:
    // Every call restarts from unevenImage, so two sequences are compared from the same start. It
    // also checks the store after the last command.
    std::vector<int> after(const std::vector<Command>& commands) {
        setImage(unevenImage());
        for (Command command : commands) command(ctx);
        expectStoredAsShown();
        return shownCells();
    }
};

TEST_P(Sequences, MeetAsExpected) {
    const Sequence& q = GetParam();
    setImage(unevenImage());
    const std::vector<int> start = shownCells();
    // Each sequence's first step really changes the picture, so a restore is no accident.
    EXPECT_NE(after({q.first.front()}), start);
    if (q.second.empty())
        EXPECT_EQ(after(q.first), start);
    else
        EXPECT_EQ(after(q.first), after(q.second));
}

// Two quarter turns either way make a half turn, which equals flipping both ways in either order.
const Sequence kSequences[] = {
    {"FourRotateRight", times(4, rotateRight), {}},
    {"FourRotateLeft", times(4, rotateLeft), {}},
    {"RotateRightThenLeft", {rotateRight, rotateLeft}, {}},
    {"SixteenUp", times(16, shiftUp), {}},
    {"SixteenDown", times(16, shiftDown), {}},
    {"SixteenLeft", times(16, shiftLeft), {}},
    {"SixteenRight", times(16, shiftRight), {}},
    {"UpThenDown", {shiftUp, shiftDown}, {}},
    {"LeftThenRight", {shiftLeft, shiftRight}, {}},
    {"VerticalFlipTwice", times(2, verticalFlip), {}},
    {"HorizontalFlipTwice", times(2, horizontalFlip), {}},
    {"InvertTwice", times(2, invertImage), {}},
    {"TwoRotateRightAreBothMirrors", times(2, rotateRight), {verticalFlip, horizontalFlip}},
    {"TwoRotateLeftAreBothMirrors", times(2, rotateLeft), {horizontalFlip, verticalFlip}},
};

INSTANTIATE_TEST_SUITE_P(Image, Sequences, ::testing::ValuesIn(kSequences), ByName());

}  // namespace
}  // namespace glint::test
