// Which slot plays when: weekdays, slots past midnight, overlaps, and the local moment of an
// instant across the changes of daylight-saving time (with the time zone given, not the
// machine's).
#include "player/schedule.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace glint {
namespace {

constexpr int kMon = 0, kTue = 1, kFri = 4, kSat = 5, kSun = 6;

constexpr int at(int hour, int minute, int second = 0) { return hour * 3600 + minute * 60 + second; }

Slot slot(unsigned days, int from, int to, Show::Kind kind) {
    Slot s;
    s.days = days;
    s.from = from;
    s.to = to;
    s.show.kind = kind;
    return s;
}

// Weekdays 08:00-18:00 the clock; every night 22:00-06:00 off; on Saturday from 10:00 to 02:00
// (past midnight) the sparkle, an exception written after the night slot.
Schedule week() {
    Schedule s;
    s.fallback.kind = Show::Kind::AnalogClock;
    s.slots.push_back(slot(0x1F, at(8, 0), at(18, 0), Show::Kind::DigitalClock));
    s.slots.push_back(slot(kEveryDay, at(22, 0), at(6, 0), Show::Kind::Off));
    s.slots.push_back(slot(1U << kSat, at(10, 0), at(2, 0), Show::Kind::Sparkle));
    return s;
}

TEST(Schedule, TheSlotOfEachMoment) {
    struct Case {
        const char* name;
        LocalMoment moment;
        int slot;
    };
    const Case cases[] = {
        {"a weekday morning before the slot: the default", {kMon, at(7, 59, 59)}, -1},
        {"the first second of a slot", {kMon, at(8, 0)}, 0},
        {"the last second of a slot", {kFri, at(17, 59, 59)}, 0},
        {"its end belongs to the next", {kFri, at(18, 0)}, -1},
        {"a weekday slot on Sunday", {kSun, at(12, 0)}, -1},
        {"the night, evening part", {kTue, at(23, 0)}, 1},
        {"the night, morning part", {kTue, at(5, 59, 59)}, 1},
        {"the night ends", {kTue, at(6, 0)}, -1},
        {"the Saturday exception wins over the weekday rule's gap", {kSat, at(10, 0)}, 2},
        {"the exception later in the file wins over the night", {kSat, at(23, 30)}, 2},
        {"past midnight into Sunday", {kSun, at(1, 59, 59)}, 2},
        {"the night again once the exception ends", {kSun, at(2, 0)}, 1},
        {"Sunday's night reaches Monday morning", {kMon, at(0, 30)}, 1},
        {"Saturday's night part does not reach Saturday morning", {kSat, at(1, 0)}, 1},
    };
    const Schedule s = week();
    for (const Case& c : cases) EXPECT_EQ(activeSlot(s, c.moment), c.slot) << c.name;
    EXPECT_EQ(showAt(s, {kSun, at(12, 0)}).kind, Show::Kind::AnalogClock);
}

TEST(Schedule, AWholeDaySlotAndAnEmptySchedule) {
    Schedule s;
    EXPECT_EQ(showAt(s, {kMon, 0}).kind, Show::Kind::Off);
    s.slots.push_back(slot(1U << kSun, 0, kDaySeconds, Show::Kind::Sparkle));
    EXPECT_EQ(activeSlot(s, {kSun, 0}), 0);
    EXPECT_EQ(activeSlot(s, {kSun, kDaySeconds - 1}), 0);
    EXPECT_EQ(activeSlot(s, {kMon, 0}), -1);
    EXPECT_EQ(activeSlot(s, {kSat, kDaySeconds - 1}), -1);
}

// A zone with its rules written out, so that the test needs no time zone database: Central
// European time, summer time from the last Sunday of March 02:00 to the last Sunday of October
// 03:00.
class LocalZone : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        ::tzset();
    }
    void TearDown() override {
        if (saved_)
            ::setenv("TZ", saved_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    std::optional<std::string> saved_;
};

// 2026-03-29 (Sunday): 01:00 UTC is 02:00 CET, when the clocks go forward to 03:00 CEST.
constexpr std::time_t kSpringChange = 1774746000;
// 2026-10-25 (Sunday): 01:00 UTC is 03:00 CEST, when the clocks go back to 02:00 CET.
constexpr std::time_t kAutumnChange = 1792890000;

TEST_F(LocalZone, MomentsFollowTheWallClock) {
    EXPECT_EQ(localUtcOffset(kSpringChange - 1), 3600);
    EXPECT_EQ(localUtcOffset(kSpringChange), 7200);
    const LocalMoment before = scheduleMoment(kSpringChange - 1);
    EXPECT_EQ(before.weekday, kSun);
    EXPECT_EQ(before.second, at(1, 59, 59));
    // The hour from 02:00 to 03:00 never comes.
    EXPECT_EQ(scheduleMoment(kSpringChange).second, at(3, 0));
    EXPECT_EQ(scheduleMoment(kSpringChange + 1800).second, at(3, 30));
    // An ordinary summer day.
    const LocalMoment summer = scheduleMoment(kSpringChange + 7 * 86400 + 3600);
    EXPECT_EQ(summer.weekday, kSun);
    EXPECT_EQ(summer.second, at(4, 0));
}

TEST_F(LocalZone, TheRepeatedHourIsNotPlayedTwice) {
    struct Case {
        const char* name;
        std::time_t t;
        int second;
    };
    const Case cases[] = {
        {"summer time, before the change", kAutumnChange - 1800, at(2, 30)},
        {"the last second of the first pass", kAutumnChange - 1, at(2, 59, 59)},
        {"the clock is back at 02:00: the moment holds", kAutumnChange, at(2, 59, 59)},
        {"the second pass, half way: it still holds", kAutumnChange + 1800, at(2, 59, 59)},
        {"the wall clock has caught up", kAutumnChange + 3600, at(3, 0)},
        {"and goes on", kAutumnChange + 3600 + 60, at(3, 1)},
    };
    for (const Case& c : cases) {
        const LocalMoment m = scheduleMoment(c.t);
        EXPECT_EQ(m.second, c.second) << c.name;
        EXPECT_EQ(m.weekday, kSun) << c.name;
    }
}

TEST_F(LocalZone, SlotBoundariesOnTheChanges) {
    // A slot from 02:30 to 05:00 every day, the default outside it.
    Schedule s;
    s.slots.push_back(slot(kEveryDay, at(2, 30), at(5, 0), Show::Kind::Sparkle));
    // Spring: 02:30 never comes; the slot starts when the clock jumps to 03:00.
    EXPECT_EQ(activeSlot(s, scheduleMoment(kSpringChange - 1)), -1);
    EXPECT_EQ(activeSlot(s, scheduleMoment(kSpringChange)), 0);
    // Autumn: it starts at the first 02:30 and is not interrupted when 02:00 comes again.
    EXPECT_EQ(activeSlot(s, scheduleMoment(kAutumnChange - 1801)), -1);
    EXPECT_EQ(activeSlot(s, scheduleMoment(kAutumnChange - 1800)), 0);
    for (std::time_t t = kAutumnChange; t < kAutumnChange + 3600; t += 300)
        EXPECT_EQ(activeSlot(s, scheduleMoment(t)), 0) << t - kAutumnChange;
    // A slot that ends at 02:30 ends once, at the first 02:30.
    Schedule early;
    early.slots.push_back(slot(kEveryDay, at(1, 0), at(2, 30), Show::Kind::Sparkle));
    EXPECT_EQ(activeSlot(early, scheduleMoment(kAutumnChange - 1801)), 0);
    for (std::time_t t = kAutumnChange - 1800; t < kAutumnChange + 3600; t += 300)
        EXPECT_EQ(activeSlot(early, scheduleMoment(t)), -1) << t - kAutumnChange;
}

TEST(Schedule, MomentsWithAGivenOffset) {
    // Monday 2026-03-02 00:00:00 UTC.
    constexpr std::time_t kMonday = 1772409600;
    const auto utc = [](std::time_t) { return 0L; };
    EXPECT_EQ(scheduleMoment(kMonday, utc).weekday, kMon);
    EXPECT_EQ(scheduleMoment(kMonday - 1, utc).weekday, kSun);
    EXPECT_EQ(scheduleMoment(kMonday - 1, utc).second, kDaySeconds - 1);
    // Ten hours east it is already 10:00 on Monday; ten hours west, 14:00 on Sunday.
    EXPECT_EQ(scheduleMoment(kMonday, [](std::time_t) { return 36000L; }).second, at(10, 0));
    const LocalMoment west = scheduleMoment(kMonday, [](std::time_t) { return -36000L; });
    EXPECT_EQ(west.weekday, kSun);
    EXPECT_EQ(west.second, at(14, 0));
}

}  // namespace
}  // namespace glint
