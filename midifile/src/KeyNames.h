#pragma once

#include <cstdint>
#include <string>

namespace qz {

// "C", "Am", "Abm" ... for sharps (positive) or flats (negative) -11..11;
// the empty text outside that range.
std::string KeyNameOf(int32_t sharpsFlats, bool minor);

struct ParsedKey {
    int32_t sharpsFlats = 0;
    bool minor = false;
};

// Parses a caller's key text ("Bb", "gm", "F#M"); QZ_ERR_KEY when it names
// no key, else 0 with the result filled.
uint32_t ParseKeyName(const char* text, ParsedKey& result);

}  // namespace qz
