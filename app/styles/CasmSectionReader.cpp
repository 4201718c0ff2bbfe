#include "styles/CasmSectionReader.h"

#include "foundation/RuntimeError.h"
#include "styles/CasmWalk.h"
#include "styles/StyleChunks.h"

namespace kantibo {
namespace {

void ResetSectionTables(StyleState& style) {
    style.CasmEnd = 0;
    style.CasmDestChannel.fill(0);
    style.CasmNoteLow.fill(0);
    style.CasmNoteHigh.fill(127);
}

// A newer part record ("Ctb2") holds its chord mutes and source root where
// "Ctab" does, so the part keeps to the chords and the key it was recorded
// for. Its note limits lie elsewhere, split over three note ranges: the part
// keeps the full range.
void TakePartRecord(const ByteImage& image, int64_t tag, StyleState& style) {
    const int64_t body = tag + kChunkHeaderSize;
    const int k = image.at(body + ctab::kSourceChannel) + 1;
    if (k >= kCasmSlots) throw RuntimeError(kErrSubscript);
    const auto slot = static_cast<size_t>(k);
    style.CasmDestChannel[slot] = image.at(body + ctab::kDestinationChannel) + 1;
    style.CasmChordMute[slot] = image.at(body + ctab::kChordMute5);
    style.CasmSourceRoot[slot] = image.at(body + ctab::kSourceRoot);
    if (IsNewerPartRecord(image, tag)) return;
    style.CasmNoteLow[slot] = image.at(body + ctab::kNoteLowLimit);
    style.CasmNoteHigh[slot] = image.at(body + ctab::kNoteHighLimit);
}

}  // namespace

std::string GetChannels(KantiboModule1& m, const std::string& section) {
    StyleState& style = m.style;
    const ByteImage& image = m.image.FileImage;
    std::string result = kSectionNotFound;
    ResetSectionTables(style);
    try {
        const auto casm = FindCasmChunk(image, m.image.TrackLength);
        if (!casm) return result;
        if (casm->end() > image.size()) {
            // The chunk claims more bytes than the file holds: nothing in it
            // can be trusted, and it is certainly a length problem.
            if (section == "Main A") style.CasmLengthProblem = true;
            return result;
        }

        bool groupNamesSection = false;
        CasmWalkHandlers handlers;
        handlers.onGroup = [&](const std::string& sections) {
            groupNamesSection = sections.find(section) != std::string::npos;
        };
        handlers.onPart = [&](int64_t tag, int32_t /*length*/) {
            if (!groupNamesSection) return;
            TakePartRecord(image, tag, style);
            result = kSectionFound;
        };
        const int64_t end = WalkCasm(image, casm->bodyStart(), handlers, casm->end());
        if (end > INT32_MAX) throw RuntimeError(kErrOverflow);

        style.CasmEnd = static_cast<int32_t>(end);
        if (section == "Main A") style.CasmLengthProblem = (end - casm->bodyStart() != casm->length);
    } catch (const std::exception&) {
        // A damaged CASM ends the reading silently with what was read so far.
    }
    return result;
}

}  // namespace kantibo
