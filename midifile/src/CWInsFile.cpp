/*
 * Loads an .ins file as lines and records, as definitions, the label lines that follow its
 * ".Instrument Definitions" heading. set_def builds one CWInsDef from the stored text for the
 * chosen entry, and Guard gives the queries their shared checks on what is loaded and selected.
 */
#include "CWInsFile.h"

#include <string_view>

#include "QZ_midifile.h"

namespace qz {
namespace {

constexpr std::string_view kDefinitionsHeading = ".Instrument Definitions";

}  // namespace

void CWInsFile::Close() {
    definitions_.clear();
    text_.reset();
    path_.clear();
    selected_ = -1;
    definition_.reset();
}

uint32_t CWInsFile::Load(const char* path) {
    // Closing first means every failure below returns with no file loaded.
    Close();
    if (!path) return QZ_ERR_CWINSFILE_NOTFOUND;
    auto lines = ReadInsLines(path);
    if (!lines) return QZ_ERR_CWINSFILE_NOTFOUND;

    size_t index = 0;
    while (index < lines->size() && !(*lines)[index].starts_with(kDefinitionsHeading)) ++index;
    // A file without the heading is read but refused as QZ_ERR_CWINSFILE.
    if (index == lines->size()) return QZ_ERR_CWINSFILE;
    // Every label after the heading names a definition, also under later headings.
    std::vector<InsDefinitionEntry> definitions;
    for (++index; index < lines->size(); ++index)
        if (IsLabelLine((*lines)[index])) definitions.push_back({std::string(LabelOf((*lines)[index])), index});

    // The text, definitions and path are stored only once the scan has finished.
    text_ = std::make_unique<const InsText>(std::move(*lines));
    definitions_ = std::move(definitions);
    path_ = path;
    return QZ_ERR_NONE;
}

uint32_t CWInsFile::set_def(int32_t index) {
    if (!IsLoaded() || index < 0 || static_cast<size_t>(index) >= definitions_.size()) return QZ_ERR_CWINS_DEF_INDEX;
    // Built before the old one goes, so a failure keeps the old selection.
    auto definition = std::make_unique<const CWInsDef>(*text_, definitions_[static_cast<size_t>(index)].labelLine);
    definition_ = std::move(definition);
    selected_ = index;
    return QZ_ERR_NONE;
}

uint32_t CWInsFile::Guard(bool needsDefinition) const {
    if (!IsLoaded()) return QZ_ERR_CWINS_FILE_MISSED;
    if (needsDefinition && !HasDefinition()) return QZ_ERR_CWINS_NO_INSTRUMENT;
    return QZ_ERR_NONE;
}

}  // namespace qz
