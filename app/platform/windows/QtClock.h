#pragma once

#include <QString>

#include "platform/Clock.h"

namespace kantibo {

// The user's short date form with a four-digit year, so dates written into
// the play list read back unambiguously when the list sorts by date.
QString ShortDateFormat();

// The clock on Qt: the time of day and the user's short date form.
class QtClock : public Clock {
public:
    std::string TimeOfDay() const override;
    std::string ShortDate(std::time_t moment) const override;
};

}  // namespace kantibo
