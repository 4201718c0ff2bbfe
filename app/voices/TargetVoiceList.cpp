/*
 * Loads the target model's voice list file into three places: the target collection, the parallel
 * VoiceNames/VoiceCodes lists, and a combo list filtered by voice type. Each line is "name;code".
 * The load stops with a numbered error naming the line when the semicolon is missing, the code
 * does not parse, or a code repeats. Both sound cards read the "XG Sound Card" file.
 */
#include "voices/TargetVoiceList.h"

#include <algorithm>

#include "foundation/ProgramFolder.h"
#include "foundation/RuntimeError.h"
#include "foundation/TextFiles.h"
#include "foundation/Windows1252Text.h"
#include "voices/ModelGroups.h"
#include "voices/VoiceCode.h"

namespace kantibo {

namespace {

// The lists start with 501 places and grow by 100 each time a line index reaches their end.
constexpr size_t kInitialVoicePlaces = 501;
constexpr size_t kVoicePlacesGrowth = 100;

bool BeginsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

RuntimeError LineError(int32_t number, const std::string& fileName, size_t lineIndex) {
    return RuntimeError(number, StandardErrorDescription(number) + " (line " + std::to_string(lineIndex + 1) + " of " +
                                    fileName + ")");
}

// Empties both lists but keeps their places, so no voice of the model chosen
// before survives a load, even one that stops at a bad line.
void ClearVoicePlaces(VoiceCatalogue& catalogue) {
    // Never shrinks the lists: their size is the larger of the current sizes and 501.
    size_t places = std::max({catalogue.VoiceNames.size(), catalogue.VoiceCodes.size(), kInitialVoicePlaces});
    catalogue.VoiceNames.assign(places, std::string());
    catalogue.VoiceCodes.assign(places, std::string());
}

}  // namespace

std::string VoiceListFileName(const std::string& model) {
    // Both sound card names give "XG Sound Card.dat"; every other model uses its own name plus
    // ".dat".
    return (IsSoundCard(model) ? std::string(kXgSoundCardModel) : model) + ".dat";
}

// An unknown voice type shows every voice. "XG" and "SART" may appear anywhere in the name, while
// "GM2" and "Mega" must begin it.
bool VoiceTypeShows(const std::string& voiceType, const std::string& name) {
    if (voiceType == "Panel") return !Contains(name, "XG-") && !Contains(name, "GM2");
    if (voiceType == "XG") return Contains(name, "XG");
    if (voiceType == "GM2") return BeginsWith(name, "GM2");
    if (voiceType == "SART") return Contains(name, "SART");
    if (voiceType == "Mega") return BeginsWith(name, "Mega");
    return true;
}

void CreateTargetCollection(KantiboModule1& m, UiPort& ui, const std::string& programFolder, const std::string& model,
                            const std::string& voiceType, VoiceComboList& combo) {
    auto& catalogue = m.catalogue;
    // A fresh collection replaces the old one before reading, so a load that throws keeps only the
    // lines read before the bad one.
    catalogue.TargetCollection.emplace();
    combo = VoiceComboList{};
    combo.voiceType = voiceType;
    ClearVoicePlaces(catalogue);

    const std::string fileName = VoiceListFileName(model);
    const auto lines = SplitTextList(ReadTextFileContents(ui, JoinPath(programFolder, fileName)));
    // The select entry always comes first, with value 0, and ends up as the selection.
    combo.entries.push_back({kSelectVoiceEntry, 0});

    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // The line splits at its first semicolon, so a name cannot hold one; everything after it
        // is taken as the code.
        const auto semicolon = line.find(';');
        if (semicolon == std::string::npos) throw LineError(kErrInvalidCall, fileName, i);
        std::string name = line.substr(0, semicolon);
        std::string code = line.substr(semicolon + 1);
        const auto bank = ParseVoiceCode(code);
        if (!bank) throw LineError(kErrTypeMismatch, fileName, i);
        if (catalogue.TargetCollection->Contains(code)) throw LineError(kErrKeyExists, fileName, i);

        catalogue.TargetCollection->Add(name, code);
        if (VoiceTypeShows(voiceType, name)) {
            combo.entries.push_back({Utf8FromWindows1252(name) + "     [" + code + "]",
                                     bank->msb * 1000000 + bank->lsb * 1000 + bank->program});
        }
        // A line index equal to the list size grows both lists by 100: index 501 makes 601 places.
        if (i >= catalogue.VoiceNames.size()) {
            catalogue.VoiceNames.resize(catalogue.VoiceNames.size() + kVoicePlacesGrowth);
            catalogue.VoiceCodes.resize(catalogue.VoiceCodes.size() + kVoicePlacesGrowth);
        }
        // Every voice, shown in the combo or not, lands in the parallel lists at its line index,
        // and these are the lists Findbyname searches.
        catalogue.VoiceNames[i] = std::move(name);
        catalogue.VoiceCodes[i] = std::move(code);
    }
    combo.selected = 0;
}

}  // namespace kantibo
