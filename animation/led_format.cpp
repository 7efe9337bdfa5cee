#include "animation/led_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "core/state.h"

namespace glint {
namespace {

constexpr std::size_t kCellsPerFrame = 256;
constexpr std::size_t kMaxCells = kCellsPerFrame * static_cast<std::size_t>(kMaxFrames);

// Bytes that no text file holds; CR, LF and tab are line ends and blanks.
bool isControlByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && c != '\r' && c != '\n' && c != '\t') || u == 0x7F;
}

bool isBlank(char ch) { return ch == ' ' || ch == '\t'; }
bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The lines that Save writes for 0 and 1 are " 0 \r\n" and " 1 \r\n": read as one little-endian
// word, they differ only in the lowest bit of the digit.
constexpr std::uint64_t kFiveBytes = 0xFF'FF'FF'FF'FFull;
constexpr std::uint64_t kBitPattern = 0x0A'0D'20'30'20ull;
constexpr std::uint64_t kBitMask = kFiveBytes & ~0x01'00ull;

// A line as Save writes it for any value, " <value> \r\n", at `p` (7 bytes readable): its length,
// with the value in `value`; 0 for any other line, which is then read in full by ledLineValue.
std::size_t writtenLine(const char* p, std::uint8_t& value) {
    if (p[0] != ' ') return 0;
    unsigned v = 0;
    std::size_t i = 1;
    for (; i <= 3 && isDigit(p[i]); ++i) v = v * 10 + static_cast<unsigned>(p[i] - '0');
    if (i == 1 || v > 255 || p[i] != ' ' || p[i + 1] != '\r' || p[i + 2] != '\n') return 0;
    value = static_cast<std::uint8_t>(v);
    return i + 3;
}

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

LedReader::LedReader(std::size_t expectedBytes)
    : cells_(std::min(expectedBytes / 5, kMaxCells) + kCellsPerFrame, 0) {}

void LedReader::takeLine(std::string_view line) {
    const int value = ledLineValue(line);
    if (value < 0) {
        problem_ = LedProblem::ValueOutOfRange;
        problemLine_ = count_ + 1;
        return;
    }
    if (count_ == kMaxCells) {
        problem_ = LedProblem::TooManyFrames;
        return;
    }
    if (count_ == cells_.size()) cells_.resize(std::min(cells_.size() * 2, kMaxCells));
    cells_[count_++] = static_cast<std::uint8_t>(value);
}

// The lines that Save writes, taken while 8 bytes are left: those of 0 and 1 a word at a time,
// the others digit by digit. Returns the position after them.
std::size_t LedReader::takeWrittenLines(std::string_view bytes, std::size_t pos) {
    const char* p = bytes.data() + pos;
    const char* const end = bytes.data() + bytes.size();
    const std::size_t room = std::min(cells_.size(), kMaxCells) - count_;
    std::uint8_t* out = cells_.data() + count_;
    std::size_t j = 0;
    while (j < room && end - p >= 8) {
        if constexpr (std::endian::native == std::endian::little) {
            std::uint64_t word;
            std::memcpy(&word, p, sizeof word);
            if ((word & kBitMask) == kBitPattern) {
                out[j++] = static_cast<std::uint8_t>((word >> 8) & 1);
                p += 5;
                continue;
            }
        }
        const std::size_t length = writtenLine(p, out[j]);
        if (length == 0) break;
        ++j;
        p += length;
    }
    count_ += j;
    return static_cast<std::size_t>(p - bytes.data());
}

void LedReader::feed(std::string_view bytes) {
    if (bytes.empty() || problem_ != LedProblem::None) return;
    // The lines before a control byte are read first: the first problem in the text is the one
    // told, however the text is cut into pieces.
    const auto control = std::find_if(bytes.begin(), bytes.end(), isControlByte);
    takeText(bytes.substr(0, static_cast<std::size_t>(control - bytes.begin())));
    if (control != bytes.end() && problem_ == LedProblem::None) problem_ = LedProblem::NotText;
}

void LedReader::takeText(std::string_view bytes) {
    std::size_t pos = 0;
    const std::size_t n = bytes.size();
    if (n == 0) return;
    if (skipLf_) {
        skipLf_ = false;
        if (bytes[0] == '\n') pos = 1;
    }
    while (pos < n && problem_ == LedProblem::None) {
        if (partial_.empty()) pos = takeWrittenLines(bytes, pos);
        if (pos >= n) break;
        const std::size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) {
            partial_.append(bytes.substr(pos));
            return;
        }
        if (partial_.empty()) {
            takeLine(bytes.substr(pos, end - pos));
        } else {
            partial_.append(bytes.substr(pos, end - pos));
            takeLine(partial_);
            partial_.clear();
        }
        pos = end + 1;
        if (bytes[end] == '\r') {
            if (pos == n)
                skipLf_ = true;
            else if (bytes[pos] == '\n')
                ++pos;
        }
    }
}

LedParse LedReader::finish() {
    LedParse result;
    // A final line end starts no new line; a last line without one counts.
    if (problem_ == LedProblem::None && !partial_.empty()) takeLine(partial_);
    partial_.clear();
    if (problem_ == LedProblem::None && count_ == 0) problem_ = LedProblem::NoLines;
    const std::size_t frames = (count_ + kCellsPerFrame - 1) / kCellsPerFrame;
    if (problem_ == LedProblem::None && frames > static_cast<std::size_t>(kMaxFrames))
        problem_ = LedProblem::TooManyFrames;
    result.problem = problem_;
    result.line = problemLine_;
    if (problem_ == LedProblem::None) {
        // Cells past the last line are still 0.
        cells_.resize(frames * kCellsPerFrame, 0);
        result.cells = std::move(cells_);
        result.frameCount = static_cast<int>(frames);
    }
    cells_ = {};
    count_ = 0;
    return result;
}

LedParse parseLed(std::string_view text) {
    LedReader reader(text.size());
    reader.feed(text);
    return reader.finish();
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
    // Room for the longest lines and a whole 8-byte copy at the last one; cut back afterwards.
    const std::size_t start = out.size();
    out.resize(start + count * 7 + 8);
    char* const begin = out.data() + start;
    char* p = begin;
    for (std::size_t k = 0; k < count; ++k) {
        const Line& line = lines[cells[k]];
        std::memcpy(p, line.text.data(), 8);
        p += line.size;
    }
    out.resize(start + static_cast<std::size_t>(p - begin));
}

}  // namespace glint
