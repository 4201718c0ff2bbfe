/*
 * The code resets the per-file facts in KantiboModule1 before a pass, and blanks the CASM section
 * tables.
 */
#include "foundation/FileFacts.h"

#include <utility>

namespace kantibo {

void ClearSectionTables(StyleState& style) {
    style.CasmDestChannel.fill(0);
    style.CasmChordMute.fill(0);
    style.CasmSourceRoot.fill(0);
    style.CasmNoteLow.fill(0);
    style.CasmNoteHigh.fill(0);
}

void ClearFileFactsForPass(KantiboModule1& m) {
    m.song = SongFacts{};

    // EditVoiceText is moved out and back so that resetting VoiceState to its defaults does not
    // lose it.
    std::string editVoiceText = std::move(m.voice.EditVoiceText);
    m.voice = VoiceState{};
    m.voice.EditVoiceText = std::move(editVoiceText);
    m.catalogue.OtsVoices.fill(std::string());

    StyleState& style = m.style;
    ClearSectionTables(style);
    style.CasmEnd = 0;
    style.CasmLengthProblem = false;
    style.OtsStart = 0;
    style.OtsEnd = 0;
    style.MarkerList.clear();

    // clear() empties the tables without giving back their storage.
    m.tables.clear();
}

}  // namespace kantibo
