/*
 * Provides the helpers behind the test harness. The constructor sets the window state's edition,
 * and the AnimOnly edition also gets its own caption. frame and gridBytes copy one stored frame
 * and the shown grid out as byte vectors so tests can compare them directly. makeAnimation loads
 * counting frames and refreshes the counter. The free functions build .led text and counting
 * frames, and write or read whole files.
 */
#include "animation/tests/harness.h"

#include <gtest/gtest.h>

#include <QFile>

#include "animation/led_format.h"
#include "core/frames.h"

namespace glint::test {

Harness::Harness(Edition edition) {
    s.edition = edition;
    if (edition == Edition::AnimOnly) s.windowCaption = "GLINTBOARD - NEW";
}

std::vector<std::uint8_t> Harness::frame(int n) const {
    // n counts from 1, so frame 1 starts at offset 0 and frame 3 at 2 * kCells.
    const auto begin = s.doc.frameStore().begin() + static_cast<std::ptrdiff_t>(n - 1) * kCells;
    return {begin, begin + kCells};
}

std::vector<std::uint8_t> Harness::gridBytes() const {
    std::vector<std::uint8_t> out(kCells);
    const CellBits grid = gridCells(s);
    // Any lit grid cell becomes exactly 1 so the result compares equal to a stored frame of 0/1
    // bytes.
    for (int k = 0; k < kCells; ++k) out[k] = grid[k] ? 1 : 0;
    return out;
}

void Harness::makeAnimation(int frames, int current) {
    s.doc.assign(countingFrames(frames));
    s.doc.setCurrentFrame(current);
    // The counter is computed only after the current frame is set, so it shows the new position
    // and count, for example "2/3".
    s.view.counterText = frameCounterText(s);
}

std::string ledText(const std::vector<std::uint8_t>& cells) {
    std::string out;
    appendLedLines(out, cells.data(), cells.size());
    return out;
}

std::vector<std::uint8_t> countingFrames(int frames) {
    std::vector<std::uint8_t> cells(static_cast<std::size_t>(frames) * kCells, 0);
    for (int n = 1; n <= frames; ++n)
        for (int k = 0; k < n && k < kCells; ++k) cells[static_cast<std::size_t>(n - 1) * kCells + k] = 1;
    return cells;
}

void writeBytes(const QString& path, const std::string& bytes) {
    QFile f(path);
    // A failed gtest ASSERT inside this helper returns only from the helper, so the calling test
    // goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

std::string readBytes(const QString& path) {
    QFile f(path);
    // An unopenable file yields a marker text, so it cannot equal an expected empty content.
    if (!f.open(QIODevice::ReadOnly)) return "<unreadable>";
    return f.readAll().toStdString();
}

}  // namespace glint::test
