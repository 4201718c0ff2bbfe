/*
 * Reads one labeled section out of the loaded lines into its meaningful lines, starting at the
 * line after its label and ending at the next label line or at the first number line whose number
 * lies past the range. Only "BasedOn=" lines and number lines that apply are kept, in file order.
 * InsSectionCache keeps one result per label and range, so a label reached many times through
 * inheritance is scanned once for each range it is read under.
 */
#include "InsSections.h"

#include <limits>
#include <string_view>

namespace qz {
namespace {

// The prefix must open the line exactly, with the same case and nothing before it; " BasedOn=" or
// "basedon=" is skipped as a line that does not start with a digit.
constexpr std::string_view kBasedOn = "BasedOn=";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

enum class LineVerdict { Apply, Ignore, Stop };

// Digits of any length: the value saturates just above the range's limit,
// which is all the range test needs to know.
LineVerdict ReadNumber(std::string_view digits, InsNumberRange range, int32_t& number) {
    // Names128 uses 128 as its limit so that 128 itself survives the loop and can be told apart
    // from larger numbers: "128" gives Ignore, "129" or "300" gives Stop. Params allows up to
    // 2147483647.
    const int64_t limit =
        range == InsNumberRange::Names128 ? 128 : int64_t{std::numeric_limits<int32_t>::max()};
    int64_t value = 0;
    for (char c : digits) {
        // A non-digit before the "=" (as in "12a=x") stops the section, not just this line.
        if (!IsDigit(c)) return LineVerdict::Stop;
        value = value * 10 + (c - '0');
        // Clamping to limit + 1 keeps the value small enough that value * 10 + 9 cannot overflow
        // int64, however many digits follow; "99999999999999999999" under Params ends at
        // 2147483648 and stops.
        if (value > limit) value = limit + 1;
    }
    if (value > limit) return LineVerdict::Stop;
    if (range == InsNumberRange::Names128 && value == 128) return LineVerdict::Ignore;
    number = static_cast<int32_t>(value);
    return LineVerdict::Apply;
}

}  // namespace

InsSection ReadInsSection(const InsText& text, const std::string& label, InsNumberRange range) {
    InsSection section;
    const auto start = text.labels.Find(label);
    // An unknown label yields found false and no lines, which callers can tell apart from a
    // section that exists but is empty.
    if (!start) return section;
    section.found = true;
    for (size_t index = *start; index < text.lines.size(); ++index) {
        const std::string_view line = text.lines[index];
        if (IsLabelLine(line)) break;
        if (line.starts_with(kBasedOn)) {
            // Everything after the prefix is taken as the base label, trailing spaces included,
            // because labels are matched exactly.
            section.lines.push_back({true, 0, std::string(line.substr(kBasedOn.size()))});
            continue;
        }
        // Blank lines, comments and lines starting with a space are passed over without ending the
        // section.
        if (line.empty() || !IsDigit(line.front())) continue;
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        int32_t number = 0;
        const LineVerdict verdict = ReadNumber(line.substr(0, equals), range, number);
        // A stop drops every later line of the section, valid ones included.
        if (verdict == LineVerdict::Stop) break;
        // The name is everything after the first "=", so a name may itself contain "="; Ignore
        // lines are left out entirely.
        if (verdict == LineVerdict::Apply) section.lines.push_back({false, number, std::string(line.substr(equals + 1))});
    }
    return section;
}

const InsSection& InsSectionCache::Get(const std::string& label, InsNumberRange range) {
    // Two maps are needed because the same label can read differently under each range: a line
    // "200=x" stops a Names128 read but applies in a Params read.
    auto& cache = range == InsNumberRange::Names128 ? names128_ : params_;
    const auto found = cache.find(label);
    if (found != cache.end()) return found->second;
    // The reference stays valid after later calls, because rehashing an unordered_map moves no
    // elements; callers may hold it while other sections are read.
    return cache.emplace(label, ReadInsSection(text_, label, range)).first->second;
}

}  // namespace qz
