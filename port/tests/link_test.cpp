// Nulreg, the start-up pulse train and closing the link.
#include "port/link.h"

#include <gtest/gtest.h>

#include "testing/test_ports.h"

namespace glint::test {
namespace {

// One edition's expectations: its label, the exact writes that nulreg alone produces, and the
// total number of writes when the start-up pulse train is followed by nulreg.
struct EditionCase {
    const char* name;
    Edition edition;
    Writes nulreg;
    std::size_t startupWrites;
};

class LinkEditions : public ::testing::TestWithParam<EditionCase> {};

TEST_P(LinkEditions, NulregWritesInOrder) {
    MemoryPort port;
    PortLink link(port, GetParam().edition);
    link.nulreg();
    EXPECT_EQ(port.writes(), GetParam().nulreg);
}

// The counts in the cases follow from this trace: the train is 2 + 15 × 2 = 32 writes, so Full
// gives 32 + 6 = 38 and AnimOnly gives 32 + 4 = 36.
TEST_P(LinkEditions, StartupIsThePulseTrainThenNulregAndLeavesTheCounterAtTheTop) {
    MemoryPort port;
    PortLink link(port, GetParam().edition);
    link.startupPulseTrain();
    link.nulreg();

    // The train opens with 247 then 0 on port 890, followed by fifteen pairs of 251 and 0 on the
    // same port.
    Writes expected = {{890, 247}, {890, 0}};
    for (int i = 0; i < 15; ++i) {
        expected.push_back({890, 251});
        expected.push_back({890, 0});
    }
    expected.insert(expected.end(), GetParam().nulreg.begin(), GetParam().nulreg.end());
    const Writes writes = port.writes();
    EXPECT_EQ(writes.size(), GetParam().startupWrites);
    EXPECT_EQ(writes, expected);

    // The board: counter at 15, so the next row step lights the bottom row; nothing lit.
    BoardModel board;
    std::int64_t t = 0;
    // The timestamps rise strictly from 1 so the model sees the writes in the order they reached
    // the port.
    for (const Write& w : writes) board.write(w.port, w.value, ++t);
    EXPECT_EQ(board.counter(), 15);
    EXPECT_EQ(board.litColumns(), 0);
    // The extra step takes the next timestamp, so it lands after every replayed write.
    board.write(890, 251, ++t);
    EXPECT_EQ(board.litRow(), 15);
}

// The last argument turns each case's name into the test suffix, such as NulregWritesInOrder/Full.
INSTANTIATE_TEST_SUITE_P(
    Editions, LinkEditions,
    ::testing::Values(
        EditionCase{"Full", Edition::Full, {{890, 2}, {888, 0}, {890, 3}, {890, 1}, {888, 0}, {890, 3}}, 38},
        EditionCase{"AnimOnly", Edition::AnimOnly, {{890, 2}, {888, 0}, {890, 1}, {888, 0}}, 36}),
    [](const auto& c) { return std::string(c.param.name); });

// Only the six writes of the first Full nulreg may reach the port; the later nulreg, write, pulse
// train and second close must add none.
TEST(PortLink, NothingReachesThePortAfterClose) {
    MemoryPort port;
    PortLink link(port, Edition::Full);
    link.nulreg();
    link.close();
    EXPECT_TRUE(port.closed());
    link.nulreg();
    link.write(888, 1);
    link.startupPulseTrain();
    link.close();
    EXPECT_EQ(port.size(), 6u);
    EXPECT_EQ(port.writesAfterClose(), 0);
}

}  // namespace
}  // namespace glint::test
