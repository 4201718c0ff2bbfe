#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Player.h"

namespace kantibo::test {

// A player for tests: records every command and setting, and holds done
// reports in a queue that the test delivers when it chooses, so a report
// never runs inside the handler that caused it (as with the real player).
//
// With `simulate` on it reports the way the real player does: an open with
// Notify set reports (1); a play that was started is reported aborted (4)
// when a stop or close ends it; FinishPlay() reports its end (1).
class FakePlayer : public Player {
public:
    void SetDeviceType(const std::string& type) override { deviceType = type; }
    void SetFileName(const std::string& path) override { fileName = path; }
    void SetNotify(bool value) override {
        notify = value;
        log.push_back(value ? "Notify=1" : "Notify=0");
    }
    void SetWait(bool value) override {
        wait = value;
        log.push_back(value ? "Wait=1" : "Wait=0");
    }
    void SetTimeFormat(int32_t format) override { timeFormat = format; }
    void SetUpdateInterval(int32_t milliseconds) override { updateInterval = milliseconds; }

    // Records the command's word ("open", "play", "prev" ...) and fails
    // with `lastError` when that is set.
    PlayerResult SendCommand(PlayerCommand command) override {
        const std::string word(PlayerCommandWord(command));
        commands.push_back(word);
        log.push_back(word);
        latest = command;
        if (simulate) {
            if (command == PlayerCommand::Open && notify) pending.push_back({kPlayerSuccessful, true});
            if (command == PlayerCommand::Play) playing = true;
            if ((command == PlayerCommand::Stop || command == PlayerCommand::Close) && playing) {
                playing = false;
                if (notify) pending.push_back({kPlayerAborted, false});
            }
        }
        return {lastError};
    }
    std::optional<PlayerCommand> Command() const override { return latest; }
    int32_t Length() const override { return length; }
    int32_t Position() const override { return 0; }
    bool IsPlaying() const override { return playing; }
    std::string LastError() const override { return lastError; }
    bool OpenReportPending() const override {
        for (const Report& report : pending)
            if (report.ofOpen) return true;
        return false;
    }
    void SetDoneHandler(std::function<void(int)> h) override { handler = std::move(h); }

    // A report the test wants delivered later; `ofOpen`: it tells of an
    // open.
    void QueueDone(int code, bool ofOpen = false) { pending.push_back({code, ofOpen}); }
    // The play running now reaches its end.
    void FinishPlay() {
        playing = false;
        pending.push_back({kPlayerSuccessful, false});
    }
    // Delivers the queued reports one by one, each after the previous
    // handler returned; reports queued meanwhile are delivered too. Returns
    // how many were delivered; stops after `limit` to catch loops.
    int DeliverPending(int limit = 100) {
        int delivered = 0;
        while (!pending.empty() && delivered < limit) {
            int code = pending.front().code;
            pending.pop_front();
            ++delivered;
            if (handler) handler(code);
        }
        return delivered;
    }

    bool simulate = false;
    bool playing = false;
    bool notify = false;
    bool wait = false;
    int32_t timeFormat = -1;
    int32_t updateInterval = -1;
    int32_t length = 0;
    std::string deviceType;
    std::string fileName;
    std::optional<PlayerCommand> latest;
    std::vector<std::string> commands;
    std::vector<std::string> log;  // commands and settings in order
    struct Report {
        int code = 0;
        bool ofOpen = false;
    };
    std::deque<Report> pending;
    std::function<void(int)> handler;
    std::string lastError;  // what a command fails with; "" = it works
};

}  // namespace kantibo::test
