#pragma once

#include <string>

namespace kantibo {

// One line for a sequencer-specific meta event, given its data bytes in the
// describers' text form. An XF chord (43 7B 01 ...) reads "Chord:  " and
// the chord name from the ninth character on: root, type and, unless the
// bass byte is 7F, "/" and the bass; the read pass and the chord lyrics cut
// the name there. Never fails: pieces the text lacks add nothing.
std::string YamahaSequencerInfo(const std::string& text);

}  // namespace kantibo
