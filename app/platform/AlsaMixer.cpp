#include <alsa/asoundlib.h>

#include <cstdarg>

#include "foundation/SmallUtilities.h"
#include "platform/Mixer.h"

namespace kantibo {
namespace {

// ALSA prints "ALSA lib ..." lines for every failed attempt on a machine
// with no card; the program reports its own state instead.
void QuietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

snd_mixer_elem_t* MasterElement(snd_mixer_t* mixer) {
    const char* names[] = {"Master", "Speaker", "PCM", "Headphone"};
    for (const char* name : names) {
        snd_mixer_selem_id_t* id = nullptr;
        snd_mixer_selem_id_alloca(&id);
        snd_mixer_selem_id_set_index(id, 0);
        snd_mixer_selem_id_set_name(id, name);
        if (auto* element = snd_mixer_find_selem(mixer, id); element && snd_mixer_selem_has_playback_volume(element))
            return element;
    }
    return nullptr;
}

}  // namespace

struct MixerHandle::Impl {
    snd_mixer_t* mixer = nullptr;
    ~Impl() {
        if (mixer) snd_mixer_close(mixer);
    }
};

MixerHandle::MixerHandle() : impl_(std::make_unique<Impl>()) {}
MixerHandle::~MixerHandle() = default;

bool MixerHandle::Open() {
    if (impl_->mixer) return true;
    snd_lib_error_set_handler(QuietAlsaErrors);
    snd_mixer_t* mixer = nullptr;
    if (snd_mixer_open(&mixer, 0) < 0) return false;
    if (snd_mixer_attach(mixer, "default") < 0 || snd_mixer_selem_register(mixer, nullptr, nullptr) < 0 ||
        snd_mixer_load(mixer) < 0) {
        snd_mixer_close(mixer);
        return false;
    }
    impl_->mixer = mixer;
    return true;
}

bool MixerHandle::IsOpen() const { return impl_->mixer != nullptr; }

bool GetMixerControl(MixerHandle& mixer, int32_t componentType, uint32_t controlType, MixerControl& control) {
    if (!mixer.IsOpen() || componentType != kMixerComponentSpeakers || controlType != kMixerControlVolume) return false;
    if (!MasterElement(mixer.impl().mixer)) return false;
    control.found = true;
    control.controlType = static_cast<int32_t>(controlType);
    control.elementIndex = 0;
    return true;
}

bool SetMixerControlValue(MixerHandle& mixer, const MixerControl& control, int32_t value) {
    if (!mixer.IsOpen() || !control.found || value < 0 || value > kMixerFullScale) return false;
    snd_mixer_elem_t* element = MasterElement(mixer.impl().mixer);
    if (!element) return false;
    long minimum = 0;
    long maximum = 0;
    if (snd_mixer_selem_get_playback_volume_range(element, &minimum, &maximum) < 0) return false;
    long scaled = minimum + (maximum - minimum) * value / kMixerFullScale;
    return snd_mixer_selem_set_playback_volume_all(element, scaled) == 0;
}

int32_t MixerValueFromSlider(int32_t sliderValue) {
    return static_cast<int32_t>(RoundHalfEven(sliderValue / 100.0 * 65000.0));
}

}  // namespace kantibo
