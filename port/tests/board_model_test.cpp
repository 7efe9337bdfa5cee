// The board model (the scan tests' oracle) and the virtual backend built on it.
#include "port/board_model.h"

#include <gtest/gtest.h>

#include "port/link.h"
#include "port/virtual_port.h"
#include "testing/test_ports.h"

namespace glint::test {
namespace {

TEST(BoardModel, PinsInvertBitsZeroOneAndThree) {
    EXPECT_EQ(BoardModel::pinsOf(0), 0x0B);
    EXPECT_EQ(BoardModel::pinsOf(3), 0x08);
    EXPECT_EQ(BoardModel::pinsOf(247), 0x0C);
    EXPECT_EQ(BoardModel::pinsOf(251), 0x00);
}

struct ControlCase {
    const char* name;
    Writes writes;  // after the board's start (control 0, counter 0)
    int counter;
    std::uint16_t columns;
};

class BoardControls : public ::testing::TestWithParam<ControlCase> {};

TEST_P(BoardControls, LatchesAndCounts) {
    BoardModel board;
    std::int64_t t = 0;
    for (const Write& w : GetParam().writes) board.write(w.port, w.value, ++t);
    EXPECT_EQ(board.counter(), GetParam().counter);
    EXPECT_EQ(board.litColumns(), GetParam().columns);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, BoardControls,
    ::testing::Values(
        // 2 then 3 loads A; 1 then 3 loads B; the data register alone changes nothing.
        ControlCase{"TwoThenThreeLoadsA", {{890, 3}, {888, 0x5A}, {890, 2}, {890, 3}}, 0, 0x005A},
        ControlCase{"OneThenThreeLoadsB", {{890, 3}, {888, 0xA5}, {890, 1}, {890, 3}}, 0, 0xA500},
        ControlCase{"DataAloneLatchesNothing", {{890, 3}, {888, 0xFF}}, 0, 0},
        // 251 advances the counter, 247 resets it; values above bit 3 do not matter.
        ControlCase{"RowSteps", {{890, 3}, {890, 251}, {890, 3}, {890, 251}, {890, 3}}, 2, 0},
        ControlCase{"RowStepWrapsAfterFifteen",
                    {{890, 3}, {890, 251}, {890, 3}, {890, 251}, {890, 3}, {890, 251}, {890, 3}, {890, 251},
                     {890, 3}, {890, 251}, {890, 3}, {890, 251}, {890, 3}, {890, 251}, {890, 3}, {890, 251},
                     {890, 3}, {890, 251}, {890, 3}, {890, 251}, {890, 3}, {890, 251}, {890, 3}, {890, 251},
                     {890, 3}, {890, 251}, {890, 3}, {890, 251}, {890, 3}, {890, 251}, {890, 3}, {890, 251}},
                    0,
                    0},
        ControlCase{"ResetBy247", {{890, 3}, {890, 251}, {890, 3}, {890, 247}}, 0, 0},
        ControlCase{"MaskedControlActsAlike",
                    {{890, 3}, {890, 0x0B}, {890, 3}, {890, 0x07}, {890, 3}, {890, 0x0B}},
                    1,
                    0}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(VirtualPort, ShowsBrightnessAndRefreshRateOfAScan) {
    // A scan with 1 ms row pauses and 1 us per write, fed with synthetic time.
    std::int64_t now = 0;
    VirtualPort board([&] { return now; });
    MemoryPort startup;
    PortLink link(startup, Edition::Full);
    link.startupPulseTrain();
    link.nulreg();
    for (const Write& w : startup.writes()) board.write(w.port, w.value);

    ScanFrame frame;
    frame.a[15] = 0x01;  // cell 240: bottom-left
    frame.b[0] = 0x80;   // cell 15: top-right
    const Writes pass = passWrites(Edition::Full, frame);
    const std::int64_t passNs = 16 * 1'000'000 + static_cast<std::int64_t>(pass.size() - 16) * 1'000;
    BoardSnapshot shot;
    for (int p = 0; p < 60; ++p) {
        for (std::size_t i = 0; i < pass.size(); ++i) {
            const bool endsRow = i >= 6 && (i - 6) % 15 == 14;
            now += endsRow ? 1'000'000 : 1'000;
            board.write(pass[i].port, pass[i].value);
        }
        if (p % 2 == 1) shot = board.snapshot();  // about 30 times a second
    }
    for (int cell = 0; cell < kCells; ++cell) {
        SCOPED_TRACE(cell);
        if (cell == 240 || cell == 15) {
            EXPECT_GT(shot.brightness[static_cast<std::size_t>(cell)], 1.0f / 17);
            EXPECT_LT(shot.brightness[static_cast<std::size_t>(cell)], 1.0f / 15);
        } else {
            EXPECT_EQ(shot.brightness[static_cast<std::size_t>(cell)], 0.0f);
        }
    }
    EXPECT_NEAR(shot.passesPerSecond, 1e9 / static_cast<double>(passNs), 0.01);

    // A row held lit (the scan stopped without Nulreg) is lit all the time; the rate falls to 0.
    const Writes row = rowWrites(Edition::Full, 0xFF, 0x00);
    for (std::size_t i = 0; i + 1 < row.size(); ++i) board.write(row[i].port, row[i].value);
    now += 2 * VirtualPort::kRateWindowNs;
    shot = board.snapshot();
    EXPECT_EQ(shot.passesPerSecond, 0.0);
    EXPECT_NEAR(shot.brightness[static_cast<std::size_t>(cellIndex(15, 3))], 1.0f, 1e-3);
    EXPECT_EQ(shot.brightness[static_cast<std::size_t>(cellIndex(15, 8))], 0.0f);
}

}  // namespace
}  // namespace glint::test
