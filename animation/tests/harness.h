#pragma once

// A harness over the shared fakes for the tests of the animation commands.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/context.h"
#include "testing/fakes.h"

namespace glint::test {

// A window model without a window.
struct Harness {
    explicit Harness(Edition edition = Edition::Full);
    WindowState s;
    Controls c;
    fakes::CountingRegisters port;
    fakes::ScriptedDialogs dialogs;
    fakes::SettableClock clock;
    fakes::ScriptedRandom random{0.5};
    Context ctx{s, c, port, dialogs, clock, random};

    void answer(const std::optional<std::string>& path) { dialogs.answers.push_back(path); }
    [[nodiscard]] bool visible(Ctl id) const { return c.visible(id); }
    [[nodiscard]] std::string label2() const { return c.caption(Ctl::Label2); }
    // Which of Command21 ... Command26 are shown, e.g. "21 22 25".
    [[nodiscard]] std::string frameButtons() const;
    // The frame as the store holds it and as the grid shows it.
    [[nodiscard]] std::vector<std::uint8_t> frame(int n) const;
    [[nodiscard]] std::vector<std::uint8_t> gridBytes() const;
    // An animation of `frames` frames in which frame n has its first n cells lit.
    void makeAnimation(int frames, int current = 1);
};

// The text of a .led file of the given cells, as the program writes it.
std::string ledText(const std::vector<std::uint8_t>& cells);
// Cells of `frames` frames in which frame n has its first n cells lit.
std::vector<std::uint8_t> countingFrames(int frames);

void writeBytes(const QString& path, const std::string& bytes);
std::string readBytes(const QString& path);

}  // namespace glint::test
