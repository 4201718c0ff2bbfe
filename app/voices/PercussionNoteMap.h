#pragma once

namespace kantibo {

// The General MIDI percussion key that stands in for a note of the drum
// kits "126000040" and "126000043" on a model that lacks them. Every note
// has a result: notes outside the table's ranges map to 26.
int MapPercussionNote(int note);

}  // namespace kantibo
