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

// The newer part record ("Ctb2") is read for what it shares with "Ctab": the
// part plays in its destination as recorded, on every chord, over the full
// note range, with its notes taken as recorded in C.
constexpr int kEveryChord = 0xFF;

void TakePartRecord(const ByteImage& image, int64_t tag, StyleState& style) {
    const int64_t body = tag + kChunkHeaderSize;
    const int k = image.at(body + ctab::kSourceChannel) + 1;
    if (k >= kCasmSlots) throw RuntimeError(kErrSubscript);
    const auto slot = static_cast<size_t>(k);
    style.CasmDestChannel[slot] = image.at(body + ctab::kDestinationChannel) + 1;
    if (IsNewerPartRecord(image, tag)) {
        style.CasmChordMute[slot] = kEveryChord;
        style.CasmSourceRoot[slot] = 0;
        return;
    }
    style.CasmChordMute[slot] = image.at(body + ctab::kChordMute5);
    style.CasmSourceRoot[slot] = image.at(body + ctab::kSourceRoot);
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
