#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/context.h"
#include "core/frames.h"
#include "editing/editing.h"
#include "testing/fakes.h"

namespace glint::test {

// A window in the editing state with one empty frame, and helpers to set up pictures.
class EditingTest : public ::testing::Test {
protected:
    WindowState s;
    fakes::CountingRegisters port;
    fakes::ScriptedDialogs dialogs;
    fakes::SettableClock clock;
    fakes::ScriptedRandom random{0.0};
    Context ctx{s, port, dialogs, clock, random};

    // frameCount frames, frame n filled with the byte n * 3 (so never a plain 0/1 picture), and
    // `current` shown on the grid.
    void useFrames(int frameCount, int current) {
        std::vector<std::uint8_t> cells(static_cast<std::size_t>(frameCount) * kCells, 0);
        for (std::size_t i = 0; i < cells.size(); ++i)
            cells[i] = static_cast<std::uint8_t>((i / kCells + 1) * 3);
        s.doc.assign(std::move(cells));
        s.doc.setCurrentFrame(current);
        setImage({});
    }

    // Shows exactly the given cells lit, on the grid and in the current frame.
    void setImage(std::initializer_list<int> lit) { setImage(std::vector<int>(lit)); }
    void setImage(const std::vector<int>& lit) {
        CellBits cells{};
        for (int k : lit) cells[static_cast<std::size_t>(k)] = true;
        storeCells(s, cells);
    }
    void setImage(const std::array<bool, kCells>& grid) { storeCells(s, grid); }

    [[nodiscard]] std::vector<int> shownCells() const {
        std::vector<int> out;
        for (int k = 0; k < kCells; ++k)
            if (gridCells(s)[static_cast<std::size_t>(k)]) out.push_back(k);
        return out;
    }

    // The grid and the current frame hold the same picture, every byte 0 or 1.
    void expectStoredAsShown() const {
        const FrameBytes f = currentFrameBytes(s);
        for (int k = 0; k < kCells; ++k)
            ASSERT_EQ(f[static_cast<std::size_t>(k)], gridCells(s)[static_cast<std::size_t>(k)] ? 1 : 0)
                << "cell " << k;
    }
};

// Names each case of a parameterised test after the `name` of its row.
struct ByName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};

// An uneven picture: no symmetry, so every transform changes it.
inline std::array<bool, kCells> unevenImage() {
    std::array<bool, kCells> g{};
    for (int k = 0; k < kCells; ++k) g[static_cast<std::size_t>(k)] = (k * 7 + k / 16 * 3) % 5 < 2 || k == 1;
    return g;
}

}  // namespace glint::test
