#include "platform/windows/SystemPlayer.h"

#include "platform/windows/QtAudioBackend.h"
#include "platform/windows/QtPlayerEventLoop.h"

namespace kantibo {

SystemPlayer::SystemPlayer()
    : CommandPlayer(std::make_unique<QtPlayerEventLoop>(), std::make_unique<MidiEnginePlayer>(),
                    std::make_unique<QtAudioBackend>()),
      midiOutput_(static_cast<MidiEnginePlayer*>(&midi())) {}

}  // namespace kantibo
