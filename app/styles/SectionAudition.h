#pragma once

// Plays one section of the loaded style on its own: the section is cut out
// of a freshly built playback copy, with the style's set-up part kept and
// the muted style parts silenced through their note velocities.

#include <array>
#include <string>

#include "foundation/ByteImage.h"
#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"

namespace kantibo {

class Player;

inline constexpr int kStyleParts = 8;  // sub rhythm, rhythm, bass, chord 1, chord 2, pad, phrase 1, phrase 2
inline constexpr const char* kSectionAuditionFile = "Style.tmp";

// The marker view's Mute and Solo boxes, in the order of the style parts.
struct PartChecks {
    std::array<bool, kStyleParts> mute{};
    std::array<bool, kStyleParts> solo{};
};

// 1 for a part that sounds, 0 for a silent one: with any Solo box ticked
// only the soloed parts sound (Mute boxes are then ignored), otherwise every
// part but the muted ones.
std::array<int, kStyleParts> PartSwitches(const PartChecks& checks);

// The audition file cut from `copy` (a style playback copy): its header, all
// meta and SysEx events, and the channel events of `section`, of the set-up
// sections "SInt" and "SFF1" and of anything before the first marker. A
// dropped event takes its delta time with it; every kept channel event gets
// its own status byte. A note on a source channel whose destination part
// (`destinations`, by source channel 1-16, as GetChannels fills
// CasmDestChannel) is 9-16 has its velocity multiplied by that part's
// switch. The source channel of an event is read from `original` (the file
// the copy was made from, same offsets): the copy has moved both drum parts
// onto channel 10. The file ends with End of Track and its track length
// matches. Damage raises the byte image's numbered run-time error.
ByteImage CutSection(const ByteImage& copy, const ByteImage& original,
                     const std::array<int32_t, kCasmSlots>& destinations, const std::string& section,
                     const std::array<int, kStyleParts>& switches);

// playSingleSection: builds the playback copy of FileImage afresh (the
// buffer it used to find it in is shared with other work), reads the CASM
// routing of `section`, writes the cut to Style.tmp in the program folder
// and plays it, waiting for its end; only "Ending B" is played with the
// completion notification. `section` is the marker text as shown (UTF-8). Errors are reported with the label
// "playSingleSection" and end the audition.
void playSingleSection(KantiboModule1& m, UiPort& ui, Player& player, const std::string& programFolder,
                       const std::string& section, const PartChecks& checks);

}  // namespace kantibo
