#pragma once

// The music finder records ("FNRP") a style may carry after its one-touch
// settings, as rows of the music finder view (texts as shown, UTF-8).

#include <string>
#include <vector>

#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"

namespace kantibo {

struct MusicFinderRow {
    std::string music;
    std::string genre;
    std::string tempo;          // " 120": beats per minute scaled by numerator / 4, with a sign place
    std::string timeSignature;  // " 4/ 4"
    std::string keyword;
};

// Finds "CASM" after the song track, steps over it, requires the next chunk
// to be the one-touch settings ("OTS"), steps over them, finds the chunk
// whose tag begins "FNR" and reads its records while their tag is "FNRP".
// Anything missing gives no rows. A record that runs past the end of the
// image ends the list without a message; other damage (a tempo of 0, a
// shown tempo beyond 32767, a length of 2^31 or more) is reported with the
// label "Get MFD Data". Rows read before the end stay.
std::vector<MusicFinderRow> GetMFDData(const KantiboModule1& m, UiPort& ui);

}  // namespace kantibo
