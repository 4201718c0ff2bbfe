#pragma once

#include <string>

namespace kantibo {

// The value's decimal text padded with "0" on the left and cut to its last
// `width` characters: Zero(7, 2) = "07", Zero(123, 2) = "23".
std::string Zero(long value, int width);

// Minutes and seconds from one time of day to another ("HH:MM:SS" each),
// two digits each, joined by a colon. An interval across midnight is
// measured correctly; the hours are dropped, so a play longer than an hour
// shows the minutes modulo 60.
std::string DiffTime(const std::string& startTime, const std::string& endTime);

// The seconds a DiffTime result stands for ("05:07" -> 307).
int ElapsedSeconds(const std::string& diffTime);

}  // namespace kantibo
