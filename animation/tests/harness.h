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
    fakes::CountingRegisters port;
    fakes::ScriptedDialogs dialogs;
    fakes::SettableClock clock;
    fakes::ScriptedRandom random{0.5};
    Context ctx{s, port, dialogs, clock, random};

    void answer(const std::optional<std::string>& path) { dialogs.answers.push_back(path); }
    // The counter below the frame buttons.
    [[nodiscard]] std::string label2() const { return s.view.counterText; }
    [[nodiscard]] const TimerState& timer(RunTimer t) const { return s.run.timer(t); }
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
