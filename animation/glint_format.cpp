/*
 * Parses .glint text: a header line, then frame lines of hex row words with an optional duration,
 * section lines and comments. parseGlint splits the text into lines and checks the header itself;
 * Reader takes each later line, collecting cells, one duration per frame and sections with their
 * line numbers. Sections are checked in finish, once the frame count is known. Any problem stops
 * the parse, and the partial frames and timing are cleared so only the problem remains.
 * looksLikeGlint checks only the start of a text.
 */
#include "animation/glint_format.h"

#include <algorithm>
#include <charconv>

#include "core/state.h"

namespace glint {
namespace {

// The UTF-8 byte order mark, skipped wherever it leads the text.
constexpr std::string_view kBom = "\xEF\xBB\xBF";
// A frame number larger than this is past any animation, and read as this.
constexpr long long kPastAnyFrame = 999'999'999;
// Each hex digit holds four bits, so a row word of kGlintRowDigits digits covers every column.
static_assert(kSide == kGlintRowDigits * 4, "a row word holds one bit per column");

bool blank(char c) { return c == ' ' || c == '\t'; }

// Runs of spaces and tabs separate fields and never yield an empty one: " a\t b " gives "a" and
// "b".
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && blank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !blank(line[i])) ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// A whole decimal number, no sign, no blanks; -1 when it is none or too large.
long long number(std::string_view text) {
    // At most 12 digits, so the value fits a long long. from_chars accepts a leading minus, so
    // that is refused below; "007" reads as 7.
    if (text.empty() || text.size() > 12) return -1;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && text.front() != '-' ? value : -1;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Example: a 30-byte word shows its first 24 bytes and an ellipsis.
std::string quoted(std::string_view text) {
    constexpr std::size_t kShown = 24;
    return "\"" + std::string(text.substr(0, kShown)) + (text.size() > kShown ? "…" : "") + "\"";
}

// Bytes that form valid UTF-8 (no overlong forms, surrogates or code points past U+10FFFF) with
// no control character but tab.
bool cleanUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t') || c == 0x7f) return false;
            ++i;
            continue;
        }
        std::size_t more = 0;
        // Only the first continuation byte has narrowed bounds; later ones just need the 10xxxxxx
        // pattern.
        unsigned char lo = 0x80, hi = 0xbf;  // the bounds of the first continuation byte
        if (c >= 0xc2 && c <= 0xdf) {
            more = 1;
        } else if (c >= 0xe0 && c <= 0xef) {
            more = 2;
            // After E0 the first continuation must be A0 or above, which rules out overlong forms;
            // after ED it must be 9F or below, which rules out surrogates.
            lo = c == 0xe0 ? 0xa0 : lo;
            hi = c == 0xed ? 0x9f : hi;
        } else if (c >= 0xf0 && c <= 0xf4) {
            more = 3;
            // F0 needs 90 or above against overlong forms; F4 allows up to 8F, ending at U+10FFFF.
            // Bytes C0, C1 and above F4 fall to the else branch.
            lo = c == 0xf0 ? 0x90 : lo;
            hi = c == 0xf4 ? 0x8f : hi;
        } else {
            return false;
        }
        // A sequence cut off by the end of the line is refused: E2 82 at the end leaves two bytes
        // where three are needed.
        if (s.size() - i <= more) return false;
        for (std::size_t k = 1; k <= more; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if (k == 1 ? (b < lo || b > hi) : (b & 0xc0) != 0x80) return false;
        }
        i += more + 1;
    }
    return true;
}

class Reader {
public:
    explicit Reader(GlintParse& out) : out_(out) {}

    // False once the text has a problem.
    bool line(std::size_t number, std::string_view text) {
        line_ = number;
        if (!cleanUtf8(text)) return fail("it is not UTF-8 text without control characters");
        const std::vector<std::string_view> f = fields(text);
        // Blank lines and lines whose first field starts with '#' are skipped; a '#' later in a
        // line is an ordinary character.
        if (f.empty() || f.front().front() == '#') return true;
        if (f.front() == "section") return section(text, f);
        return frame(f);
    }

    bool finish() {
        // This problem carries no line number, because no single line causes it.
        if (out_.frameCount == 0) return failText("it holds no frame");
        // Each section is checked against the sections already accepted, in order of their first
        // frame, and line_ is reset so an error names that section's own line.
        std::stable_sort(sections_.begin(), sections_.end(),
                         [](const auto& a, const auto& b) { return a.first.first < b.first.first; });
        for (auto& [section, lineNumber] : sections_) {
            line_ = lineNumber;
            if (std::string problem = sectionProblem(out_.timing, out_.frameCount, section); !problem.empty())
                return fail(problem);
            out_.timing.sections.push_back(std::move(section));
        }
        // Durations that are all 0 leave the timing without durations, as a file without any
        // duration fields does.
        if (std::none_of(durations_.begin(), durations_.end(), [](auto d) { return d != 0; }))
            durations_.clear();
        out_.timing.durations = std::move(durations_);
        return true;
    }

    bool fail(const std::string& problem) {
        return failText("line " + std::to_string(line_) + ": " + problem);
    }
    bool failText(std::string problem) {
        out_.problem = std::move(problem);
        return false;
    }

private:
    bool frame(const std::vector<std::string_view>& f) {
        // A frame line holds exactly kSide fields, or kSide + 1 when a duration follows.
        if (f.size() < static_cast<std::size_t>(kSide) || f.size() > static_cast<std::size_t>(kSide) + 1)
            return fail("a frame line holds " + std::to_string(kSide) +
                        " rows of four hex digits and an optional duration; this one holds " +
                        std::to_string(f.size()) + (f.size() == 1 ? " field" : " fields"));
        // Checked before the frame is added, so the frame after kMaxFrames is the one refused.
        if (out_.frameCount == kMaxFrames)
            return failText("it holds more than " + std::to_string(kMaxFrames) +
                            " frames, the most an animation can have");
        const std::size_t base = out_.cells.size();
        out_.cells.resize(base + kCells, 0);
        for (int r = 0; r < kSide; ++r) {
            const std::string_view word = f[static_cast<std::size_t>(r)];
            // A bad digit sets bits to -1, which also ends the loop.
            int bits = word.size() == kGlintRowDigits ? 0 : -1;  // a longer word never reaches the arithmetic
            for (std::size_t k = 0; k < word.size() && bits >= 0; ++k)
                bits = hexDigit(word[k]) < 0 ? -1 : bits * 16 + hexDigit(word[k]);
            if (bits < 0)
                return fail("row " + std::to_string(r + 1) + ", " + quoted(word) +
                            ", is not four hex digits");
            // The first hex digit's highest bit is column 0: with four digits, "8001" lights
            // columns 0 and 15.
            for (int c = 0; c < kSide; ++c)
                if ((bits >> (kSide - 1 - c)) & 1)
                    out_.cells[base + static_cast<std::size_t>(cellIndex(r, c))] = 1;
        }
        std::uint32_t duration = 0;
        if (f.size() > static_cast<std::size_t>(kSide)) {
            std::string_view d = f.back();
            // Accepts ms, MS or Ms after at least one digit: "120ms" reads 120, while "ms" alone
            // or "120mS" is refused.
            const bool ms = d.size() > 2 && (d.ends_with("ms") || d.ends_with("MS") || d.ends_with("Ms"));
            const long long value = ms ? number(d.substr(0, d.size() - 2)) : -1;
            if (value < 0) return fail(quoted(d) + " is not a duration such as 120ms");
            if (value < kMinDurationMs || value > kMaxDurationMs)
                return fail("the duration " + std::string(d) + " lies outside " +
                            std::to_string(kMinDurationMs) + "-" + std::to_string(kMaxDurationMs) + " ms");
            duration = static_cast<std::uint32_t>(value);
        }
        // Every frame pushes one entry, 0 when it has no duration, so entry k belongs to frame k +
        // 1.
        durations_.push_back(duration);
        ++out_.frameCount;
        return true;
    }

    bool section(std::string_view text, const std::vector<std::string_view>& f) {
        const auto form = [&] { return fail("a section is written \"section FIRST-LAST xREPEATS NAME\""); };
        if (f.size() < 3) return form();
        const std::string_view range = f[1];
        const std::size_t dash = range.find('-');
        // A range such as "3-7" with repeats such as "x2" is required; "3" or "-7" fails through
        // the form lambda.
        if (dash == std::string_view::npos || f[2].size() < 2 || (f[2][0] != 'x' && f[2][0] != 'X'))
            return form();
        const long long first = number(range.substr(0, dash)), last = number(range.substr(dash + 1));
        const long long repeats = number(f[2].substr(1));
        if (first < 0 || last < 0 || repeats < 0) return form();
        // The name is the rest of the line after the repeats, as written.
        const std::size_t nameAt = static_cast<std::size_t>(f[2].data() + f[2].size() - text.data());
        std::string_view name = text.substr(nameAt);
        while (!name.empty() && blank(name.front())) name.remove_prefix(1);
        while (!name.empty() && blank(name.back())) name.remove_suffix(1);
        // Repeats are checked at once; frame numbers wait until finish.
        if (repeats < 1 || repeats > kMaxRepeats)
            return fail("a section plays 1 to " + std::to_string(kMaxRepeats) + " times, not " +
                        std::string(f[2].substr(1)));
        // Frame numbers are checked once all frames are known; a number past any animation stays past it.
        const auto frameNumber = [](long long v) { return static_cast<int>(std::min(v, kPastAnyFrame)); };
        Section s{frameNumber(first), frameNumber(last), static_cast<int>(repeats), std::string(name)};
        sections_.emplace_back(std::move(s), line_);
        return true;
    }

    GlintParse& out_;
    std::size_t line_ = 0;
    std::vector<std::uint32_t> durations_;
    std::vector<std::pair<Section, std::size_t>> sections_;
};

// The first line's verdict: empty when it is "glint 1".
std::string headerProblem(std::string_view line) {
    const std::vector<std::string_view> f = fields(line);
    const std::string expected = std::string(kGlintMagic) + " " + std::to_string(kGlintVersion);
    if (f.size() != 2 || f[0] != kGlintMagic)
        return "it is not a .glint file (its first line is not \"" + expected + "\")";
    const long long version = number(f[1]);
    // A lower version and a field that is not a number (-1) both get the generic message.
    if (version == kGlintVersion) return {};
    if (version > kGlintVersion)
        return "it was written by a newer glintboard (format version " + std::string(f[1]) +
               "; this one reads version " + std::to_string(kGlintVersion) + ")";
    return "its first line names no format version this glintboard reads (\"" + expected + "\")";
}

}  // namespace

bool looksLikeGlint(std::string_view text) {
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);  // as the first line is read
    // The magic must end at a blank or at the text's end, so "glintX" does not match. No version
    // is checked: "glint 2" matches, and parseGlint then reports a newer format.
    return text.starts_with(kGlintMagic) &&
           (text.size() == kGlintMagic.size() || blank(text[kGlintMagic.size()]));
}

GlintParse parseGlint(std::string_view text) {
    GlintParse out;
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    if (text.empty()) {
        out.problem = "it is empty";
        return out;
    }
    Reader reader(out);
    std::size_t number = 0;
    bool ok = true;
    while (ok && !text.empty()) {
        // With no newline left, npos gives the rest of the text as the last line.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // No newline means nothing is left after this line.
        text.remove_prefix(std::min(end + 1, text.size()));
        // CR LF line ends are read like LF ones.
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (++number == 1) {
            out.problem = headerProblem(line);
            ok = out.problem.empty();
        } else {
            ok = reader.line(number, line);
        }
    }
    if (ok) ok = reader.finish();
    // On any failure only the problem is kept; cells, frame count and timing are cleared.
    if (!ok) {
        out.cells.clear();
        out.frameCount = 0;
        out.timing = {};
    }
    return out;
}

}  // namespace glint
