/*
 * Converts key signatures between the stored byte, the signed sharp count and the displayed name.
 * It finds the key a transposition lands on by going from the key name to its pitch class,
 * shifting that class, and looking the result up in kTransposedKeys.
 */
#include "voices/KeySignatureNames.h"

#include "foundation/RuntimeError.h"

namespace kantibo {

namespace {

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

// Two's complement done by hand: byte 253 gives 253 - 256 = -3 (three flats), while byte 3 stays
// 3.
int SignedSharps(uint8_t sharpsByte) { return sharpsByte < 128 ? sharpsByte : sharpsByte - 256; }

uint8_t SharpsByte(int sharps) {
    if (sharps < -7 || sharps > 7) throw RuntimeError(kErrOverflow);
    return static_cast<uint8_t>(sharps < 0 ? sharps + 256 : sharps);
}

std::string KeyNameForSharps(int sharps) {
    for (const auto& key : kKeySignatureNames) {
        if (key.sharps == sharps) return std::string(key.name);
    }
    return "None";
}

int PitchClassOfKeyName(std::string_view keyName) {
    keyName = TrimBlanks(keyName);
    for (const auto& key : kKeySignatureNames) {
        if (key.name == keyName) return key.pitchClass;
    }
    return 0;
}

// The added 12 and second modulo pull a negative remainder into range: pitch class 2 shifted by -5
// gives (-3 % 12 + 12) % 12 = 9.
int ShiftedPitchClass(int pitchClass, int semitones) { return ((pitchClass + semitones) % 12 + 12) % 12; }

std::string NewKeyName(std::string_view keyName, int semitones) {
    // kTransposedKeys holds pitch class i at index i. For example, "D/Bm" (2) shifted by 3 gives
    // index 5, which is "F/Dm". An unknown name starts from C.
    return std::string(kTransposedKeys[static_cast<size_t>(ShiftedPitchClass(PitchClassOfKeyName(keyName), semitones))].name);
}

}  // namespace kantibo
