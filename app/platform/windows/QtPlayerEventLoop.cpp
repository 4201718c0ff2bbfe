#include "platform/windows/QtPlayerEventLoop.h"

#include <QEventLoop>
#include <QTimer>

namespace kantibo {
namespace {

// How often a blocking wait looks whether it is over.
constexpr int kPollMs = 5;

}  // namespace

void QtPlayerEventLoop::Post(std::function<void()> task) {
    QMetaObject::invokeMethod(&context_, std::move(task), Qt::QueuedConnection);
}

bool QtPlayerEventLoop::RunUntil(const std::function<bool()>& finished, int32_t timeoutMs) {
    if (finished()) return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (finished()) loop.quit();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(kPollMs);
    deadline.start(timeoutMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return finished();
}

}  // namespace kantibo
