#pragma once

#include "platform/Player.h"

namespace kantibo {

// A player with no sound output: it keeps its settings and the last
// command, plays nothing and reports nothing; every open answers "No sound
// device". The program runs on it where no sound output is available.
class SilentPlayer : public Player {
public:
    void SetDeviceType(const std::string& type) override { deviceType_ = type; }
    void SetFileName(const std::string& path) override { fileName_ = path; }
    void SetNotify(bool notify) override { notify_ = notify; }
    void SetWait(bool wait) override { wait_ = wait; }
    void SetTimeFormat(int32_t) override {}
    void SetUpdateInterval(int32_t) override {}
    void SendCommand(const std::string& command) override;
    std::string Command() const override { return command_; }
    int32_t Length() const override { return 0; }
    int32_t Position() const override { return 0; }
    bool IsPlaying() const override { return false; }
    std::string LastError() const override { return lastError_; }
    void SetDoneHandler(std::function<void(int)> handler) override { handler_ = std::move(handler); }

private:
    std::string deviceType_;
    std::string fileName_;
    std::string command_;
    std::string lastError_;
    bool notify_ = false;
    bool wait_ = false;
    std::function<void(int)> handler_;
};

}  // namespace kantibo
