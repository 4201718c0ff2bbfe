/*
 * Reads and writes the 24-line options file in the program folder. Reading splits the text at line
 * feeds and reads each line by its position, into the options record or into the returned control
 * settings. A missing or unreadable line gives a default or leaves the value as it was. Writing
 * formats the same 24 positions and replaces the file whole.
 */
#include "core/OptionsFile.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "foundation/FileIo.h"
#include "foundation/ProgramFolder.h"
#include "foundation/ReportErrors.h"
#include "foundation/SmallUtilities.h"
#include "core/StartupLists.h"
#include "foundation/TextFiles.h"

namespace kantibo {
namespace {

// A file with fewer lines than this counts as short, and four switches are forced on after
// reading.
constexpr int kLineCount = 24;

// Splits at each line feed and drops one carriage return ending a piece. It always returns at
// least one piece, so the caller's size minus one cannot wrap: "a\r\nb\r\n" gives "a", "b" and "",
// which is two lines.
std::vector<std::string> SplitAtCrLf(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!piece.empty() && piece.back() == '\r') piece.pop_back();
        pieces.push_back(std::move(piece));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return pieces;
}

// Only the exact texts "0" and "1" change the option; " 1" or "1.0" leaves it as it was.
void ReadSwitch(const std::string& line, int16_t& option) {
    if (line == "0") option = 0;
    else if (line == "1") option = 1;
}

void ReadVolume(const std::string& line, int16_t& value, int16_t fallback) {
    double number = LeadingNumber(line);
    // Numbers in (0, 32767] are rounded half to even, so "70.5" gives 70. A zero, a negative, a
    // larger number or a missing line (read as "") gives the fallback.
    value = number > 0 && number <= 32767 ? static_cast<int16_t>(RoundHalfEven(number)) : fallback;
}

// The list entry a line's number selects: number - 1, rounded, for a number
// above 0, else the first entry. A number beyond the list selects nothing, so
// the list keeps its entry; the test is made on the number itself, before
// any conversion, so 2^31 or 1e300 cannot wrap round into the list.
std::optional<int> ListIndex(double number, size_t listSize) {
    if (number <= 0) return 0;
    const double index = number - 1;
    if (!(index < static_cast<double>(listSize))) return std::nullopt;
    const auto rounded = static_cast<int>(RoundHalfEven(index));
    // Rounding can still reach the end: 3.6 on a three-entry list gives index 2.6, which passes
    // the test above but rounds to 3 and is refused here.
    if (rounded < 0 || static_cast<size_t>(rounded) >= listSize) return std::nullopt;
    return rounded;
}

std::string FolderOrProgramFolder(const std::string& line, const std::string& programFolder) {
    return line.empty() ? programFolder : line;
}

}  // namespace

double LeadingNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const char* start = text.c_str() + i;
    char* end = nullptr;
    double value = std::strtod(start, &end);
    // Text with no leading number gives 0, as does an infinite or not-a-number result, so "75abc"
    // reads 75 and "1e999" or "inf" reads 0.
    if (end == start || !std::isfinite(value)) return 0;
    return value;
}

OptionsControls ReadOptionsFile(KantiboModule1& m, UiPort& ui, const std::string& programFolder) {
    Options& o = m.options;
    OptionsControls controls;
    std::vector<std::string> pieces = SplitAtCrLf(ReadTextFileContents(ui, JoinPath(programFolder, kOptionsFileName)));
    // The file ends with CR LF, so its last piece is not a line.
    size_t lineCount = pieces.size() - 1;

    bool shortFile = lineCount < kLineCount;
    // Lines are numbered from 1. A number past the last line gives null, so those options fall
    // back to their defaults or stay as they were.
    auto line = [&](int n) -> const std::string* {
        return static_cast<size_t>(n) <= lineCount ? &pieces[static_cast<size_t>(n - 1)] : nullptr;
    };

    // Line 1: the voice mode.
    m.catalogue.VoiceMode = "Panel+XG";
    if (const auto* l = line(1)) {
        // An out-of-range number keeps the default entry 1, whose text is still copied into
        // VoiceMode.
        if (const auto index = ListIndex(LeadingNumber(*l), kVoiceModes.size())) controls.voiceModeIndex = *index;
        // Selecting the entry makes the list's handler take its text.
        m.catalogue.VoiceMode = kVoiceModes[static_cast<size_t>(controls.voiceModeIndex)];
    }
    // Line 2: the target model.
    if (const auto* l = line(2)) {
        // Unlike the voice mode, an unusable number leaves the model selection unset and
        // TargetModel unchanged.
        if (const auto index = ListIndex(LeadingNumber(*l), kInstrumentModels.size())) {
            controls.modelIndex = *index;
            m.catalogue.TargetModel = kInstrumentModels[static_cast<size_t>(*index)];
        }
    }
    if (const auto* l = line(3)) ReadSwitch(*l, o.MegaVoices);
    if (const auto* l = line(4)) ReadSwitch(*l, o.DisableCat);
    if (const auto* l = line(5)) ReadSwitch(*l, o.AutoSet);
    if (const auto* l = line(6)) ReadSwitch(*l, o.WantOTS);
    ReadVolume(line(7) ? *line(7) : "", o.MidiVol, 70);
    ReadVolume(line(8) ? *line(8) : "", o.StyleVol, 60);
    ReadVolume(line(9) ? *line(9) : "", o.MidiRhythmVol, 85);
    ReadVolume(line(10) ? *line(10) : "", o.StyleRhythmVol, 90);
    ReadVolume(line(11) ? *line(11) : "", o.MidiVariation, 15);
    ReadVolume(line(12) ? *line(12) : "", o.StyleVariation, 10);
    if (const auto* l = line(13)) ReadSwitch(*l, o.AutoSetVolandMix);
    if (const auto* l = line(14)) ReadSwitch(*l, o.KarToMid);
    o.OtsSource = FolderOrProgramFolder(line(15) ? *line(15) : "", programFolder);
    o.BatchFolder = FolderOrProgramFolder(line(16) ? *line(16) : "", programFolder);
    if (const auto* l = line(17)) o.KelvoPath = *l;
    if (const auto* l = line(18)) o.SequencerPath = *l;
    if (const auto* l = line(19)) o.CasmEditorPath = *l;
    if (const auto* l = line(20)) ReadSwitch(*l, o.QuickAuditionStyles);
    if (const auto* l = line(21)) {
        // The slider runs from 1 to 100; a number beyond it gives the default.
        const double number = LeadingNumber(*l);
        // 0.4 rounds to 0 and the max below raises it to 1; 100.4 gives 100, and 100.5 or more
        // gives 75.
        const int value = number > 0 && number < 100.5 ? static_cast<int>(RoundHalfEven(number)) : 75;
        controls.volumeSlider = std::max(1, value);
    }
    if (const auto* l = line(22)) {
        if (*l == "True") controls.restoreDefaultPositions = true;
        else if (*l == "False") controls.restoreDefaultPositions = false;
    }
    if (const auto* l = line(23)) ReadSwitch(*l, o.AutoPanSet);
    if (const auto* l = line(24)) ReadSwitch(*l, o.AutoStop);

    // This runs after every line is read, so a short file's own 0 for these four switches is
    // overridden.
    if (shortFile) {
        o.DisableCat = 1;
        o.AutoSet = 1;
        o.AutoSetVolandMix = 1;
        o.WantOTS = 1;
    }
    return controls;
}

std::string FormatOptionsFile(const KantiboModule1& m, const OptionsControls& controls) {
    const Options& o = m.options;
    // Lists hold 0-based entries and the file 1-based ones, so each index is written plus one; no
    // model selection is written as 0 and no slider value as 75.
    std::vector<std::string> lines = {
        std::to_string(controls.voiceModeIndex + 1),
        std::to_string(controls.modelIndex ? *controls.modelIndex + 1 : 0),
        std::to_string(o.MegaVoices),
        std::to_string(o.DisableCat),
        std::to_string(o.AutoSet),
        std::to_string(o.WantOTS),
        std::to_string(o.MidiVol),
        std::to_string(o.StyleVol),
        std::to_string(o.MidiRhythmVol),
        std::to_string(o.StyleRhythmVol),
        std::to_string(o.MidiVariation),
        std::to_string(o.StyleVariation),
        std::to_string(o.AutoSetVolandMix),
        std::to_string(o.KarToMid),
        o.OtsSource,
        o.BatchFolder,
        o.KelvoPath,
        o.SequencerPath,
        o.CasmEditorPath,
        std::to_string(o.QuickAuditionStyles),
        std::to_string(controls.volumeSlider.value_or(75)),
        controls.restoreDefaultPositions.value_or(false) ? "True" : "False",
        std::to_string(o.AutoPanSet),
        std::to_string(o.AutoStop),
    };
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    return text;
}

bool WriteOptionsFile(const KantiboModule1& m, UiPort& ui, const OptionsControls& controls,
                      const std::string& programFolder) {
    try {
        WriteFileAtomically(JoinPath(programFolder, kOptionsFileName), FormatOptionsFile(m, controls));
        return true;
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "WriteOptions");
        return false;
    }
}

}  // namespace kantibo
