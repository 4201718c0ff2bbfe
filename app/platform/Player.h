#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/PlayerCommand.h"

namespace kantibo {

// Notify codes the player reports through its done handler.
inline constexpr int kPlayerSuccessful = 1;
inline constexpr int kPlayerAborted = 4;
// An open or a play sent with Notify set that could not be carried out
// (LastError() says why).
inline constexpr int kPlayerFailed = 8;

// The one player all sound goes through, driven the way the program has
// always driven it: set properties, then send a command (PlayerCommand.h).
// MIDI files (DeviceType "Sequencer", or any file that is not WAV/MP3) play
// through the MIDI file library's engine; WAV and MP3 through the audio back
// end.
//
// Done reports: with Notify set before an open, the open is reported
// (kPlayerSuccessful, Command() == Open), and so is the end of a play sent
// after it (kPlayerSuccessful, Play) or its abort by stop or close
// (kPlayerAborted). Reports always arrive queued, after the handler that sent
// the command has returned, with Command() holding the latest command.
//
// With Wait set, an open, or a play sent right after Wait was set, returns
// only when finished; implementations keep the windows from changing the
// loaded file meanwhile.
class Player {
public:
    virtual ~Player() = default;

    virtual void SetDeviceType(const std::string& type) = 0;
    virtual void SetFileName(const std::string& path) = 0;
    virtual void SetNotify(bool notify) = 0;
    virtual void SetWait(bool wait) = 0;
    virtual void SetTimeFormat(int32_t format) = 0;      // 0 = milliseconds
    virtual void SetUpdateInterval(int32_t milliseconds) = 0;

    // Runs a command and says why it failed; the last one stays readable
    // through Command() (none before the first).
    virtual PlayerResult SendCommand(PlayerCommand command) = 0;
    virtual std::optional<PlayerCommand> Command() const = 0;

    virtual int32_t Length() const = 0;    // milliseconds, once open
    virtual int32_t Position() const = 0;  // milliseconds played
    virtual bool IsPlaying() const = 0;
    // Why the last command failed ("" when it did not), e.g. "No sound device";
    // also what a kPlayerFailed report refers to.
    virtual std::string LastError() const = 0;
    // Whether the report of an open sent with Notify set waits to be
    // delivered: a handler running now comes before it.
    virtual bool OpenReportPending() const = 0;

    virtual void SetDoneHandler(std::function<void(int notifyCode)> handler) = 0;
};

}  // namespace kantibo
