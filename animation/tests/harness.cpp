#include "animation/tests/harness.h"

#include <gtest/gtest.h>

#include <QFile>

#include "animation/led_format.h"
#include "core/frames.h"

namespace glint::test {

Controls animationControls(Edition edition) {
    std::vector<Control> t;
    auto add = [&t](const std::string& name, ControlKind kind, bool visible, Pic pic = Pic::None) {
        Control c;
        c.name = name;
        c.kind = kind;
        c.visible = visible;
        c.picture = pic;
        if (kind == ControlKind::Timer) c.interval = 1000;
        t.push_back(c);
    };
    const bool full = edition == Edition::Full;
    for (int n = 1; n <= 28; ++n)
        add("Command" + std::to_string(n), ControlKind::Button, n < 21 || n > 26 || n == 25);
    add("Command33", ControlKind::Button, true);
    if (full) {
        for (int n : {29, 30, 31, 39}) add("Command" + std::to_string(n), ControlKind::Button, true);
        for (int n : {32, 34}) add("Command" + std::to_string(n), ControlKind::Button, false);
    }
    add("Label1", ControlKind::Label, true);
    add("Label2", ControlKind::Label, true);
    add("Image4", ControlKind::Picture, false, Pic::LedLit);
    add("Image5", ControlKind::Picture, false, Pic::LedUnlit);
    add("Image6", ControlKind::Picture, false, full ? Pic::Play45 : Pic::Play21);
    add("Image7", ControlKind::Picture, false, Pic::StopSquare);
    add("Image8", ControlKind::Picture, false, Pic::PlugOn);
    add("Image9", ControlKind::Picture, false, Pic::PlugOff);
    add("Image10", ControlKind::Picture, false, Pic::MonitorOn);
    add("Image11", ControlKind::Picture, false, Pic::MonitorOff);
    add("Timer2", ControlKind::Timer, false);
    if (full)
        for (const char* timer : {"Timer3", "Timer4", "Timer5"}) add(timer, ControlKind::Timer, false);
    Controls controls(std::move(t));
    controls.setCaption("Label1", "3,3 Hz");
    controls.setCaption("Label2", "1/1");
    controls.setPicture("Command33", full ? Pic::Play45 : Pic::Play21);
    controls.setToolTip("Command33", "Start");
    controls.setPicture("Command27", Pic::MonitorOn);
    controls.setToolTip("Command27", "Matrix off");
    return controls;
}

Harness::Harness(Edition edition) : c(animationControls(edition)) {
    s.edition = edition;
    if (edition == Edition::AnimOnly) s.windowCaption = "GLINTBOARD - NEW";
}

std::string Harness::frameButtons() const {
    std::string out;
    for (int n = 21; n <= 26; ++n) {
        if (!c.visible("Command" + std::to_string(n))) continue;
        if (!out.empty()) out += ' ';
        out += std::to_string(n);
    }
    return out;
}

std::vector<std::uint8_t> Harness::frame(int n) const {
    const auto begin = s.frameStore.begin() + static_cast<std::ptrdiff_t>(n - 1) * kCells;
    return {begin, begin + kCells};
}

std::vector<std::uint8_t> Harness::gridBytes() const {
    std::vector<std::uint8_t> out(kCells);
    for (int k = 0; k < kCells; ++k) out[k] = s.grid[k] ? 1 : 0;
    return out;
}

void Harness::makeAnimation(int frames, int current) {
    s.frameStore = countingFrames(frames);
    s.frameCount = frames;
    s.currentFrame = current;
    c.setCaption("Label2", frameCounterText(s));
    chitmat(s);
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
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

std::string readBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<unreadable>";
    return f.readAll().toStdString();
}

}  // namespace glint::test
