#pragma once

#include <chrono>
#include <cstdint>

#include "core/edition.h"
#include "port/scanner.h"
#include "testing/memory_port.h"

namespace glint::test {

using fakes::MemoryPort;
using fakes::Write;
using fakes::Writes;

inline Writes nulregWrites(Edition edition) {
    if (edition == Edition::AnimOnly) return {{890, 2}, {888, 0}, {890, 1}, {888, 0}};
    return {{890, 2}, {888, 0}, {890, 3}, {890, 1}, {888, 0}, {890, 3}};
}

// One row step as the board must receive it: Nulreg, the row step, A, B, the pause, 888 <- 0.
inline Writes rowWrites(Edition edition, std::uint8_t a, std::uint8_t b) {
    Writes w = nulregWrites(edition);
    const Writes rest = {{890, 251}, {890, 3}, {888, a}, {890, 2}, {890, 3},
                         {888, b},   {890, 1}, {890, 3}, {888, 0}};
    w.insert(w.end(), rest.begin(), rest.end());
    return w;
}

// One pass of `frame`, rows from the bottom up.
inline Writes passWrites(Edition edition, const ScanFrame& frame) {
    Writes w = nulregWrites(edition);
    for (int step = 0; step < 16; ++step) {
        const Writes row = rowWrites(edition, frame.a[15 - step], frame.b[15 - step]);
        w.insert(w.end(), row.begin(), row.end());
    }
    return w;
}

inline ScanOptions fastScan() {
    return ScanOptions{.rowPause = std::chrono::microseconds(20), .realtime = false};
}

}  // namespace glint::test

#include "port/board_model.h"

namespace glint::test {

// The board model as oracle: the LEDs that were lit at any time while `writes` were sent, one
// write per nanosecond.
inline FrameBytes litCells(const Writes& writes) {
    BoardModel model;
    std::int64_t t = 0;
    for (const Write& w : writes) model.write(w.port, w.value, ++t);
    const BoardModel::Account account = model.takeAccount(t + 1);
    FrameBytes lit{};
    for (std::size_t i = 0; i < lit.size(); ++i) lit[i] = account.litNs[i] > 0 ? 1 : 0;
    return lit;
}

}  // namespace glint::test
