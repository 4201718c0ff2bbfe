#pragma once

#include <cstdint>
#include <memory>

namespace kantibo {

// The master volume of the sound card, on the ALSA simple mixer. With no
// sound card (or no mixer element) every call answers false and nothing is
// printed: the "no mixer" state.
inline constexpr int32_t kMixerComponentSpeakers = 4;             // the speakers output line
inline constexpr uint32_t kMixerControlVolume = 0x50030001u;     // its volume control
inline constexpr int32_t kMixerFullScale = 65535;

class MixerHandle {
public:
    MixerHandle();
    ~MixerHandle();
    MixerHandle(const MixerHandle&) = delete;
    MixerHandle& operator=(const MixerHandle&) = delete;

    // Opens the default card's mixer; false when there is none.
    bool Open();
    bool IsOpen() const;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

// The control found by GetMixerControl.
struct MixerControl {
    bool found = false;
    int32_t controlType = 0;
    int32_t elementIndex = -1;
};

// Finds the master playback volume; true when found.
bool GetMixerControl(MixerHandle& mixer, int32_t componentType, uint32_t controlType, MixerControl& control);
// Sets the control to value (0 .. 65535) on all channels; true when accepted.
bool SetMixerControlValue(MixerHandle& mixer, const MixerControl& control, int32_t value);

// The mixer value for the PC-volume slider (1 .. 100): value / 100 x 65,000,
// rounded half to even.
int32_t MixerValueFromSlider(int32_t sliderValue);

}  // namespace kantibo
