/*
 * Sets up and tears down the catalogue's voice lists: the source collection read from the voice
 * file in the program folder, and the fixed-size voice name and code lists.
 */
#include "core/StartupLists.h"

#include "foundation/ProgramFolder.h"
#include "foundation/ReportErrors.h"
#include "foundation/TextFiles.h"

namespace kantibo {

void CreateSourceCollection(KantiboModule1& m, UiPort& ui, const std::string& programFolder) {
    // emplace replaces any earlier collection with an empty one, so a second call starts over
    // rather than adding to old entries.
    m.catalogue.SourceCollection.emplace();
    try {
        for (const auto& line : SplitTextList(ReadTextFileContents(ui, JoinPath(programFolder, kSourceVoiceFile)))) {
            // The line is split at its first semicolon, so a name never holds one; any later
            // semicolons stay in the code part.
            auto semicolon = line.find(';');
            if (semicolon == std::string::npos) throw RuntimeError(kErrInvalidCall);
            m.catalogue.SourceCollection->Add(line.substr(0, semicolon), line.substr(semicolon + 1));
        }
    } catch (const RuntimeError& error) {
        ReportErrors(ui, error, "CreateSourceCollection");
    }
}

void ReleaseCollections(KantiboModule1& m) {
    m.catalogue.TargetCollection.reset();
    m.catalogue.SourceCollection.reset();
    m.style.IconCollection.reset();
}

void CreateVoiceLists(KantiboModule1& m) {
    m.catalogue.VoiceNames.assign(501, std::string());
    m.catalogue.VoiceCodes.assign(501, std::string());
}

}  // namespace kantibo
