// Reading schedules: a table of files that read, with what they hold, and of files that do not,
// with the exact message each one gets.
#include "player/schedule_file.h"

#include <gtest/gtest.h>

#include <fstream>

namespace glint {
namespace {

// Every read uses the name "s.toml", which begins every error message; "/shows" is the folder that
// relative file names are taken from (slot 0 becomes "/shows/shop/window.pat"), and "/home/pi"
// replaces a leading "~" (slot 2).
ScheduleRead parse(const std::string& text) { return parseSchedule(text, "s.toml", "/shows", "/home/pi"); }

TEST(ScheduleFile, ReadsSlotsInTheOrderOfTheFile) {
    // One file that covers day lists, day ranges, named day sets, times as strings and as TOML
    // times, a slot with no times, a path starting with "~", and every kind of show.
    const ScheduleRead read = parse(R"([default]
clock = "digital"
brightness = 40

[[slot]]
days = ["mon-fri", "sun"]
from = "7:30"
to = "22:00"
file = "shop/window.pat"
brightness = 200
fps = 12.5

[[slot]]
from = 22:00:00
to = "06:00"
off = true

[[slot]]
days = "weekend"
file = "~/art/logo.gif"

[[slot]]
days = ["sat"]
from = "00:00"
to = "24:00"
sparkle = true

[[slot]]
days = "fri-mon"
from = "12:00"
to = "12:00:30"
clock = "analog"

[[slot]]
text = "OPEN {time}"
)");
    // An ASSERT rather than an EXPECT, so the dereference below never happens on a failed read,
    // and the parser's message is printed.
    ASSERT_TRUE(read.schedule) << read.error;
    const Schedule& s = *read.schedule;
    EXPECT_EQ(s.fallback.kind, Show::Kind::DigitalClock);
    EXPECT_EQ(s.fallback.brightness, 40);
    // Six [[slot]] tables give six slots, kept in the order of the file.
    ASSERT_EQ(s.slots.size(), 6U);

    EXPECT_EQ(s.slots[0].line, 5);
    // "mon-fri" sets bits 0 to 4 (0x1F) and "sun" sets bit 6 (0x40), the same day numbering as
    // kMon = 0 to kSun = 6 in the schedule tests.
    EXPECT_EQ(s.slots[0].days, 0x1FU | 0x40U);
    // "7:30" is accepted without a leading zero: 7*3600 + 30*60 = 27000 seconds.
    EXPECT_EQ(s.slots[0].from, 7 * 3600 + 30 * 60);
    EXPECT_EQ(s.slots[0].to, 22 * 3600);
    EXPECT_EQ(s.slots[0].show.kind, Show::Kind::File);
    EXPECT_EQ(s.slots[0].show.path, "/shows/shop/window.pat");
    EXPECT_EQ(s.slots[0].show.brightness, 200);
    EXPECT_EQ(s.slots[0].show.framesPerSecond, 12.5);

    EXPECT_EQ(s.slots[1].from, 22 * 3600);  // a TOML time works as well as a string
    // A slot may end earlier in the day than it starts, running past midnight.
    EXPECT_EQ(s.slots[1].to, 6 * 3600);
    // A slot with no days key plays on every day.
    EXPECT_EQ(s.slots[1].days, kEveryDay);
    EXPECT_EQ(s.slots[1].show.kind, Show::Kind::Off);

    // "weekend" gives Saturday and Sunday: 0x20 | 0x40 = 0x60.
    EXPECT_EQ(s.slots[2].days, 0x60U);
    EXPECT_EQ(s.slots[2].from, 0);  // no times: the whole day
    EXPECT_EQ(s.slots[2].to, kDaySeconds);
    EXPECT_EQ(s.slots[2].show.path, "/home/pi/art/logo.gif");

    // "24:00" is accepted as an end and becomes kDaySeconds.
    EXPECT_EQ(s.slots[3].to, kDaySeconds);
    EXPECT_EQ(s.slots[3].show.kind, Show::Kind::Sparkle);
    EXPECT_EQ(s.slots[4].days, 0x10U | 0x20U | 0x40U | 0x01U);  // a range may wrap over Sunday
    // A seconds field is read too: "12:00:30" is 43230.
    EXPECT_EQ(s.slots[4].to, 12 * 3600 + 30);
    EXPECT_EQ(s.slots[4].show.kind, Show::Kind::AnalogClock);
    EXPECT_EQ(s.slots[5].show.kind, Show::Kind::Text);
    EXPECT_EQ(s.slots[5].show.text, "OPEN {time}");
}

// With no [default] table the fallback is Off, so a file with only a comment keeps the board dark.
TEST(ScheduleFile, AnEmptyFileIsDarkAllTheTime) {
    const ScheduleRead read = parse("# nothing planned yet\n");
    ASSERT_TRUE(read.schedule) << read.error;
    EXPECT_TRUE(read.schedule->slots.empty());
    EXPECT_EQ(read.schedule->fallback.kind, Show::Kind::Off);
}

// Each case must give no schedule and exactly the message shown. The line named is that of the
// offending key, or that of the [[slot]] header when the slot as a whole is at fault, as with
// "nothing to play", whose header comes after a blank line.
TEST(ScheduleFile, EachProblemIsNamedWithItsLine) {
    struct Case {
        const char* name;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"unknown top-level key", "[default]\noff = true\n\n[slots]\noff = true\n",
         "s.toml:4: unknown key \"slots\"; a schedule has a [default] table and [[slot]] tables"},
        {"default not a table", "default = \"clock\"\n",
         "s.toml:1: default must be a table: write [default]"},
        {"slot not an array of tables", "[slot]\noff = true\n",
         "s.toml:1: slot must be a list of tables: write [[slot]]"},
        {"unknown key in a slot", "[[slot]]\noff = true\nbirghtness = 3\n",
         "s.toml:3: unknown key \"birghtness\" in a slot; known: days, from, to, file, clock, sparkle, text, "
         "off, "
         "brightness, fps"},
        {"times in the default", "[default]\nfrom = \"07:00\"\noff = true\n",
         "s.toml:2: unknown key \"from\" in [default]; known: file, clock, sparkle, text, off, brightness, "
         "fps"},
        {"nothing to play", "\n[[slot]]\nfrom = \"07:00\"\nto = \"08:00\"\n",
         "s.toml:2: the slot says nothing to play: give one of file, clock, sparkle, text or off"},
        {"two things to play", "[[slot]]\nsparkle = true\nclock = \"digital\"\n",
         "s.toml:3: the slot names both sparkle and clock: give one of them"},
        {"a clock of no face", "[[slot]]\nclock = \"binary\"\n",
         "s.toml:2: clock must be \"digital\" or \"analog\""},
        {"sparkle false", "[[slot]]\nsparkle = false\n", "s.toml:2: sparkle must be true"},
        {"off as a string", "[default]\noff = \"yes\"\n", "s.toml:2: off must be true"},
        {"an empty file name", "[[slot]]\nfile = \"\"\n", "s.toml:2: file must be the name of a file"},
        {"a file that is no show", "[[slot]]\nfile = \"movie.mp4\"\n",
         "s.toml:2: file \"movie.mp4\" is not an animation (.led, .glint), a playlist (.pat) or a picture "
         "(.gif, "
         ".png, "
         ".bmp, .jpg, .jpeg)"},
        {"an empty text", "[[slot]]\ntext = \"\"\n", "s.toml:2: text must be a message"},
        {"brightness too high", "[[slot]]\noff = true\nbrightness = 256\n",
         "s.toml:3: brightness must be a whole number from 0 to 255"},
        {"brightness as a fraction", "[[slot]]\noff = true\nbrightness = 0.5\n",
         "s.toml:3: brightness must be a whole number from 0 to 255"},
        {"fps of zero", "[[slot]]\nclock = \"analog\"\nfps = 0\n",
         "s.toml:3: fps must be a number of frames per second above 0"},
        {"a day misspelt", "[[slot]]\ndays = [\"mon\", \"thurs\"]\noff = true\n",
         "s.toml:2: days: \"thurs\" is not a day; use mon, tue, wed, thu, fri, sat, sun, a range such as "
         "mon-fri, weekdays or weekend"},
        {"no days at all", "[[slot]]\ndays = []\noff = true\n", "s.toml:2: days must name at least one day"},
        {"days as a number", "[[slot]]\ndays = 5\noff = true\n",
         "s.toml:2: days must be day names, such as [\"mon\", \"sat-sun\"]"},
        {"a time out of range", "[[slot]]\nfrom = \"25:00\"\nto = \"26:00\"\noff = true\n",
         "s.toml:2: from must be a time of day such as \"07:30\""},
        {"24:00 as a start", "[[slot]]\nfrom = \"24:00\"\nto = \"06:00\"\noff = true\n",
         "s.toml:2: from must be a time of day such as \"07:30\""},
        {"a time without minutes", "[[slot]]\nfrom = \"07:00\"\nto = \"8\"\noff = true\n",
         "s.toml:3: to must be a time of day such as \"07:30\" (or \"24:00\")"},
        {"from without to", "[[slot]]\nfrom = \"07:00\"\noff = true\n",
         "s.toml:2: give both from and to, or neither for the whole day"},
        {"the same from and to", "[[slot]]\nfrom = \"07:00\"\nto = \"07:00\"\noff = true\n",
         "s.toml:3: from and to are both 07:00; leave both out for the whole day"},
        {"the first bad slot of several", "[[slot]]\noff = true\n\n[[slot]]\nclock = 1\n",
         "s.toml:5: clock must be \"digital\" or \"analog\""},
    };
    // EXPECT rather than ASSERT, so every case is checked and reported by its name even after one
    // fails.
    for (const Case& c : cases) {
        const ScheduleRead read = parse(c.text);
        EXPECT_FALSE(read.schedule) << c.name;
        EXPECT_EQ(read.error, c.error) << c.name;
    }
}

TEST(ScheduleFile, TomlThatDoesNotParseIsNamedWithItsLine) {
    const ScheduleRead read = parse("[[slot]]\noff = true\nfrom = \"07:00\n");
    EXPECT_FALSE(read.schedule);
    // rfind at position 0 tests for a prefix; only the prefix is fixed, since the rest of the
    // message comes from the TOML parser.
    EXPECT_EQ(read.error.rfind("s.toml:3: not valid TOML: ", 0), 0U) << read.error;
}

TEST(ScheduleFile, FilesThatCannotBeReadAreRefused) {
    // Trailing slashes are removed so that the paths joined below, and the path expected in the
    // error messages, have a single separator.
    std::string dir = ::testing::TempDir();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    // The error for a missing file starts with its path followed by ": ".
    EXPECT_EQ(
        readScheduleFile(dir + "/no-such-schedule.toml").error.rfind(dir + "/no-such-schedule.toml: ", 0),
        0U);
    // A folder gives no schedule; its message is not checked.
    EXPECT_FALSE(readScheduleFile(dir).schedule);  // a folder
    const std::string big = dir + "/big-schedule.toml";
    // One byte over kMaxScheduleBytes is enough to be refused; a file of only '#' would otherwise
    // read as an empty schedule.
    std::ofstream(big) << std::string(kMaxScheduleBytes + 1, '#');
    EXPECT_EQ(readScheduleFile(big).error, big + ": larger than a schedule can be (1 MiB)");
    // A relative file name is taken from the schedule's own folder.
    const std::string good = dir + "/good-schedule.toml";
    std::ofstream(good) << "[default]\nfile = \"wink.led\"\n";
    const ScheduleRead read = readScheduleFile(good);
    ASSERT_TRUE(read.schedule) << read.error;
    EXPECT_EQ(read.schedule->fallback.path, dir + "/wink.led");
}

}  // namespace
}  // namespace glint
