#pragma once

#include "foundation/UiPort.h"

namespace kantibo {

// The hourglass for the life of a command: however the command ends, the
// normal pointer comes back.
class BusyCursor {
public:
    explicit BusyCursor(UiPort& ui) : ui_(ui) { ui_.SetBusyCursor(true); }
    ~BusyCursor() { Release(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // The normal pointer now, before a message box.
    void Release() {
        if (!busy_) return;
        busy_ = false;
        ui_.SetBusyCursor(false);
    }

private:
    UiPort& ui_;
    bool busy_ = true;
};

}  // namespace kantibo
