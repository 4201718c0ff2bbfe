/*
 * Turns a count of sharps or flats into a key name and a caller's key text back into a count.
 * Names come from two 23-entry tables indexed by the count plus 11. Parsing upper-cases the text,
 * decides from a final M whether it is minor, and searches the matching 15-entry table for an
 * exact match.
 */
#include "KeyNames.h"

#include <array>
#include <cctype>
#include <string_view>

#include "QZ_midifile.h"

namespace qz {
namespace {

// Indexed by sharps-or-flats + 11. The outer entries repeat the circle of
// fifths, so -7 major is named "B" and 5 minor "Abm".
constexpr std::array<const char*, 23> kMajorNames = {
    "G", "D", "A", "E", "B", "Gb", "Db", "Ab", "Eb", "Bb", "F", "C",
    "G", "D", "A", "E", "B", "F#", "C#", "Ab", "Eb", "Bb", "F"};
constexpr std::array<const char*, 23> kMinorNames = {
    "E", "B", "F#", "Db", "Ab", "Eb", "Bb", "F", "C", "G", "D", "A",
    "E", "B", "F#", "C#", "Ab", "Eb", "Bb", "F", "C", "G", "D"};

struct KeyText {
    std::string_view text;
    int32_t sharpsFlats;
};

// The parser's names, upper case; the minor ones keep their enharmonic values
// ("CBM" 2, "BBM" -5).
constexpr std::array<KeyText, 15> kMajorKeys = {{
    {"CB", -7}, {"GB", -6}, {"DB", -5}, {"AB", -4}, {"EB", -3}, {"BB", -2}, {"F", -1}, {"C", 0},
    {"G", 1}, {"D", 2}, {"A", 3}, {"E", 4}, {"B", 5}, {"F#", 6}, {"C#", 7}}};
constexpr std::array<KeyText, 15> kMinorKeys = {{
    {"CBM", 2}, {"GBM", 3}, {"DBM", 4}, {"ABM", 5}, {"EBM", 6}, {"BBM", -5}, {"FM", -4}, {"CM", -3},
    {"GM", -2}, {"DM", -1}, {"AM", 0}, {"EM", 1}, {"BM", 2}, {"F#M", 3}, {"C#M", 4}}};

}  // namespace

// Example: -3 gives index 8, "Eb" as a major key and "C" plus "m" as a minor one.
std::string KeyNameOf(int32_t sharpsFlats, bool minor) {
    if (sharpsFlats < -11 || sharpsFlats > 11) return "";
    const size_t index = static_cast<size_t>(sharpsFlats + 11);
    return minor ? std::string(kMinorNames[index]) + "m" : std::string(kMajorNames[index]);
}

// Works on an upper-cased copy, so "gm" and "GM" both give -2 minor.
uint32_t ParseKeyName(const char* text, ParsedKey& result) {
    if (!text) return QZ_ERR_KEY;
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    bool minor = false;
    // Any three-character text must end in M, and a two-character one ending in M is minor; "F#"
    // and "BB" stay major, and every other length is searched as major.
    if (upper.size() == 3) {
        if (upper[2] != 'M') return QZ_ERR_KEY;
        minor = true;
    } else if (upper.size() == 2 && upper[1] == 'M') {
        minor = true;
    }
    for (const KeyText& key : minor ? kMinorKeys : kMajorKeys) {
        if (key.text == upper) {
            result.sharpsFlats = key.sharpsFlats;
            result.minor = minor;
            return QZ_ERR_NONE;
        }
    }
    return QZ_ERR_KEY;
}

}  // namespace qz
