#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace kantibo {

// One kind of media the player plays (MIDI files through the MIDI file
// library's engine, audio files through the audio back end). Commands come
// from the user-interface thread; results are "" or why the command failed.
class MediaBackend {
public:
    virtual ~MediaBackend() = default;

    virtual std::string Open(const std::string& path) = 0;
    virtual void Close() = 0;
    // Starts playing, or continues after Pause.
    virtual std::string Play() = 0;
    virtual void Pause() = 0;
    // Ends the play; the sound stops at once.
    virtual void Stop() = 0;
    // The next play starts from the beginning.
    virtual void Rewind() = 0;

    virtual int32_t LengthMs() const = 0;
    virtual int32_t PositionMs() const = 0;

    // Called when a play reaches the end of the file by itself (not after
    // Stop or Close); possibly on another thread.
    virtual void SetEndHandler(std::function<void()> handler) = 0;
};

}  // namespace kantibo
