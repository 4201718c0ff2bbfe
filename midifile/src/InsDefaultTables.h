#pragma once

// Names the instrument definitions answer with when a file names nothing:
// number names, note names, and the General MIDI voice and percussion names
// behind the special banks -128 and -256.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qz {

inline constexpr int32_t kInsNameCount = 128;
inline constexpr int32_t kGeneralMidiBank = -128;
inline constexpr int32_t kGeneralMidiPercussionBank = -256;

// The texts of the special banks; the queries spell "Midi" and "MIDI" differently.
inline constexpr std::string_view kGeneralMidiBankName = "General Midi";
inline constexpr std::string_view kGeneralMidiNoteBankName = "General MIDI";
inline constexpr std::string_view kGeneralMidiPercussionVoice = "General Midi Percussion";
inline constexpr std::string_view kGmPercussionName = "GM Percussion";

using InsNames = std::array<std::string, kInsNameCount>;

// "0" to "127" for programs and controllers; the number in decimal.
std::string DefaultNumberName(int32_t number);
// "C0" for key 0, "C5" for key 60, "G10" for key 127.
std::string DefaultNoteName(int32_t key);
// Program 0 to 127.
std::string_view GmVoiceName(int32_t program);
// Key 0 to 127; keys without a drum carry their number.
std::string GmPercussionKeyName(int32_t key);

const InsNames& DefaultNumberNames();
const InsNames& DefaultNoteNames();

inline bool IsInsNumber(int32_t number) { return number >= 0 && number < kInsNameCount; }

}  // namespace qz
