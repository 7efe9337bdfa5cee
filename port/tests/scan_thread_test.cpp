// The scan thread against the rest of the program: switching off, handlers' writes, new frames,
// and the end of the program.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "port/link.h"
#include "port/scanner.h"
#include "testing/test_ports.h"

namespace glint::test {
namespace {

// Writes in a Full pass: the leading 6-write Nulreg and 16 row steps of kRow writes each.
constexpr std::size_t kPass = 246;
// A row step is its own 6-write Nulreg and nine more writes; for example, rowStart(1, 7) = 246 + 6
// + 7 × 15 = 357.
constexpr std::size_t kRow = 15;

// All A and B bytes are 255, so each data write of a row is 888 <- 255.
ScanFrame fullFrame() {
    ScanFrame f;
    f.a.fill(255);
    f.b.fill(255);
    return f;
}

// Index of the first write of row step `step` of pass `pass` (both from 0).
constexpr std::size_t rowStart(std::size_t pass, std::size_t step) { return pass * kPass + 6 + step * kRow; }

TEST(ScanThread, LptOffInMidPassCompletesThePassThenClears) {
    MemoryPort port;
    PortLink link(port, Edition::Full);
    Scanner scanner(link, fastScan());
    const ScanFrame frame = fullFrame();
    scanner.publish(frame);
    // Write 360 falls inside row step 7's Nulreg in the second pass; the pass must still be
    // finished and then cleared.
    port.setGate(rowStart(1, 7) + 3);
    scanner.start();
    port.waitAtGate();
    scanner.requestStop();
    // Stopping is only requested here: the thread keeps running until the pass ends.
    EXPECT_TRUE(scanner.running());
    port.release();
    scanner.waitUntilIdle();
    EXPECT_FALSE(scanner.running());

    Writes expected = passWrites(Edition::Full, frame);
    const Writes second = expected;
    expected.insert(expected.end(), second.begin(), second.end());
    const Writes clear = nulregWrites(Edition::Full);
    expected.insert(expected.end(), clear.begin(), clear.end());
    EXPECT_EQ(port.writes(), expected);
}

TEST(ScanThread, LptOnBeforeThePassEndsCallsTheStopOff) {
    MemoryPort port;
    PortLink link(port, Edition::Full);
    Scanner scanner(link, fastScan());
    const ScanFrame frame = fullFrame();
    scanner.publish(frame);
    port.setGate(rowStart(0, 3));
    scanner.start();
    port.waitAtGate();
    scanner.requestStop();
    scanner.start();
    // The new gate is set while the writer is still held, so the writer cannot pass write
    // rowStart(3, 5) before the gate exists. The second start comes before the pass ends, so the
    // expected output has no Nulreg between passes.
    port.setGate(rowStart(3, 5));
    port.release();
    port.waitAtGate();
    scanner.requestStop();
    port.release();
    scanner.waitUntilIdle();

    // Four unbroken passes, one Nulreg at the end.
    Writes expected;
    for (int i = 0; i < 4; ++i) {
        const Writes pass = passWrites(Edition::Full, frame);
        expected.insert(expected.end(), pass.begin(), pass.end());
    }
    const Writes clear = nulregWrites(Edition::Full);
    expected.insert(expected.end(), clear.begin(), clear.end());
    EXPECT_EQ(port.writes(), expected);
}

TEST(ScanThread, AFramePublishedDuringARowIsSentFromTheNextRowOn) {
    MemoryPort port;
    PortLink link(port, Edition::Full);
    Scanner scanner(link, fastScan());
    scanner.publish(fullFrame());
    // Hold the scan at the last write before row step 5's pause: that row is already built.
    port.setGate(rowStart(0, 5) + 13);
    scanner.start();
    port.waitAtGate();
    scanner.publish(ScanFrame{});
    scanner.requestStop();
    port.release();
    scanner.waitUntilIdle();

    const Writes writes = port.writes();
    // One pass and the closing Nulreg: the stop during pass 0 only finishes that pass.
    ASSERT_EQ(writes.size(), kPass + 6);
    // Offsets 8 and 11 in a row step are A and B. Row 5's bytes were taken before the new frame,
    // so steps 0 to 5 keep 255 and steps from 6 on send 0.
    for (std::size_t step = 0; step < 16; ++step) {
        const std::uint8_t expected = step <= 5 ? 255 : 0;
        SCOPED_TRACE(step);
        EXPECT_EQ(writes[rowStart(0, step) + 8], (Write{888, expected}));   // A
        EXPECT_EQ(writes[rowStart(0, step) + 11], (Write{888, expected}));  // B
    }
}

TEST(ScanThread, AHandlersNulregNeverSplitsARow) {
    MemoryPort port;
    PortLink link(port, Edition::Full);
    Scanner scanner(link, fastScan());
    ScanFrame frame;
    // Row 15 gets A bits 0 and 7, and row 0 gets B bits 3 and 4; the board model shows these as
    // cells (15, 0), (15, 7), (0, 11) and (0, 12).
    frame.a[15] = 0x81;
    frame.b[0] = 0x18;
    scanner.publish(frame);
    scanner.start();
    // The handler starts only after a whole pass is written, so its Nulregs race a running scan.
    port.waitForWrites(kPass);

    constexpr int kHandlerNulregs = 300;
    std::thread handler([&] {
        for (int i = 0; i < kHandlerNulregs; ++i) {
            link.nulreg();
            std::this_thread::yield();
        }
    });
    handler.join();
    scanner.requestStop();
    scanner.waitUntilIdle();

    const Writes writes = port.writes();
    const Writes clear = nulregWrites(Edition::Full);
    // The seven writes after a row's 890 <- 251 marker; the 888 entries stand for A and B, whose
    // values are not compared.
    const Writes rowTail = {{890, 3}, {888, 0}, {890, 2}, {890, 3}, {888, 0}, {890, 1}, {890, 3}};
    std::size_t rows = 0;
    std::size_t extraNulregs = 0;
    for (std::size_t i = 0; i < writes.size(); ++i) {
        // The write 890 <- 251 appears once per row and in no Nulreg, so it marks each row.
        if (writes[i] != Write{890, 251}) continue;
        ++rows;
        // Nulreg, the row step, A and B with their strobes: one unbroken block.
        ASSERT_GE(i, clear.size());
        ASSERT_LE(i + 1 + rowTail.size(), writes.size());
        EXPECT_TRUE(
            std::equal(clear.begin(), clear.end(), writes.begin() + static_cast<long>(i - clear.size())))
            << "row at write " << i;
        for (std::size_t k = 0; k < rowTail.size(); ++k) {
            if (rowTail[k].port == 888) {
                EXPECT_EQ(writes[i + 1 + k].port, 888) << "row at write " << i;
            } else {
                EXPECT_EQ(writes[i + 1 + k], rowTail[k]) << "row at write " << i;
            }
        }
        // What lands before the row's 888 <- 0 are whole Nulregs of the handler.
        std::size_t j = i + 1 + rowTail.size();
        while (j + clear.size() <= writes.size() &&
               std::equal(clear.begin(), clear.end(), writes.begin() + static_cast<long>(j))) {
            j += clear.size();
            ++extraNulregs;
        }
    }
    // Every write is accounted for: whole passes, the closing Nulreg, and all 300 handler Nulregs
    // of 6 writes each. A row count that is a multiple of 16 means the scan stopped at the end of
    // a pass.
    EXPECT_EQ(writes.size(), rows / 16 * kPass + 6 + kHandlerNulregs * clear.size());
    EXPECT_EQ(rows % 16, 0u);
    EXPECT_GT(extraNulregs, 0u);  // some did land inside a pause

    // With the handler's writes in between, the board still shows the frame.
    MemoryPort startup;
    // A separate port records the startup writes, since the scan's port holds only the writes of
    // the scan and the handler.
    PortLink startLink(startup, Edition::Full);
    startLink.startupPulseTrain();
    startLink.nulreg();
    Writes all = startup.writes();
    all.insert(all.end(), writes.begin(), writes.end());
    FrameBytes lit{};
    lit[static_cast<std::size_t>(cellIndex(15, 0))] = 1;
    lit[static_cast<std::size_t>(cellIndex(15, 7))] = 1;
    lit[static_cast<std::size_t>(cellIndex(0, 11))] = 1;
    lit[static_cast<std::size_t>(cellIndex(0, 12))] = 1;
    EXPECT_EQ(litCells(all), lit);
}

TEST(ScanThread, NothingIsWrittenAfterStopNowNulregAndClose) {
    MemoryPort port;
    PortLink link(port, Edition::Full);
    {
        Scanner scanner(link, fastScan());
        scanner.publish(fullFrame());
        scanner.start();
        // The scan is mid-pass when stopNow is called. No write follows its return, and the Nulreg
        // and close then add exactly 6 writes.
        port.waitForWrites(kPass + 100);
        scanner.stopNow();
        EXPECT_FALSE(scanner.running());
        const std::size_t atStop = port.size();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // many row times
        EXPECT_EQ(port.size(), atStop);
        link.nulreg();
        link.close();
        const Writes writes = port.writes();
        ASSERT_EQ(writes.size(), atStop + 6);
        EXPECT_EQ(Writes(writes.end() - 6, writes.end()), nulregWrites(Edition::Full));
        // After close the port counts every write in writesAfterClose_; the scanner's destruction
        // at the end of the block must not add any either.
        scanner.start();  // too late: the link is closed
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(port.closed());
    EXPECT_EQ(port.writesAfterClose(), 0);
}

// Calling stopNow and requestStop on a scanner that never started writes nothing and leaves it not
// running.
TEST(ScanThread, StopNowWhileIdleOrNeverStartedIsHarmless) {
    MemoryPort port;
    PortLink link(port, Edition::Full);
    Scanner scanner(link, fastScan());
    scanner.stopNow();
    scanner.requestStop();
    EXPECT_FALSE(scanner.running());
    EXPECT_EQ(port.size(), 0u);
}

}  // namespace
}  // namespace glint::test
