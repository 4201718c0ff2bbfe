/*
 * Helpers for transposing a song held in a byte image: note bytes are moved by a semitone shift,
 * key-signature sharps bytes are rewritten to the key that shift gives, and the semitone box's
 * text is read as that shift.
 */
#include "voices/Transposition.h"

#include <algorithm>

#include "voices/KeySignatureNames.h"

namespace kantibo {

bool IsTransposedChannel(int channel) { return (channel >= 1 && channel <= 8) || (channel >= 11 && channel <= 16); }

// 120 moved up 12 gives 127 and 5 moved down 12 gives 0.
int TransposedNote(int note, int semitones) { return std::clamp(note + semitones, 0, 127); }

void TransposeNoteAt(ByteImage& image, int64_t noteOffset, int channel, int semitones) {
    // With a shift of 0, or on drum channels 9 and 10, nothing is written.
    if (semitones == 0 || !IsTransposedChannel(channel)) return;
    image.set(noteOffset, TransposedNote(image.at(noteOffset), semitones));
}

std::optional<std::string> TransposeKeySignatures(ByteImage& image, const std::vector<int32_t>& keySigOffsets,
                                                  int semitones) {
    std::optional<std::string> lastName;
    for (int32_t offset : keySigOffsets) {
        if (offset == 0) break;
        const int sharps = SignedSharps(image.at(offset));
        if (sharps < -7 || sharps > 7) continue;
        const int pitchClass = PitchClassOfKeyName(KeyNameForSharps(sharps));
        // The new key comes from kTransposedKeys, indexed by the old key's pitch class moved by
        // the shift; only its sharps count is written back.
        const auto& key = kTransposedKeys[static_cast<size_t>(ShiftedPitchClass(pitchClass, semitones))];
        image.set(offset, SharpsByte(key.sharps));
        lastName = std::string(key.name);
    }
    return lastName;
}

int SemitoneShiftFromText(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A sign with no digits, or three or more digits such as "100", reads as 0.
    if (text.empty() || text.size() > 2) return 0;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    // "13" reads as 0; "-5" gives -5 and " +3 " gives 3.
    if (value > 12) return 0;
    return negative ? -value : value;
}

}  // namespace kantibo
