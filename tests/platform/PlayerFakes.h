#pragma once

// Fakes under the command player: an event loop whose posted tasks the test
// runs when it chooses, and a back end that records its commands and ends
// a play when the test says so.

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/MediaBackend.h"
#include "platform/PlayerEventLoop.h"

namespace kantibo::test {

class FakeEventLoop : public PlayerEventLoop {
public:
    void Post(std::function<void()> task) override {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }

    // Runs the posted tasks; `duringWait` (once) stands for whatever happens
    // while the loop runs and nothing is queued. Without it, or when it did
    // not finish the wait, the wait times out.
    bool RunUntil(const std::function<bool()>& finished, int32_t timeoutMs) override {
        ++waits;
        lastTimeoutMs = timeoutMs;
        while (!finished()) {
            if (RunOne()) continue;
            if (!duringWait) return false;
            auto happen = std::move(duringWait);
            duringWait = nullptr;
            happen();
        }
        return true;
    }

    bool RunOne() {
        std::function<void()> task;
        {
            std::lock_guard lock(mutex_);
            if (tasks_.empty()) return false;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
        return true;
    }
    // Runs tasks until none is left (tasks they post included).
    int Drain() {
        int ran = 0;
        while (RunOne()) ++ran;
        return ran;
    }

    int waits = 0;
    int32_t lastTimeoutMs = 0;
    std::function<void()> duringWait;

private:
    std::mutex mutex_;
    std::deque<std::function<void()>> tasks_;
};

class FakeBackend : public MediaBackend {
public:
    std::string Open(const std::string& path) override {
        calls.push_back("open " + path);
        return openError;
    }
    void Close() override { calls.push_back("close"); }
    std::string Play() override {
        calls.push_back("play");
        return playError;
    }
    void Pause() override { calls.push_back("pause"); }
    void Stop() override { calls.push_back("stop"); }
    void Rewind() override { calls.push_back("rewind"); }
    int32_t LengthMs() const override { return length; }
    int32_t PositionMs() const override { return position; }
    void SetEndHandler(std::function<void()> handler) override { end_ = std::move(handler); }

    // The play reaches the end of the file (on whatever thread calls it).
    void End() {
        if (end_) end_();
    }

    std::vector<std::string> calls;
    std::string openError;
    std::string playError;
    int32_t length = 3000;
    int32_t position = 1000;

private:
    std::function<void()> end_;
};

}  // namespace kantibo::test
