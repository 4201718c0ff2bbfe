#include "styles/CasmViewRows.h"

#include <algorithm>

#include "core/foundation/TextCase.h"
#include "styles/CasmNames.h"
#include "styles/CasmWalk.h"
#include "styles/StyleChunks.h"

namespace kantibo {
namespace {

const std::string kRecord(5, ' ');
const std::string kField(10, ' ');
constexpr size_t kFirstScrolledAhead = 20;  // rows 1-20 (1-based) are scrolled to themselves

template <size_t N>
std::string NameOf(const std::array<std::string_view, N>& names, int value) {
    return value >= 0 && static_cast<size_t>(value) < N ? std::string(names[static_cast<size_t>(value)]) : "";
}

std::string NoteList(int lowByte, int highByte) {
    std::string text;
    for (size_t bit = 0; bit < casmnames::kNotesLowByte.size(); ++bit)
        if (lowByte & (1 << bit)) text += casmnames::kNotesLowByte[bit];
    for (size_t bit = 0; bit < casmnames::kNotesHighByte.size(); ++bit)
        if (highByte & (1 << bit)) text += casmnames::kNotesHighByte[bit];
    return text;
}

// A set bit adds its name and one more blank; a bit without a name the blank alone.
std::string ChordList(size_t byteIndex, int value) {
    std::string text;
    for (size_t bit = 0; bit < 8; ++bit)
        if (value & (1 << bit)) text += std::string(casmnames::kChordMuteBits[byteIndex][bit]) + " ";
    return text;
}

std::string StyleDestination(int destination) {
    const int part = destination + 1 - 9;  // 1-based 9-16 are the style parts
    return part >= 0 ? NameOf(casmnames::kStyleParts, part) : "";
}

std::string ExtendedTable(int value) {
    const int table = value & 0x7F;
    if (table >= static_cast<int>(casmnames::kExtendedTables.size())) return std::to_string(value);
    return std::string(casmnames::kExtendedTables[static_cast<size_t>(table)]) +
           (value & 0x80 ? "/ Bass On" : "/ Bass Off");
}

void AddPartRows(std::vector<CasmViewRow>& rows, const ByteImage& image, int64_t body) {
    auto field = [&](int offset) { return static_cast<int>(image.at(body + offset)); };
    rows.push_back({kRecord + "Source Track", std::to_string(field(ctab::kSourceChannel) + 1)});
    rows.push_back({kField + "Name", image.text(body + ctab::kPartName, ctab::kPartNameLength)});
    rows.push_back({kField + "Style Part", StyleDestination(field(ctab::kDestinationChannel))});
    rows.push_back({kField + "Editable?", field(ctab::kEditable) == 0 ? "Yes" : "No"});
    rows.push_back({kField + "Notes allowed", NoteList(field(ctab::kNoteMuteLow), field(ctab::kNoteMuteHigh))});
    for (size_t i = 0; i < casmnames::kChordMuteBits.size(); ++i)
        rows.push_back({kField + (i == 0 ? "Chords allowed" : " "),
                        ChordList(i, field(ctab::kChordMute1 + static_cast<int>(i)))});
    rows.push_back({kField + "Key ", NameOf(casmnames::kRoots, field(ctab::kSourceRoot)) + " " +
                                         NameOf(casmnames::kChordTypes, field(ctab::kSourceChordType))});
    rows.push_back({kField + "Note Transposition Rule ",
                    field(ctab::kTranspositionRule) == 0 ? "Root Transposition" : "Root Fixed"});
    rows.push_back({kField + "Note Transposition Table ",
                    NameOf(casmnames::kTranspositionTables, field(ctab::kTranspositionTable))});
    rows.push_back({kField + "High Key ", NameOf(casmnames::kRoots, field(ctab::kHighKey))});
    rows.push_back({kField + "Note Low Limit ", " " + std::to_string(field(ctab::kNoteLowLimit))});
    rows.push_back({kField + "Note High Limit ", " " + std::to_string(field(ctab::kNoteHighLimit))});
    rows.push_back({kField + "Retrigger rule ", NameOf(casmnames::kRetriggerRules, field(ctab::kRetriggerRule))});
    rows.push_back({kRecord + " ", " "});
}

}  // namespace

std::vector<CasmViewRow> GetCasmInfo(const ByteImage& image, int32_t trackLength) {
    std::vector<CasmViewRow> rows;
    try {
        const auto casm = FindCasmChunk(image, trackLength);
        if (!casm) return rows;
        WalkCasm(image, casm->bodyStart(),
                 {.onGroup = [&](const std::string& sections) { rows.push_back({"Style Section(s)", sections}); },
                  .onPart = [&](int64_t tag, int32_t) { AddPartRows(rows, image, tag + kChunkHeaderSize); },
                  .onTransposition =
                      [&](int64_t body) {
                          rows.push_back({kField + "Source: Note Transposition Table ",
                                          std::to_string(image.at(body) + 1) + ": " + ExtendedTable(image.at(body + 1))});
                      }});
    } catch (const std::exception&) {
        // A damaged chunk ends the list where it stands.
    }
    return rows;
}

std::optional<size_t> FindSectionRow(const std::vector<CasmViewRow>& rows, const std::string& caption) {
    const std::string wanted = LowerCase(caption);
    for (size_t i = 0; i < rows.size(); ++i)
        if (LowerCase(rows[i].setting).find(wanted) != std::string::npos) return i;
    return std::nullopt;
}

size_t SectionScrollTarget(size_t foundRow, size_t rowCount) {
    if (foundRow + 1 <= kFirstScrolledAhead) return foundRow;
    return std::min(foundRow + kFirstScrolledAhead, rowCount == 0 ? 0 : rowCount - 1);
}

}  // namespace kantibo
