#pragma once

// Small module states for the voice conversion tests: an image of blank
// bytes with the header's "M" at 0, a program change on channel 1 whose bank
// select values sit at fixed offsets, and voice lists given inline.

#include <string>
#include <utility>
#include <vector>

#include "foundation/ModuleState.h"

namespace kantibo::test {

inline constexpr int32_t kMsbOffset = 10;
inline constexpr int32_t kLsbOffset = 11;
inline constexpr int32_t kReadPos = 12;  // the program change's status byte
inline constexpr int32_t kProgramOffset = kReadPos + 1;

// Channel 1 at a program change with the given code in effect; the bank and
// program bytes of the image hold the code's values.
inline void PrepareProgramChange(KantiboModule1& m, const std::string& code) {
    m.image.FileImage = ByteImage(std::vector<uint8_t>(32, 0));
    m.image.FileImage.set(0, 'M');
    const int msb = std::stoi(code.substr(0, 3));
    const int lsb = std::stoi(code.substr(3, 3));
    const int program = std::stoi(code.substr(6, 3));
    m.image.FileImage.set(kMsbOffset, msb);
    m.image.FileImage.set(kLsbOffset, lsb);
    m.image.FileImage.set(kReadPos, 0xC0);
    m.image.FileImage.set(kProgramOffset, program);
    m.voice.CurrentChannel = 1;
    m.voice.CurrentVoiceCode = code;
    m.voice.ChannelMsb[1] = msb;
    m.voice.ChannelLsb[1] = lsb;
    m.voice.ChannelProgram[1] = program;
    m.voice.ChannelMsbOffset[1] = kMsbOffset;
    m.voice.ChannelLsbOffset[1] = kLsbOffset;
}

using VoiceLines = std::vector<std::pair<std::string, std::string>>;  // name, code

// The target list as a load leaves it: the collection and the two arrays
// with their 501 places.
inline void SetTargetList(KantiboModule1& m, const VoiceLines& voices) {
    m.catalogue.TargetCollection.emplace();
    m.catalogue.VoiceNames.assign(501, std::string());
    m.catalogue.VoiceCodes.assign(501, std::string());
    for (size_t i = 0; i < voices.size(); ++i) {
        m.catalogue.TargetCollection->Add(voices[i].first, voices[i].second);
        m.catalogue.VoiceNames[i] = voices[i].first;
        m.catalogue.VoiceCodes[i] = voices[i].second;
    }
}

inline void SetSourceList(KantiboModule1& m, const VoiceLines& voices) {
    m.catalogue.SourceCollection.emplace();
    for (const auto& [name, code] : voices) m.catalogue.SourceCollection->Add(name, code);
}

}  // namespace kantibo::test
