/*
 * Parses one instrument definition section of a loaded .ins text, from the line after its label up
 * to the next label line or the end. Control=, RPN= and NRPN= values go to InsNameSetBuilder, the
 * first line of each kind winning, while Patch[ and Key[ lines go through ParsePatchLine and
 * ParseKeyLine into banks and their key names. A Key[ line attaches only to a bank already read
 * with its number, and only when that bank's patch set has a note set for the program.
 */
#include "CWInsDef.h"

#include <limits>
#include <utility>

namespace qz {
namespace {

constexpr std::string_view kControl = "Control=";
constexpr std::string_view kRpn = "RPN=";
constexpr std::string_view kNrpn = "NRPN=";
constexpr std::string_view kPatch = "Patch[";
constexpr std::string_view kKey = "Key[";

// Reads the decimal digits at pos (none gives 0) and moves pos past them;
// false when the number does not fit 32 bits.
bool ReadDigits(std::string_view text, size_t& pos, int32_t& value) {
    int64_t number = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        // The bound is checked after each digit, so the int64 never holds more than ten times the
        // int32 maximum plus a digit and cannot overflow.
        number = number * 10 + (text[pos] - '0');
        if (number > std::numeric_limits<int32_t>::max()) return false;
    }
    value = static_cast<int32_t>(number);
    return true;
}

// The label starts two characters after the number: past "]" and "=",
// which are not tested.
std::optional<std::string> LabelAfter(std::string_view rest, size_t numberEnd) {
    // Example: rest "12]=Rock" with numberEnd 2 gives start 4 and the label "Rock"; a line ending
    // right after "=" gives an empty label.
    const size_t start = numberEnd + 2;
    if (start > rest.size()) return std::nullopt;
    return std::string(rest.substr(start));
}

}  // namespace

std::optional<InsPatchLine> ParsePatchLine(std::string_view line) {
    // The caller has already matched the "Patch[" prefix; a shorter line would make substr throw.
    const std::string_view rest = line.substr(kPatch.size());
    if (rest.starts_with('*')) return std::nullopt;
    size_t pos = 0;
    InsPatchLine patch;
    // No digits at all reads as bank 0.
    if (!ReadDigits(rest, pos, patch.bank)) return std::nullopt;
    auto label = LabelAfter(rest, pos);
    if (!label) return std::nullopt;
    patch.label = std::move(*label);
    return patch;
}

std::optional<InsKeyLine> ParseKeyLine(std::string_view line) {
    const std::string_view rest = line.substr(kKey.size());
    if (rest.starts_with('*')) return std::nullopt;
    size_t pos = 0;
    InsKeyLine key;
    if (!ReadDigits(rest, pos, key.bank)) return std::nullopt;
    if (pos >= rest.size() || rest[pos] != ',') return std::nullopt;
    ++pos;
    // A "*" program is ignored just like a "*" bank.
    if (pos < rest.size() && rest[pos] == '*') return std::nullopt;
    // IsInsNumber must accept the program, or the line is dropped.
    if (!ReadDigits(rest, pos, key.program) || !IsInsNumber(key.program)) return std::nullopt;
    // Unlike a patch line, the closing "]" is tested here.
    if (pos >= rest.size() || rest[pos] != ']') return std::nullopt;
    auto label = LabelAfter(rest, pos);
    if (!label) return std::nullopt;
    key.label = std::move(*label);
    return key;
}

CWInsDef::CWInsDef(const InsText& text, size_t labelLine) {
    InsNameSetBuilder builder(text);
    for (size_t index = labelLine + 1; index < text.lines.size(); ++index) {
        const std::string_view line = text.lines[index];
        // The next label line starts another definition, so reading stops there.
        if (IsLabelLine(line)) break;
        if (line.starts_with(kControl)) {
            if (!controllers_) controllers_ = builder.ControllerSet(std::string(line.substr(kControl.size())));
        } else if (line.starts_with(kRpn)) {
            if (!rpns_) rpns_ = builder.ParamSet(std::string(line.substr(kRpn.size())));
        } else if (line.starts_with(kNrpn)) {
            if (!nrpns_) nrpns_ = builder.ParamSet(std::string(line.substr(kNrpn.size())));
        } else if (line.starts_with(kPatch)) {
            // Duplicate bank numbers each get an entry; FindBank later returns the first of them.
            if (auto patch = ParsePatchLine(line))
                banks_.push_back({patch->bank, patch->label, builder.PatchSet(patch->label)});
        } else if (line.starts_with(kKey)) {
            const auto key = ParseKeyLine(line);
            // The bank's "Patch[" line must come first.
            InsBank* bank = key ? FindBank(key->bank) : nullptr;
            if (bank && bank->patches.HasNoteSet(key->program))
                bank->patches.AssignKeys(key->program, builder.NoteNames(key->label));
        }
    }
}

const InsBank* CWInsDef::FindBank(int32_t number) const {
    for (const InsBank& bank : banks_)
        if (bank.number == number) return &bank;
    return nullptr;
}

InsBank* CWInsDef::FindBank(int32_t number) {
    // The non-const lookup reuses the const search, so both always find the same bank.
    return const_cast<InsBank*>(std::as_const(*this).FindBank(number));
}

}  // namespace qz
