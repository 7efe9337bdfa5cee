#pragma once

// A started window model of either edition over the shared fakes, for the tests of undo, unsaved
// changes, recovery and the command states.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/frames.h"
#include "port/backends.h"
#include "port/link.h"
#include "testing/fakes.h"
#include "window/form1.h"

namespace glint::test {

struct Window {
    explicit Window(Edition edition = Edition::Full)
        : link(port, edition), form(edition, link, nullptr, dialogs, clock, random) {
        form.load();
    }
    NullPort port;
    PortLink link;
    fakes::ScriptedDialogs dialogs;
    fakes::SettableClock clock{TimeOfDay{12, 34, 56, 0}};
    fakes::ScriptedRandom random{0.01};
    Form1 form;

    [[nodiscard]] const WindowState& s() const { return form.state(); }
    [[nodiscard]] const Controls& c() const { return form.controls(); }
    void click(Ctl id, const std::string& answer = {}) {
        if (!answer.empty()) dialogs.answers.push_back(answer);
        form.click(id);
    }
    // A click on the grid cell (row, column): the pointer moves there and is released.
    void drawCell(int row, int column) {
        form.gridMouseMove(static_cast<float>(column * 240 + 120), static_cast<float>(row * 240 + 120));
        form.gridMouseUp();
    }
    // Puts `cells` in place as if loaded, with `current` shown and its buttons as the frame calls for.
    void use(std::vector<std::uint8_t> cells, int current) {
        WindowState& st = form.stateForTest();
        st.doc.assign(std::move(cells));
        st.doc.setCurrentFrame(current);
        form.frameChangedForTest();
    }
    // The grid as the window shows it.
    [[nodiscard]] CellBits grid() const { return form.grid(); }
    // Which of Command21 ... Command26 are shown, e.g. "21 22 25".
    [[nodiscard]] std::string frameButtons() const {
        std::string out;
        for (int n = 21; n <= 26; ++n) {
            if (!c().visible(commandButton(n))) continue;
            if (!out.empty()) out += ' ';
            out += std::to_string(n);
        }
        return out;
    }
};

// `frames` frames whose cells hold every byte value: cell k of frame n is (k * 7 + n) % 256, so
// values 2..255 of hand-edited files appear in every frame next to lit and unlit cells.
inline std::vector<std::uint8_t> everyValueFrames(int frames) {
    std::vector<std::uint8_t> cells(static_cast<std::size_t>(frames) * kCells);
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = static_cast<std::uint8_t>((i % kCells * 7 + i / kCells + 1) % 256);
    return cells;
}

}  // namespace glint::test
