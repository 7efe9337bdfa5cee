#include "effects_fixture.h"

#include <algorithm>

namespace glint::test {
namespace {

Control control(std::string name, ControlKind kind, std::string toolTip, Pic pic = Pic::None) {
    Control c;
    c.name = std::move(name);
    c.kind = kind;
    c.toolTip = std::move(toolTip);
    c.picture = pic;
    return c;
}

}  // namespace

Controls effectsControls() {
    std::vector<Control> t;
    for (int n = 1; n <= 34; ++n)
        t.push_back(control("Command" + std::to_string(n), ControlKind::Button, ""));
    t.push_back(control("Image6", ControlKind::Picture, "", Pic::Play45));
    t.push_back(control("Image7", ControlKind::Picture, "", Pic::StopSquare));
    Control label = control("Label2", ControlKind::Label, "");
    label.caption = "1/1";
    t.push_back(label);
    for (const char* name : {"Timer2", "Timer3", "Timer4", "Timer5"}) {
        Control timer = control(name, ControlKind::Timer, "");
        timer.visible = false;
        timer.interval = 1000;
        t.push_back(timer);
    }
    Controls c(std::move(t));
    c.setPicture("Command33", Pic::Play45);
    c.setToolTip("Command33", "Start");
    c.hide("Command32");
    c.hide("Command34");
    return c;
}

void Harness::setFrames(int count, int current) {
    s.frameStore.assign(static_cast<std::size_t>(count) * kCells, 0);
    s.frameCount = count;
    s.currentFrame = current;
}

std::string picture(const std::array<bool, kCells>& grid) {
    std::string out;
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) out += grid[cellIndex(row, column)] ? 'X' : '.';
        out += '\n';
    }
    return out;
}

std::array<bool, kCells> gridOf(const FrameBytes& frame) {
    std::array<bool, kCells> grid{};
    for (int k = 0; k < kCells; ++k) grid[k] = frame[k] == 1;
    return grid;
}

std::string picture(const FrameBytes& frame) { return picture(gridOf(frame)); }

std::string pictureOf(const std::vector<int>& litCells) {
    std::array<bool, kCells> grid{};
    for (int cell : litCells) grid.at(cell) = true;
    return picture(grid);
}

std::string boxPicture(const std::array<bool, kCells>& grid, int row, int column, int height) {
    std::string out;
    for (int r = 0; r < height; ++r) {
        if (r > 0) out += ' ';
        for (int c = 0; c < 3; ++c) out += grid[cellIndex(row + r, column + c)] ? 'X' : '.';
    }
    return out;
}

bool allDark(const std::array<bool, kCells>& grid) {
    return std::none_of(grid.begin(), grid.end(), [](bool lit) { return lit; });
}

}  // namespace glint::test
