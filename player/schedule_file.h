#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "player/schedule.h"

namespace glint {

// A schedule read from its TOML text, or the first problem found: "NAME:LINE: what is wrong".
struct ScheduleRead {
    std::optional<Schedule> schedule;
    std::string error;
};

// `name` names the text in messages; relative file names in it are taken from `folder`, and a
// name that begins with "~/" from `home`.
ScheduleRead parseSchedule(std::string_view text, const std::string& name, const std::string& folder,
                           const std::string& home);
// The schedule file at `path`: a regular file of at most kMaxScheduleBytes.
ScheduleRead readScheduleFile(const std::string& path);

inline constexpr long long kMaxScheduleBytes = 1024 * 1024;

}  // namespace glint
