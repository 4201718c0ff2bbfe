#include "mainwindow/ElapsedTime.h"

#include <cstdlib>

namespace kantibo {
namespace {

// The number at the start of a piece of text, 0 when there is none.
long ValueOf(const std::string& text, size_t start, size_t length) {
    if (start >= text.size()) return 0;
    std::string piece = text.substr(start, length);
    return std::strtol(piece.c_str(), nullptr, 10);
}

long HoursOf(const std::string& time) { return ValueOf(time, 0, time.find(':')); }

}  // namespace

std::string Zero(long value, int width) {
    std::string text = std::string(static_cast<size_t>(width), '0') + std::to_string(value);
    return text.substr(text.size() - static_cast<size_t>(width));
}

std::string DiffTime(const std::string& startTime, const std::string& endTime) {
    long hours = HoursOf(endTime) - HoursOf(startTime);
    long minutes = ValueOf(endTime, 3, 2) - ValueOf(startTime, 3, 2);
    long seconds = ValueOf(endTime, 6, 2) - ValueOf(startTime, 6, 2);
    if (seconds < 0) {
        seconds += 60;
        --minutes;
    }
    if (minutes < 0) {
        minutes += 60;
        --hours;
    }
    if (hours < 0) hours += 24;
    return Zero(minutes, 2) + ":" + Zero(seconds, 2);
}

int ElapsedSeconds(const std::string& diffTime) {
    return static_cast<int>(ValueOf(diffTime, 0, 2) * 60 + ValueOf(diffTime, 3, 2));
}

}  // namespace kantibo
