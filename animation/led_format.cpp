#include "animation/led_format.h"

#include <array>
#include <bit>
#include <climits>
#include <cstring>

#include "animation/text_lines.h"

namespace glint {
namespace {

constexpr std::size_t kCellsPerFrame = 256;

bool isBlank(char ch) { return ch == ' ' || ch == '\t'; }
bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The lines that Save writes for 0 and 1 are " 0 \r\n" and " 1 \r\n": read as one little-endian
// word, they differ only in the lowest bit of the digit.
constexpr std::uint64_t kFiveBytes = 0xFF'FF'FF'FF'FFull;
constexpr std::uint64_t kBitPattern = 0x0A'0D'20'30'20ull;
constexpr std::uint64_t kBitMask = kFiveBytes & ~0x01'00ull;

}  // namespace

int ledLineValue(std::string_view line) {
    std::size_t i = 0;
    const std::size_t n = line.size();
    auto skipBlanks = [&] {
        while (i < n && isBlank(line[i])) ++i;
    };

    skipBlanks();
    bool negative = false;
    if (i < n && (line[i] == '+' || line[i] == '-')) {
        negative = line[i] == '-';
        ++i;
    }

    // Whole part. Anything above 999 is out of range whatever follows, so it is not counted on.
    int whole = 0;
    bool huge = false;
    for (skipBlanks(); i < n && isDigit(line[i]); ++i, skipBlanks()) {
        if (!huge) whole = whole * 10 + (line[i] - '0');
        if (whole > 999) huge = true;
    }
    if (huge) return -1;

    // Fraction, rounded half to even on its exact decimal digits.
    bool roundUp = false;
    if (i < n && line[i] == '.') {
        ++i;
        skipBlanks();
        if (i < n && isDigit(line[i])) {
            const int first = line[i] - '0';
            bool restNonZero = false;
            for (++i, skipBlanks(); i < n && isDigit(line[i]); ++i, skipBlanks())
                if (line[i] != '0') restNonZero = true;
            if (first > 5 || (first == 5 && restNonZero)) roundUp = true;
            if (first == 5 && !restNonZero) roundUp = (whole % 2) == 1;
        }
    }

    const int magnitude = whole + (roundUp ? 1 : 0);
    if (negative && magnitude != 0) return -1;
    if (magnitude > 255) return -1;
    return magnitude;
}

LedParse parseLed(std::string_view text) {
    LedParse result;
    const std::size_t n = text.size();
    const char* p = text.data();
    std::vector<std::uint8_t>& cells = result.cells;
    cells.reserve(n / 5 + 1);

    std::size_t pos = 0;
    while (pos < n) {
        if constexpr (std::endian::native == std::endian::little) {
            // The lines that Save writes, taken a word at a time.
            while (pos + 8 <= n) {
                std::uint64_t word;
                std::memcpy(&word, p + pos, sizeof word);
                if ((word & kBitMask) != kBitPattern) break;
                cells.push_back(static_cast<std::uint8_t>((word >> 8) & 1));
                pos += 5;
            }
            if (pos >= n) break;
        }
        const int value = ledLineValue(nextLine(text, pos));
        if (value < 0) {
            result.problem = LedProblem::ValueOutOfRange;
            result.line = cells.size() + 1;
            cells.clear();
            return result;
        }
        cells.push_back(static_cast<std::uint8_t>(value));
    }

    if (cells.empty()) {
        result.problem = LedProblem::NoLines;
        return result;
    }
    const std::size_t frames = (cells.size() + kCellsPerFrame - 1) / kCellsPerFrame;
    if (frames > static_cast<std::size_t>(INT_MAX)) {
        result.problem = LedProblem::TooManyFrames;
        cells.clear();
        return result;
    }
    cells.resize(frames * kCellsPerFrame, 0);
    result.frameCount = static_cast<int>(frames);
    return result;
}

void appendLedLines(std::string& out, const std::uint8_t* cells, std::size_t count) {
    struct Line {
        std::array<char, 8> text{};
        std::size_t size = 0;
    };
    static const std::array<Line, 256> lines = [] {
        std::array<Line, 256> table{};
        for (int v = 0; v < 256; ++v) {
            const std::string s = " " + std::to_string(v) + " \r\n";
            std::memcpy(table[v].text.data(), s.data(), s.size());
            table[v].size = s.size();
        }
        return table;
    }();
    for (std::size_t k = 0; k < count; ++k) {
        const Line& line = lines[cells[k]];
        out.append(line.text.data(), line.size);
    }
}

}  // namespace glint
