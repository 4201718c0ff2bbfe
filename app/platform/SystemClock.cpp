#include "platform/Clock.h"

#include <chrono>

namespace kantibo {
namespace {

std::string Format(std::time_t moment, const char* format) {
    std::tm parts{};
    if (!localtime_r(&moment, &parts)) return {};
    char text[64];
    size_t length = std::strftime(text, sizeof text, format, &parts);
    return std::string(text, length);
}

}  // namespace

std::string SystemClock::TimeOfDay() const {
    return Format(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()), "%H:%M:%S");
}

std::string SystemClock::ShortDate(std::time_t moment) const { return Format(moment, "%x"); }

}  // namespace kantibo
