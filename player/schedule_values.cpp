/*
 * Parses the single values of a schedule, which are day names, day ranges and times of day, and
 * tests file-name endings, using Qt strings for trimming, case and splitting.
 */
#include "player/schedule_values.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>

namespace glint {
namespace {

constexpr std::array<const char*, 7> kDayNames{"monday", "tuesday",  "wednesday", "thursday",
                                               "friday", "saturday", "sunday"};

// Needs at least three letters and matches only the three-letter abbreviation or the full name:
// "mon" and "monday" give 0, "mond" gives nothing.
std::optional<int> dayOf(const QString& name) {
    if (name.size() < 3) return std::nullopt;
    for (std::size_t i = 0; i < kDayNames.size(); ++i) {
        const QString full = QString::fromLatin1(kDayNames[i]);
        if (name == full.left(3) || name == full) return static_cast<int>(i);
    }
    return std::nullopt;
}

bool endsWithAny(const std::string& name, const QStringList& suffixes) {
    const QString text = QString::fromStdString(name);
    return std::any_of(suffixes.begin(), suffixes.end(),
                       [&text](const QString& suffix) { return text.endsWith(suffix, Qt::CaseInsensitive); });
}

}  // namespace

std::optional<unsigned> parseDays(const std::string& text) {
    const QString name = QString::fromStdString(text).trimmed().toLower();
    // Bits 0 to 4 are Monday to Friday; bits 5 and 6 are Saturday and Sunday.
    if (name == "weekdays") return 0x1FU;
    if (name == "weekend") return 0x60U;
    const qsizetype dash = name.indexOf('-');
    if (dash < 0) {
        const std::optional<int> day = dayOf(name);
        if (!day) return std::nullopt;
        return 1U << *day;
    }
    const std::optional<int> first = dayOf(name.left(dash).trimmed());
    const std::optional<int> last = dayOf(name.mid(dash + 1).trimmed());
    if (!first || !last) return std::nullopt;
    unsigned bits = 0;
    // Walks from first to last modulo 7, so "fri-mon" sets bits 4, 5, 6 and 0 (0x71), and
    // "mon-mon" sets Monday alone.
    for (int d = *first;; d = (d + 1) % 7) {
        bits |= 1U << d;
        if (d == *last) break;
    }
    return bits;
}

std::optional<int> parseTimeOfDay(const std::string& text, bool end) {
    const QStringList parts = QString::fromStdString(text).split(':');
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    std::array<int, 3> values{0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        // Each part needs two digits, except the hour, which may have one: "7:05" gives 25500
        // seconds, while "7:5" is refused.
        if (parts[i].size() != 2 && !(i == 0 && parts[i].size() == 1)) return std::nullopt;
        values.at(static_cast<std::size_t>(i)) = parts[i].toInt(&ok);
        // toInt accepts a leading sign, so signs are refused separately.
        if (!ok || parts[i].front() == '+' || parts[i].front() == '-') return std::nullopt;
    }
    const auto [hour, minute, second] = values;
    // "24:00" or "24:00:00" is the end of the day, 86400, and only when end is true.
    if (end && hour == 24 && minute == 0 && second == 0) return 24 * 3600;
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return hour * 3600 + minute * 60 + second;
}

bool isPlaylistName(const std::string& name) { return endsWithAny(name, {".pat"}); }
bool isAnimationName(const std::string& name) { return endsWithAny(name, {".led", ".glint"}); }

bool isPlayableName(const std::string& name) {
    return endsWithAny(name, {".led", ".glint", ".pat", ".gif", ".png", ".bmp", ".jpg", ".jpeg"});
}

// Pads 0 to 9 with a zero: 7 gives "07".
std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace glint
