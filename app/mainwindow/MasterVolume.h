#pragma once

#include <cstdint>

#include "platform/Mixer.h"

namespace kantibo {

// The sound card's master volume as the main window uses it: opened once at
// load, its volume control looked up, then set from the PC-volume slider.
// With no mixer every call answers false and the window carries on.
class MasterVolume {
public:
    virtual ~MasterVolume() = default;
    virtual bool Open() = 0;
    // Finds the speakers' volume control; true when found.
    virtual bool FindVolumeControl() = 0;
    // The control's largest value.
    virtual int32_t Maximum() const = 0;
    virtual bool Set(int32_t value) = 0;
};

// The master volume on the ALSA simple mixer.
class AlsaMasterVolume : public MasterVolume {
public:
    bool Open() override { return mixer_.Open(); }
    bool FindVolumeControl() override {
        return GetMixerControl(mixer_, kMixerComponentSpeakers, kMixerControlVolume, control_);
    }
    int32_t Maximum() const override { return kMixerFullScale; }
    bool Set(int32_t value) override { return SetMixerControlValue(mixer_, control_, value); }

private:
    MixerHandle mixer_;
    MixerControl control_;
};

}  // namespace kantibo
