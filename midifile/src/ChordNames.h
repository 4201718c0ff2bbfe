#pragma once

#include <string>

namespace qz {

// Names a Yamaha chord from its four bytes: root, chord type, bass root and
// bass type (0x7F = none): (0x23, 19, 0x35, 0x7F) gives "Eb7/G".
std::string ChordText(int root, int type, int bassRoot, int bassType);

}  // namespace qz
