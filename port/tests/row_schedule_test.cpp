// The schedule of the row pauses: steady rows, small delays absorbed, no burst after a hold-up.
#include "port/row_schedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace glint {
namespace {

struct ScheduleCase {
    const char* name;
    std::vector<std::int64_t> writesDone;  // when each row's writes are done
    std::vector<std::int64_t> deadlines;   // when its pause must end
};

class RowSchedules : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(RowSchedules, Deadlines) {
    RowSchedule schedule(1000);
    std::vector<std::int64_t> deadlines;
    for (std::int64_t now : GetParam().writesDone) deadlines.push_back(schedule.next(now));
    EXPECT_EQ(deadlines, GetParam().deadlines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowSchedules,
    ::testing::Values(ScheduleCase{"OneRowTimeApart", {10, 1012, 2011, 3015}, {1010, 2010, 3010, 4010}},
                      // A row that starts 300 late is lit 300 shorter; the next one is on time again.
                      ScheduleCase{"SmallDelayIsAbsorbed", {10, 1310, 2012}, {1010, 2010, 3010}},
                      // Held up past half a row time: the schedule starts again from now, with a whole row.
                      ScheduleCase{"HoldUpRestartsFromNow", {10, 1600, 2602}, {1010, 2600, 3600}},
                      ScheduleCase{
                          "LongHoldUpNoBurst", {10, 50'000, 51'001, 52'003}, {1010, 51'000, 52'000, 53'000}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(RowSchedule, RestartBeginsANewSchedule) {
    RowSchedule schedule(1000);
    EXPECT_EQ(schedule.next(0), 1000);
    schedule.restart();
    EXPECT_EQ(schedule.next(1200), 2200);
}

}  // namespace
}  // namespace glint
