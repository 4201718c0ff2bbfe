/*
 * Moves a channel to a Panel voice of the target model by rewriting only its bank select bytes.
 * ProcessPanel checks the mode, channel and code, then branches to MapForPanel or MapForPanelXg.
 * Those look the code up in the source and target collections and, when a substitute is needed,
 * call Findbyname to search the target list for a similar name with the same program number. A
 * found voice gives its own LSB; otherwise WriteFallback or a plain bank 0/0 is written, with MSB
 * 0 in every case.
 */
#include "voices/PanelVoiceMapping.h"

#include <algorithm>

#include "foundation/ReportErrors.h"
#include "foundation/RuntimeError.h"
#include "foundation/SmallUtilities.h"
#include "foundation/TextCase.h"
#include "voices/DataBytePatch.h"
#include "voices/VoiceCode.h"

namespace kantibo {

namespace {

// Empty text, or text made only of blanks, gives an empty string.
std::string TrimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Example: "Mega Grand Piano" drops "Mega", trims to "Grand Piano", lower-cases to "grand piano",
// loses its blanks as "grandpiano", and keeps at most 10 characters: "grandpiano".
std::string SearchKey(const std::string& name) {
    const std::string start = name.substr(0, 4);
    std::string key = name;
    if (start == "Live" || start == "Mega" || start == "Cool") key = name.substr(4);
    else if (start == "Swee") key = name.size() > 5 ? name.substr(5) : std::string();
    return FilterString(LowerCase(TrimBlanks(key)), " ").substr(0, 10);
}

// rfind starting at position 0 can only match at the start, so this is a prefix test.
bool BeginsWith(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

// Where the Panel mapping lands: a found voice gives its own bank LSB; the
// fallback takes LSB 112 when the target has that Panel voice, else bank 0/0.
void WriteBank(ByteImage& image, const VoiceState& voice, int lsb) {
    // The channel is not checked here; every caller runs after ProcessPanel has held it to 1..16.
    const auto ch = static_cast<size_t>(voice.CurrentChannel);
    PatchDataByte(image, voice.ChannelMsbOffset[ch], 0);
    PatchDataByte(image, voice.ChannelLsbOffset[ch], lsb);
}

// Looks for "000112" plus the program, so program "005" checks "000112005". It writes LSB 112 if
// the target has that code, else LSB 0.
void WriteFallback(KantiboModule1& m, const std::string& program) {
    WriteBank(m.image.FileImage, m.voice, CollectionHasKey(m.catalogue.TargetCollection, "000112" + program) ? 112 : 0);
}

// Searches by name; true when a voice was found and written.
bool SearchAndWrite(KantiboModule1& m, UiPort& ui, const std::string& name, const std::string& code) {
    // An empty or unparsable search result counts as not found and triggers the fallback bank.
    const std::string found = Findbyname(m.catalogue, ui, name, code);
    const auto bank = ParseVoiceCode(found);
    if (!bank) {
        WriteFallback(m, std::string(ProgramPartOfCode(code)));
        return false;
    }
    WriteBank(m.image.FileImage, m.voice, bank->lsb);
    return true;
}

// Drops the first three characters of the source name; a name of three characters or fewer gives
// an empty search name.
std::string WithoutPrefix(const std::string& sourceName) { return sourceName.size() > 3 ? sourceName.substr(3) : ""; }

void MapForPanel(KantiboModule1& m, UiPort& ui, const std::string& code, const std::string& program) {
    const auto& source = m.catalogue.SourceCollection;
    const auto ch = static_cast<size_t>(m.voice.CurrentChannel);
    if (m.voice.ChannelLsb[ch] < 102) {
        // A bank below the Panel banks goes to a Panel voice even when the
        // target has the voice itself.
        if (CollectionHasKey(source, code)) {
            SearchAndWrite(m, ui, WithoutPrefix(source->Item(code)), code);
            return;
        }
        // When the code itself is not in the source list, the GM voice with the same program is
        // tried. Only a successful search sets the unknown-banks flag; otherwise nothing is
        // written.
        const std::string gmCode = "000000" + program;
        if (CollectionHasKey(source, gmCode)) {
            if (SearchAndWrite(m, ui, WithoutPrefix(source->Item(gmCode)), gmCode))
                m.EditFlags[kFlagConvertedUnknownBanks] = true;
        }
        return;
    }
    // For the Panel banks (LSB 102 and up), a voice the target already has is left as it is.
    if (CollectionHasKey(m.catalogue.TargetCollection, code)) return;
    // Here the source name is used whole, unlike the low-bank branch; a voice that neither list
    // knows goes to bank 0/0 with its program kept.
    if (CollectionHasKey(source, code)) SearchAndWrite(m, ui, source->Item(code), code);
    else WriteBank(m.image.FileImage, m.voice, 0);
}

// Panel+XG has no low-bank branch: any code the target lacks is either searched by its source name
// or sent to bank 0/0.
void MapForPanelXg(KantiboModule1& m, UiPort& ui, const std::string& code) {
    if (CollectionHasKey(m.catalogue.TargetCollection, code)) return;
    const auto& source = m.catalogue.SourceCollection;
    if (CollectionHasKey(source, code)) SearchAndWrite(m, ui, source->Item(code), code);
    else WriteBank(m.image.FileImage, m.voice, 0);
}

}  // namespace

std::string Findbyname(const VoiceCatalogue& catalogue, UiPort& ui, const std::string& name, const std::string& code) {
    try {
        const std::string key = SearchKey(name);
        const std::string_view program = ProgramPartOfCode(code);
        // Walks only as far as both lists reach. Places left empty by ClearVoicePlaces have an
        // empty code and are skipped below.
        const size_t count = std::min(catalogue.VoiceNames.size(), catalogue.VoiceCodes.size());
        for (size_t i = 0; i < count; ++i) {
            const std::string& entryCode = catalogue.VoiceCodes[i];
            if (ProgramPartOfCode(entryCode) != program || entryCode.empty()) continue;
            // Candidates lose their blanks before trimming and lower-casing, so they are compared
            // in the same blank-free, lower-case form as the key.
            const std::string candidate = LowerCase(TrimBlanks(FilterString(catalogue.VoiceNames[i], " ")));
            if (BeginsWith(candidate, "xg") || BeginsWith(candidate, "mega")) continue;
            // A substring match: key "grandpiano" also matches "grandpiano2". The first such entry
            // in file order wins.
            if (!candidate.empty() && candidate.find(key) != std::string::npos) return entryCode;
        }
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "Findbyname");
    }
    return {};
}

void ProcessPanel(KantiboModule1& m, UiPort& ui) {
    try {
        const std::string& mode = m.catalogue.VoiceMode;
        if (mode != "Panel" && mode != "Panel+XG") return;
        // Checked here so that the mapping helpers below can index the per-channel arrays without
        // checking again.
        if (m.voice.CurrentChannel < 1 || m.voice.CurrentChannel > 16) throw RuntimeError(kErrSubscript);
        const std::string code = m.voice.CurrentVoiceCode;
        // A bank LSB without its MSB gives a code of "-001..." that names no
        // voice: the file's own choice, not a fault; the voice stays.
        if (!ParseVoiceCode(code)) return;
        const std::string program(ProgramPartOfCode(code));
        if (mode == "Panel") MapForPanel(m, ui, code, program);
        else MapForPanelXg(m, ui, code);
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "ProcessPanel");
    }
}

}  // namespace kantibo
