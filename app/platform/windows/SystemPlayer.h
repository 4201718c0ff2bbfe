#pragma once

#include "platform/CommandPlayer.h"
#include "platform/MidiEnginePlayer.h"

namespace kantibo {

// The program's player: MIDI files through the MIDI file library's engine
// (loaded by name at the first open), WAV and MP3 through Qt Multimedia,
// done reports through Qt's event queue. Made on the user-interface thread
// once a QApplication exists.
class SystemPlayer : public CommandPlayer {
public:
    // `library`: the program's one binding of the MIDI file library.
    explicit SystemPlayer(std::shared_ptr<MidiLibraryBinding> library);
    // The MIDI output choice: OutputDevices(), SetOutputDevice(id).
    MidiEnginePlayer& midiOutput() { return *midiOutput_; }

private:
    MidiEnginePlayer* midiOutput_;
};

}  // namespace kantibo
