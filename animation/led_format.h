#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glint {

// The .led animation file: one cell per line, in store order, each line a blank, the value in
// decimal and a blank, ended by CR LF. No header; 256 lines make a frame.

enum class LedProblem {
    None,
    NoLines,          // the text holds no line at all
    ValueOutOfRange,  // a line's number lies outside 0..255
    NotCellLine,      // a line holds something besides its number: not a .led file
    TooManyFrames,    // more than kMaxFrames frames
    NotText,          // a NUL or another control byte (other than CR, LF and tab) anywhere: not a .led
                      // file, whatever else is wrong with it
};

struct LedParse {
    LedProblem problem = LedProblem::None;
    std::size_t line = 0;  // 1-based line of a ValueOutOfRange or NotCellLine
    // Without a problem, the lines of a last frame that was short (its other cells are 0); 0 when
    // the last frame was whole.
    std::size_t lastFrameLines = 0;
    // Without a problem: 256 * frameCount cells; cells for which the text has no line are 0.
    std::vector<std::uint8_t> cells;
    int frameCount = 0;
};

// The value of one line: the decimal number at its start (optional sign, a point as decimal
// mark), blanks anywhere ignored, rounded half to even; 0 when the line holds no number (it is
// empty or blank). Returns kOutOfRange when the value lies outside 0..255, and kNotCellLine when
// the line holds anything but the number and blanks ("hello", "7abc", "1e3").
inline constexpr int kOutOfRange = -1;
inline constexpr int kNotCellLine = -2;
int ledLineValue(std::string_view line);

// Reads a .led text fed in pieces of any size, as they come from the file; frames = lines / 256
// rounded up, at most kMaxFrames. After a problem the rest is only looked at for control bytes,
// so that where the pieces end never changes the verdict.
class LedReader {
public:
    // The expected length of the whole text, to size the store once.
    explicit LedReader(std::size_t expectedBytes = 0);
    void feed(std::string_view bytes);
    // The end of the text: the last line may lack its line end.
    LedParse finish();

private:
    void takeText(std::string_view bytes);  // holds no control byte
    void takeLine(std::string_view line);
    std::size_t takeWrittenLines(std::string_view bytes, std::size_t pos);

    std::vector<std::uint8_t> cells_;  // zeroed, grown as lines come; count_ of them are read
    std::size_t count_ = 0;
    std::string partial_;  // the start of a line whose end has not come yet
    bool skipLf_ = false;  // the last piece ended with CR: an LF next belongs to that line end
    LedProblem problem_ = LedProblem::None;
    std::size_t problemLine_ = 0;
};

// Reads a whole text at once.
LedParse parseLed(std::string_view text);

// Appends the lines of `count` cells, exactly as the program has always written them.
void appendLedLines(std::string& out, const std::uint8_t* cells, std::size_t count);

}  // namespace glint
