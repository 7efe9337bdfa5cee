/*
 * Turns the TOML text of a schedule into a Schedule, stopping at the first problem and reporting
 * it as "NAME:LINE: text". parseSchedule parses the text with toml++, walks the top-level keys in
 * file order, and hands the [default] table and each [[slot]] table to Reader::readTable.
 * readTable fills a Slot key by key through the read helpers and the value parsers of
 * schedule_values. Reader holds the schedule's folder and the home folder so that file names
 * resolve against them. readScheduleFile reads the file from disk, bounds its size and supplies
 * the folder and home before calling parseSchedule.
 */
#include "player/schedule_file.h"

#include <toml++/toml.h>

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <vector>

#include "animation/file_io.h"
#include "player/schedule_values.h"

namespace glint {
namespace {

// A problem at a line of the file.
struct Problem {
    int line;
    std::string text;
};

// The line where a node begins in the text, as toml++ records it; used to place problems that
// concern a whole table.
int lineOf(const toml::node& node) { return static_cast<int>(node.source().begin.line); }

// The keys of a table in the order the file has them (a toml::table keeps them sorted by name),
// so that the first problem said is the first in the file.
struct Entry {
    std::string name;
    int line;
    int column;
    // Points into the table given to entriesOf, so an Entry is only usable while that table lives.
    const toml::node* node;
};
// Takes each key's own line and column, then sorts by line and then by column, so keys sharing a
// line, as in an inline table, keep their left-to-right order.
std::vector<Entry> entriesOf(const toml::table& table) {
    std::vector<Entry> entries;
    for (auto&& [key, node] : table)
        entries.push_back({std::string(key.str()), static_cast<int>(key.source().begin.line),
                           static_cast<int>(key.source().begin.column), &node});
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return entries;
}

// "the slot names both sparkle and clock: give one of them"
std::string bothNamed(const std::string& place, const std::string& first, const std::string& second) {
    std::string text = "the ";
    text += place;
    text += " names both ";
    text += first;
    text += " and ";
    text += second;
    text += ": give one of them";
    return text;
}

// The keys that say what a table plays; readTable lets a table have exactly one of them, tracking
// it in `what`.
constexpr std::array<std::string_view, 5> kWhat{"file", "clock", "sparkle", "text", "off"};

// Reads one table of the schedule into a Slot; the folder and home it holds serve only to resolve
// file names.
class Reader {
public:
    Reader(std::string folder, std::string home) : folder_(std::move(folder)), home_(std::move(home)) {}

    // What one table ([default] or a [[slot]]) plays, with its days and times for a slot.
    std::optional<Problem> readTable(const toml::table& table, bool isSlot, Slot& slot) const {
        // Problems with the table as a whole, such as having nothing to play, are placed at the
        // table's own line.
        const int tableLine = lineOf(table);
        std::string what;
        // Kept as text until the loop ends, since whether one was given without the other is only
        // known then.
        std::optional<std::string> from, to;
        // The line of the last from or to key, used for problems about the pair; it starts at the
        // table's line.
        int timesLine = tableLine;
        for (const Entry& entry : entriesOf(table)) {
            const std::string& name = entry.name;
            const toml::node& node = *entry.node;
            const int line = entry.line;
            std::string problem;
            // days, from and to count only in a slot; in [default] they fall to the unknown-key
            // branch, so the default cannot be limited to days or times.
            if (name == "days" && isSlot) {
                problem = readDays(node, slot.days);
            } else if ((name == "from" || name == "to") && isSlot) {
                std::string text;
                problem = timeText(node, name, text);
                (name == "from" ? from : to) = text;
                timesLine = line;
            } else if (name == "brightness") {
                problem = readBrightness(node, slot.show.brightness);
            } else if (name == "fps") {
                problem = readRate(node, slot.show.framesPerSecond);
            } else if (std::find(kWhat.begin(), kWhat.end(), name) != kWhat.end()) {
                // A second play key is refused where it stands: with clock on one line and sparkle
                // on a later one, the problem is placed at sparkle.
                if (!what.empty())
                    problem = bothNamed(place(isSlot), what, name);
                else
                    problem = readWhat(name, node, slot.show);
                what = name;
            } else {
                problem = "unknown key \"" + name + "\" in " + place(isSlot, true) +
                          "; known: " + (isSlot ? "days, from, to, " : "") +
                          "file, clock, sparkle, text, off, brightness, fps";
            }
            // The first problem ends the reading, so only the earliest one in file order is
            // reported.
            if (!problem.empty()) return Problem{line, problem};
        }
        if (what.empty())
            return Problem{tableLine,
                           "the " + place(isSlot) +
                               " says nothing to play: give one of file, clock, sparkle, text or off"};
        // One of from and to without the other is refused; with neither, slot.from and slot.to
        // stay as the Slot had them.
        if (from.has_value() != to.has_value())
            return Problem{timesLine, "give both from and to, or neither for the whole day"};
        if (from) {
            // timeText already checked both texts with parseTimeOfDay, so these dereferences hold;
            // only `to` may be "24:00", which gives 86400.
            slot.from = *parseTimeOfDay(*from, false);
            slot.to = *parseTimeOfDay(*to, true);
            // Equal times, such as from "08:00" and to "08:00", are refused, and the message
            // points to leaving both out.
            if (slot.from == slot.to)
                return Problem{timesLine,
                               "from and to are both " + *from + "; leave both out for the whole day"};
        }
        // The runner's slotName names a slot in log messages by this line.
        slot.line = tableLine;
        return std::nullopt;
    }

private:
    // Names the table in messages: "slot" or "[default]", and "a slot" when it follows "in".
    static std::string place(bool isSlot, bool in = false) {
        if (isSlot) return in ? "a slot" : "slot";
        return "[default]";
    }

    // Fills show from the single play key; an empty result means it read, any other string is the
    // problem.
    std::string readWhat(const std::string& name, const toml::node& node, Show& show) const {
        if (name == "file") {
            const auto* value = node.as_string();
            if (value == nullptr || value->get().empty()) return "file must be the name of a file";
            const std::string& file = value->get();
            // Only the ending of the name is checked, without regard to case; whether the file
            // exists is not checked here.
            if (!isPlayableName(file))
                return "file \"" + file +
                       "\" is not an animation (.led, .glint), a playlist (.pat) or a picture (.gif, .png, "
                       ".bmp, "
                       ".jpg, "
                       ".jpeg)";
            show.kind = Show::Kind::File;
            show.path = resolve(file);
            return {};
        }
        if (name == "clock") {
            // value<std::string> gives nothing for a value that is not a string, which matches
            // neither face and so gets the problem.
            const std::optional<std::string> face = node.value<std::string>();
            if (face == "digital")
                show.kind = Show::Kind::DigitalClock;
            else if (face == "analog")
                show.kind = Show::Kind::AnalogClock;
            else
                return "clock must be \"digital\" or \"analog\"";
            return {};
        }
        if (name == "text") {
            const auto* value = node.as_string();
            if (value == nullptr || value->get().empty()) return "text must be a message";
            show.kind = Show::Kind::Text;
            show.text = value->get();
            return {};
        }
        // sparkle, off
        if (node.value<bool>() != true) return name + " must be true";
        show.kind = name == "off" ? Show::Kind::Off : Show::Kind::Sparkle;
        return {};
    }

    // Accepts one string or an array of strings and ORs the bits of each: "mon" with "sat-sun"
    // gives bits 0, 5 and 6. days is cleared first so that only the named days stay.
    static std::string readDays(const toml::node& node, unsigned& days) {
        std::vector<std::string> names;
        if (const auto* one = node.as_string()) {
            names.push_back(one->get());
        } else if (const auto* list = node.as_array()) {
            for (const toml::node& item : *list) {
                const auto* text = item.as_string();
                if (text == nullptr) return "days must be day names, such as [\"mon\", \"sat-sun\"]";
                names.push_back(text->get());
            }
        } else {
            return "days must be day names, such as [\"mon\", \"sat-sun\"]";
        }
        // An empty array is refused rather than read as no days.
        if (names.empty()) return "days must name at least one day";
        days = 0;
        for (const std::string& name : names) {
            const std::optional<unsigned> bits = parseDays(name);
            if (!bits)
                return "days: \"" + name +
                       "\" is not a day; use mon, tue, wed, thu, fri, sat, sun, a range such as mon-fri, "
                       "weekdays or "
                       "weekend";
            days |= *bits;
        }
        return {};
    }

    // Gives the time as text for readTable to parse again; unquoted TOML times and quoted strings
    // both arrive here.
    static std::string timeText(const toml::node& node, const std::string& name, std::string& text) {
        std::string wanted = name + " must be a time of day such as \"07:30\"" +
                             (name == "to" ? std::string(" (or \"24:00\")") : std::string());
        if (const auto* time = node.as_time()) {
            const toml::time& t = time->get();
            // Fractional seconds such as 07:30:00.5 cannot be kept in whole seconds, so they are
            // refused.
            if (t.nanosecond != 0) return wanted;
            // Seconds are written only when not zero: 07:30:00 becomes "07:30", 07:30:15 becomes
            // "07:30:15".
            text = twoDigits(t.hour) + ":" + twoDigits(t.minute) +
                   (t.second != 0 ? ":" + twoDigits(t.second) : "");
        } else if (const auto* value = node.as_string()) {
            text = value->get();
        } else {
            return wanted;
        }
        // Checks the text as readTable will parse it, with `end` set only for `to`, so a quoted
        // "24:00" passes only there.
        return parseTimeOfDay(text, name == "to") ? std::string() : wanted;
    }

    static std::string readBrightness(const toml::node& node, std::optional<int>& brightness) {
        const auto* value = node.as_integer();
        if (value == nullptr || value->get() < 0 || value->get() > 255)
            return "brightness must be a whole number from 0 to 255";
        brightness = static_cast<int>(value->get());
        return {};
    }

    static std::string readRate(const toml::node& node, std::optional<double>& rate) {
        const std::optional<double> value = node.value<double>();  // an integer too
        // Written as !(v > 0) so that NaN, for which every comparison is false, is refused along
        // with zero and negative rates.
        if (!value || !(*value > 0)) return "fps must be a number of frames per second above 0";
        rate = *value;
        return {};
    }

    // With home /home/user, "~/x.gif" gives /home/user/x.gif, keeping the name's slash. An
    // absolute name stays as it is. Any other name joins the folder and is cleaned, so folder
    // /srv/show with "../a.led" gives /srv/a.led.
    std::string resolve(const std::string& file) const {
        const QString name = QString::fromStdString(file);
        if (name.startsWith("~/")) return (QString::fromStdString(home_) + name.mid(1)).toStdString();
        if (QDir::isAbsolutePath(name)) return file;
        return QDir::cleanPath(QString::fromStdString(folder_) + '/' + name).toStdString();
    }

    std::string folder_;
    std::string home_;
};

// Prefixes a message with the text's name and line, in the NAME:LINE: form of ScheduleRead.
std::string located(const std::string& name, int line, const std::string& text) {
    return name + ":" + std::to_string(line) + ": " + text;
}

}  // namespace

ScheduleRead parseSchedule(std::string_view text, const std::string& name, const std::string& folder,
                           const std::string& home) {
    ScheduleRead result;
    toml::table root;
    // toml::parse throws on text that is not valid TOML; the line of its error position goes into
    // the message.
    try {
        root = toml::parse(text, name);
    } catch (const toml::parse_error& e) {
        result.error = located(name, static_cast<int>(e.source().begin.line),
                               "not valid TOML: " + std::string(e.description()));
        return result;
    }
    const Reader reader(folder, home);
    Schedule schedule;
    // Top-level keys are walked in file order, so the problem reported is the first one in the
    // file.
    for (const Entry& entry : entriesOf(root)) {
        const std::string& keyName = entry.name;
        const toml::node& node = *entry.node;
        const int line = entry.line;
        if (keyName == "default") {
            const toml::table* table = node.as_table();
            if (table == nullptr) {
                result.error = located(name, line, "default must be a table: write [default]");
                return result;
            }
            Slot slot;
            if (auto problem = reader.readTable(*table, false, slot)) {
                result.error = located(name, problem->line, problem->text);
                return result;
            }
            // Only the default's show is kept; readTable took no days or times for it.
            schedule.fallback = slot.show;
        } else if (keyName == "slot") {
            const toml::array* slots = node.as_array();
            // An array that is not all tables, such as slot = [1, 2], is refused here; after this
            // check every item is a table, so as_table below is not null.
            if (slots == nullptr || !slots->is_array_of_tables()) {
                result.error = located(name, line, "slot must be a list of tables: write [[slot]]");
                return result;
            }
            for (const toml::node& item : *slots) {
                Slot slot;
                if (auto problem = reader.readTable(*item.as_table(), true, slot)) {
                    result.error = located(name, problem->line, problem->text);
                    return result;
                }
                schedule.slots.push_back(std::move(slot));
            }
        } else {
            result.error = located(
                name, line,
                "unknown key \"" + keyName + "\"; a schedule has a [default] table and [[slot]] tables");
            return result;
        }
    }
    // The schedule is set only once every key has read, so a result carries either a schedule or
    // an error.
    result.schedule = std::move(schedule);
    return result;
}

ScheduleRead readScheduleFile(const std::string& path) {
    ScheduleRead result;
    const QString qpathName = QString::fromStdString(path);
    FileBytes file = readRegularFile(qpathName);
    if (!file.problem.empty()) {
        result.error = path + ": " + file.problem;
        return result;
    }
    // The size is checked after reading; kMaxScheduleBytes is 1024 * 1024 bytes, the 1 MiB of the
    // message.
    if (file.bytes.size() > kMaxScheduleBytes) {
        result.error = path + ": larger than a schedule can be (1 MiB)";
        return result;
    }
    // The folder passed on is the file's own absolute folder, so relative names resolve beside the
    // schedule and not against the working directory.
    const QFileInfo info(qpathName);
    return parseSchedule(file.view(), path, info.absolutePath().toStdString(),
                         QDir::homePath().toStdString());
}

}  // namespace glint
