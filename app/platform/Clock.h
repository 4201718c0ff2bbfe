#pragma once

#include <ctime>
#include <string>

namespace kantibo {

// The time of day and the user's date form, behind an interface so the
// elapsed-time display and the play list can be tested with a fixed clock.
class Clock {
public:
    virtual ~Clock() = default;
    // The current time of day: hours (24-hour clock), minutes and seconds,
    // two digits each, joined by colons ("09:05:00").
    virtual std::string TimeOfDay() const = 0;
    // The date part of a moment in the user's short date form.
    virtual std::string ShortDate(std::time_t moment) const = 0;
};

// The system clock; dates come out as the C library's "%x" form of the
// process locale.
class SystemClock : public Clock {
public:
    std::string TimeOfDay() const override;
    std::string ShortDate(std::time_t moment) const override;
};

}  // namespace kantibo
