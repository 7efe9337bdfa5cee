#pragma once

#include <optional>
#include <string>

namespace glint {

// The values of a schedule's keys, each read on its own.

// "mon" ... "sun" (or the whole name, in any case), a range "mon-fri" (which may wrap: "fri-mon"),
// "weekdays" or "weekend": the days as bits, bit 0 Monday. Nothing when it is none of these.
std::optional<unsigned> parseDays(const std::string& text);
// "HH:MM" or "HH:MM:SS" as seconds since midnight; "24:00" only when `end` is true.
std::optional<int> parseTimeOfDay(const std::string& text, bool end);
// The name ends as an animation, a playlist or a picture that the player can show.
bool isPlayableName(const std::string& name);
bool isPlaylistName(const std::string& name);
bool isAnimationName(const std::string& name);
std::string twoDigits(int n);

}  // namespace glint
