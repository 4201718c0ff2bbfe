/*
 * Chord type codes are looked up by linear scan, and an unknown code gives an empty name.
 */
#include "events/ChordNames.h"

namespace kantibo {

std::string ChordTypeName(const std::string& code) {
    for (const auto& row : kChordTypeNames) {
        if (code == row.code) return row.name;
    }
    return {};
}

// Any character other than '0' to '9' counts as 0.
int ChordDigitValue(char digit) { return (digit >= '0' && digit <= '9') ? digit - '0' : 0; }

}  // namespace kantibo
