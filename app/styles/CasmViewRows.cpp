#include "styles/CasmViewRows.h"

#include <algorithm>

#include "foundation/TextCase.h"
#include "foundation/Windows1252Text.h"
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

// Bit 7 of a part's transposition table byte switches the bass on, in both
// kinds of part record, as it does in "Cntt"; bits 0-6 name the table.
constexpr int kBassOn = 0x80;

std::string WithBassFlag(int value, const std::string& table) {
    return value & kBassOn ? table + "/ Bass On" : table;
}

std::string CtabTable(int value) {
    return WithBassFlag(value, NameOf(casmnames::kTranspositionTables, value & ~kBassOn));
}

std::string Ctb2Table(int value) { return WithBassFlag(value, " " + std::to_string(value & ~kBassOn)); }

// The fields of one part record, read only inside the record: a field the
// record is too short to hold reads as none and shows as an empty setting.
class PartRecord {
public:
    PartRecord(const ByteImage& image, int64_t tag, int32_t length)
        : image_(image), body_(tag + kChunkHeaderSize), length_(length) {}

    std::optional<int> field(int offset) const {
        if (offset >= length_) return std::nullopt;
        return static_cast<int>(image_.at(body_ + offset));
    }
    std::string text(int offset, int count) const {
        return image_.text(body_ + offset, std::clamp(length_ - offset, 0, count));
    }

private:
    const ByteImage& image_;
    int64_t body_;
    int32_t length_;
};

template <typename Format>
std::string Shown(std::optional<int> value, Format format) {
    return value ? format(*value) : "";
}

template <size_t N>
std::string NameOrEmpty(const std::array<std::string_view, N>& names, std::optional<int> value) {
    return Shown(value, [&](int v) { return NameOf(names, v); });
}

// A number as the view writes limits: one blank in front (" 0", " 127").
std::string LimitText(std::optional<int> value) {
    return Shown(value, [](int v) { return " " + std::to_string(v); });
}

// Rows 1-11: the fields "Ctab" and "Ctb2" records share.
void AddSharedRows(std::vector<CasmViewRow>& rows, const PartRecord& part) {
    rows.push_back({kRecord + "Source Track",
                    Shown(part.field(ctab::kSourceChannel), [](int v) { return std::to_string(v + 1); })});
    rows.push_back({kField + "Name", Utf8FromWindows1252(part.text(ctab::kPartName, ctab::kPartNameLength))});
    rows.push_back({kField + "Style Part", Shown(part.field(ctab::kDestinationChannel), StyleDestination)});
    rows.push_back(
        {kField + "Editable?", Shown(part.field(ctab::kEditable), [](int v) { return v == 0 ? "Yes" : "No"; })});
    const auto high = part.field(ctab::kNoteMuteHigh);
    const auto low = part.field(ctab::kNoteMuteLow);
    rows.push_back({kField + "Notes allowed", high && low ? NoteList(*low, *high) : ""});
    for (size_t i = 0; i < casmnames::kChordMuteBits.size(); ++i)
        rows.push_back({kField + (i == 0 ? "Chords allowed" : " "),
                        Shown(part.field(ctab::kChordMute1 + static_cast<int>(i)),
                              [i](int v) { return ChordList(i, v); })});
    rows.push_back({kField + "Key ", NameOrEmpty(casmnames::kRoots, part.field(ctab::kSourceRoot)) + " " +
                                         NameOrEmpty(casmnames::kChordTypes, part.field(ctab::kSourceChordType))});
}

// Rows 12-17 of a "Ctab" record.
void AddCtabRows(std::vector<CasmViewRow>& rows, const PartRecord& part) {
    rows.push_back({kField + "Note Transposition Rule ",
                    Shown(part.field(ctab::kTranspositionRule),
                          [](int v) { return v == 0 ? "Root Transposition" : "Root Fixed"; })});
    rows.push_back({kField + "Note Transposition Table ", Shown(part.field(ctab::kTranspositionTable), CtabTable)});
    rows.push_back({kField + "High Key ", NameOrEmpty(casmnames::kRoots, part.field(ctab::kHighKey))});
    rows.push_back({kField + "Note Low Limit ", LimitText(part.field(ctab::kNoteLowLimit))});
    rows.push_back({kField + "Note High Limit ", LimitText(part.field(ctab::kNoteHighLimit))});
    rows.push_back({kField + "Retrigger rule ",
                    NameOrEmpty(casmnames::kRetriggerRules, part.field(ctab::kRetriggerRule))});
}

// In place of rows 12-17, a "Ctb2" record shows the bounds of its middle
// range, then the settings of each range under the range's name. Codes the
// program has no name for are shown as their numbers; the transposition
// tables are numbered afresh in this format (guitar tables among them), so
// the table is always shown as its number (and the bass flag of bit 7).
void AddCtb2Rows(std::vector<CasmViewRow>& rows, const PartRecord& part) {
    auto nameOrNumber = [](auto names) {
        return [names](int v) {
            const std::string name = NameOf(names, v);
            return name.empty() ? " " + std::to_string(v) : name;
        };
    };
    rows.push_back({kField + "Middle Range Low Limit ", LimitText(part.field(ctb2::kMiddleRangeLow))});
    rows.push_back({kField + "Middle Range High Limit ", LimitText(part.field(ctb2::kMiddleRangeHigh))});
    for (int range = 0; range < ctb2::kRanges; ++range) {
        const std::string label = kField + std::string(casmnames::kNoteRanges[static_cast<size_t>(range)]);
        auto field = [&](int ctabOffset) { return part.field(ctb2::RangeField(range, ctabOffset)); };
        rows.push_back({label + "Note Transposition Rule ",
                        Shown(field(ctab::kTranspositionRule), nameOrNumber(casmnames::kNewerTranspositionRules))});
        rows.push_back({label + "Note Transposition Table ", Shown(field(ctab::kTranspositionTable), Ctb2Table)});
        rows.push_back({label + "High Key ", NameOrEmpty(casmnames::kRoots, field(ctab::kHighKey))});
        rows.push_back({label + "Note Low Limit ", LimitText(field(ctab::kNoteLowLimit))});
        rows.push_back({label + "Note High Limit ", LimitText(field(ctab::kNoteHighLimit))});
        rows.push_back({label + "Retrigger rule ",
                        Shown(field(ctab::kRetriggerRule), nameOrNumber(casmnames::kRetriggerRules))});
    }
}

void AddPartRows(std::vector<CasmViewRow>& rows, const ByteImage& image, int64_t tag, int32_t length) {
    const PartRecord part(image, tag, length);
    AddSharedRows(rows, part);
    if (IsNewerPartRecord(image, tag)) AddCtb2Rows(rows, part);
    else AddCtabRows(rows, part);
    rows.push_back({kRecord + " ", " "});
}

}  // namespace

std::vector<CasmViewRow> GetCasmInfo(const ByteImage& image, int32_t trackLength) {
    std::vector<CasmViewRow> rows;
    try {
        const auto casm = FindCasmChunk(image, trackLength);
        if (!casm) return rows;
        WalkCasm(image, casm->bodyStart(),
                 {.onGroup =
                      [&](const std::string& sections) {
                          rows.push_back({"Style Section(s)", Utf8FromWindows1252(sections)});
                      },
                  .onPart = [&](int64_t tag, int32_t length) { AddPartRows(rows, image, tag, length); },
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
