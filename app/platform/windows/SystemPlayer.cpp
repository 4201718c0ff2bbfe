/*
 * Builds the program's command player from a Qt event loop, a MIDI engine player on the given
 * library binding, and Qt audio.
 */
#include "platform/windows/SystemPlayer.h"

#include "platform/windows/QtAudioBackend.h"
#include "platform/windows/QtPlayerEventLoop.h"

namespace kantibo {

// The cast relies on midi() handing back the MidiEnginePlayer made here.
SystemPlayer::SystemPlayer(std::shared_ptr<MidiLibraryBinding> library)
    : CommandPlayer(std::make_unique<QtPlayerEventLoop>(), std::make_unique<MidiEnginePlayer>(std::move(library)),
                    std::make_unique<QtAudioBackend>()),
      midiOutput_(static_cast<MidiEnginePlayer*>(&midi())) {}

}  // namespace kantibo
