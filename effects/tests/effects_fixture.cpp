/*
 * Implements the harness frame setup and the text pictures the tests compare. A grid becomes 16
 * lines of X and ., and a frame cell counts as lit only where its byte is exactly 1.
 */
#include "effects_fixture.h"

#include <algorithm>

namespace glint::test {
void Harness::setFrames(int count, int current) {
    // Every frame starts dark: count * kCells zero bytes, with frames laid end to end.
    s.doc.assign(std::vector<std::uint8_t>(static_cast<std::size_t>(count) * kCells, 0));
    s.doc.setCurrentFrame(current);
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
    // at() throws std::out_of_range for a cell outside the grid, so a wrong cell number in a test
    // fails at once.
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
