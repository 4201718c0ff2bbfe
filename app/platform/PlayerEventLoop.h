#pragma once

#include <cstdint>
#include <functional>

namespace kantibo {

// What the player needs of the program's event loop.
class PlayerEventLoop {
public:
    virtual ~PlayerEventLoop() = default;
    // Runs the task on the user-interface thread once the handler running
    // now has returned. May be called from any thread.
    virtual void Post(std::function<void()> task) = 0;
    // Runs the event loop, holding back the user's input to the windows,
    // until `finished` answers true or `timeoutMs` have passed; returns
    // whether it finished.
    virtual bool RunUntil(const std::function<bool()>& finished, int32_t timeoutMs) = 0;
};

}  // namespace kantibo
