// The scan's output, pass by pass, through a recording port and the board model.
#include <gtest/gtest.h>

#include <string>

#include "port/link.h"
#include "port/scanner.h"
#include "testing/test_ports.h"

namespace glint::test {
namespace {

// The A and B bytes expected at one row step. Step 0 is sent first and carries the bottom row, so
// step s holds row 15 − s, as the checkerboard expectation below computes.
struct ColumnBytes {
    int step;
    std::uint8_t a;
    std::uint8_t b;
};

struct FrameCase {
    std::string name;
    FrameBytes frame;
    std::vector<ColumnBytes> expected;  // row steps not listed send A = B = 0, unless `everyStep`
    bool everyStep = false;             // the first entry holds for steps it does not list
};

// A zero frame with `value` in each listed cell index; the indices are not checked against the
// frame's size.
FrameBytes frameWith(std::initializer_list<int> cells, std::uint8_t value = 1) {
    FrameBytes f{};
    for (int c : cells) f[static_cast<std::size_t>(c)] = value;
    return f;
}

FrameBytes filled(std::uint8_t value) {
    FrameBytes f;
    f.fill(value);
    return f;
}

// Puts 1 where row plus column is even and 0 elsewhere, placed through cellIndex.
FrameBytes checkerboard() {
    FrameBytes f{};
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) f[static_cast<std::size_t>(cellIndex(r, c))] = (r + c) % 2 == 0 ? 1 : 0;
    return f;
}

// Worked examples: cell 9 is expected at step 15, the last row sent, as B = 2, and cell 255 at
// step 0 as B = 128. Checkerboard rows of even number give 0x55 in both bytes, odd ones 0xAA.
std::vector<FrameCase> frameCases() {
    std::vector<ColumnBytes> checker;
    for (int step = 0; step < 16; ++step) {
        const int row = 15 - step;
        const std::uint8_t bits = row % 2 == 0 ? 0x55 : 0xAA;
        checker.push_back({step, bits, bits});
    }
    std::vector<ColumnBytes> full;
    for (int step = 0; step < 16; ++step) full.push_back({step, 255, 255});
    return {
        {"Blank", FrameBytes{}, {}},
        {"Full", filled(1), full},
        {"OnlyCell0", frameWith({0}), {{15, 1, 0}}},
        {"OnlyCell255", frameWith({255}), {{0, 0, 128}}},
        {"OnlyCell9", frameWith({9}), {{15, 0, 2}}},
        {"Checkerboard", checkerboard(), checker},
        {"StoredTwoSendsNothing", filled(2), {}},
    };
}

class ScanFrames : public ::testing::TestWithParam<FrameCase> {};

// Scans two passes of the frame and switches off inside the second.
Writes scanTwoPasses(MemoryPort& port, PortLink& link, const FrameBytes& frame) {
    // A Full pass is 246 writes: the leading 6-write Nulreg and 16 rows of 15. The gate at write
    // 286 holds the scan inside the second pass while the stop is requested, so the expected
    // output is two whole passes and a closing Nulreg.
    const std::size_t pass = 246;
    Scanner scanner(link, fastScan());
    scanner.publish(scanFrameOf(frame));
    port.setGate(pass + 40);
    scanner.start();
    port.waitAtGate();
    scanner.requestStop();
    port.release();
    scanner.waitUntilIdle();
    return port.writes();
}

TEST_P(ScanFrames, SendsEachRowBottomUpAndTheBoardShowsTheFrame) {
    const FrameCase& c = GetParam();
    MemoryPort port;
    PortLink link(port, Edition::Full);
    // The startup writes are kept only so the board model starts as the real board does; the port
    // is then cleared so it records the scan alone.
    link.startupPulseTrain();
    link.nulreg();
    const Writes startup = port.writes();
    port.clear();

    const Writes writes = scanTwoPasses(port, link, c.frame);

    // Two passes of 246 writes and the six of the final Nulreg, in the order the board needs.
    ASSERT_EQ(writes.size(), 2u * 246u + 6u);
    std::array<ColumnBytes, 16> bytes{};
    for (int step = 0; step < 16; ++step) bytes[static_cast<std::size_t>(step)] = {step, 0, 0};
    // Steps not listed default to A = B = 0, and each listed entry overwrites its step.
    for (const ColumnBytes& e : c.expected) bytes[static_cast<std::size_t>(e.step)] = e;
    Writes expected = nulregWrites(Edition::Full);
    for (const ColumnBytes& row : bytes) {
        const Writes w = rowWrites(Edition::Full, row.a, row.b);
        expected.insert(expected.end(), w.begin(), w.end());
    }
    ASSERT_EQ(expected.size(), 246u);
    Writes twice = expected;
    twice.insert(twice.end(), expected.begin(), expected.end());
    const Writes clear = nulregWrites(Edition::Full);
    twice.insert(twice.end(), clear.begin(), clear.end());
    EXPECT_EQ(writes, twice);

    // The board model, started like the real board, lights exactly the cells that hold 1.
    Writes all = startup;
    all.insert(all.end(), writes.begin(), writes.end());
    FrameBytes lit{};
    // Only cells holding exactly 1 count as lit, so the case storing 2 expects a dark board.
    for (std::size_t i = 0; i < lit.size(); ++i) lit[i] = c.frame[i] == 1 ? 1 : 0;
    EXPECT_EQ(litCells(all), lit);
}

INSTANTIATE_TEST_SUITE_P(Frames, ScanFrames, ::testing::ValuesIn(frameCases()),
                         [](const auto& c) { return std::string(c.param.name); });

// In AnimOnly a Nulreg is 4 writes, so a row is 13 writes and a pass 4 + 16 × 13 = 212. The gate
// at write 5 stops the scan within its first pass.
TEST(ScanAnimEdition, PassIs212WritesAndSwitchingOffAddsFour) {
    MemoryPort port;
    PortLink link(port, Edition::AnimOnly);
    link.startupPulseTrain();
    link.nulreg();
    const Writes startup = port.writes();
    port.clear();
    const FrameBytes frame = frameWith({0, 9, 200, 255});

    Scanner scanner(link, ScanOptions{.rowPause = rowPauseFor(Edition::AnimOnly), .realtime = false});
    scanner.publish(scanFrameOf(frame));
    port.setGate(5);
    scanner.start();
    port.waitAtGate();
    scanner.requestStop();
    port.release();
    scanner.waitUntilIdle();

    Writes expected = passWrites(Edition::AnimOnly, scanFrameOf(frame));
    ASSERT_EQ(expected.size(), 212u);
    const Writes clear = nulregWrites(Edition::AnimOnly);
    expected.insert(expected.end(), clear.begin(), clear.end());
    const Writes writes = port.writes();
    EXPECT_EQ(writes, expected);

    Writes all = startup;
    all.insert(all.end(), writes.begin(), writes.end());
    // The frame holds only 0 and 1, so it can be compared with the lit cells directly.
    EXPECT_EQ(litCells(all), frame);
}

}  // namespace
}  // namespace glint::test
