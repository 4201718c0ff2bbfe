#pragma once

#include <QObject>

#include "platform/PlayerEventLoop.h"

namespace kantibo {

// The player's event loop on Qt: posted tasks are queued events of the
// user-interface thread; a blocking wait is a local event loop that keeps
// timers and queued events running but holds back mouse and keyboard input
// to every window until it returns.
class QtPlayerEventLoop : public PlayerEventLoop {
public:
    // Made on the user-interface thread; posted tasks run there.
    QtPlayerEventLoop() = default;

    void Post(std::function<void()> task) override;
    bool RunUntil(const std::function<bool()>& finished, int32_t timeoutMs) override;

private:
    // Tasks posted to it die with it.
    QObject context_;
};

}  // namespace kantibo
