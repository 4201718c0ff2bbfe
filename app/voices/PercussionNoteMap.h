#pragma once

#include <string_view>

namespace kantibo {

// The two drum kits only TYROS, PSR-3000, TYROS2 and PSR-S900 play:
// "126000040" and "126000043".
bool IsLatinKitCode(std::string_view code);

// The General MIDI percussion key that stands in for a note of the drum
// kits "126000040" and "126000043" on a model that lacks them. Every note
// has a result: notes outside the table's ranges map to 26.
int MapPercussionNote(int note);

}  // namespace kantibo
