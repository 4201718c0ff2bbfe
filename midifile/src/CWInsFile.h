#pragma once

// The instrument definitions of one file object: the loaded .ins file, its
// list of definitions, and the one selected, built into name sets that every
// query answers from.
//
// States: no file (at first and after a failed load), loaded with no
// definition selected (after every successful load), a definition selected.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CWInsDef.h"
#include "InsNameSets.h"
#include "InsText.h"

namespace qz {

struct InsDefinitionEntry {
    std::string name;
    size_t labelLine = 0;
};

// QZ_CWInsGetNoteNames: on QZ_ERR_CWINS_NO_NAME for a program out of range
// only the bank name is set.
struct InsNoteNamesAnswer {
    std::optional<std::string> bankName;
    std::string voiceName;
    std::vector<std::string> keys;
};

// QZ_CWInsGetBankVoiceNoteName: set on success and on QZ_ERR_CWINS_NO_NAME.
struct InsVoiceNoteAnswer {
    std::string bankName;
    std::string voiceName;
    std::string keyName;
};

class CWInsFile {
public:
    // QZ_ERR_NONE, QZ_ERR_CWINSFILE_NOTFOUND or QZ_ERR_CWINSFILE; any failure
    // leaves no file loaded.
    uint32_t Load(const char* path);
    // QZ_ERR_NONE, or QZ_ERR_CWINS_DEF_INDEX with nothing changed.
    uint32_t set_def(int32_t index);

    bool IsLoaded() const { return text_ != nullptr; }
    bool HasDefinition() const { return definition_ != nullptr; }
    // The guards every query shares: no file, then (when the query needs
    // one) no selected definition.
    uint32_t Guard(bool needsDefinition) const;

    const std::vector<InsDefinitionEntry>& Definitions() const { return definitions_; }

    // Queries; they need a selected definition. Outputs are set as each
    // answer type says, otherwise only on success.
    uint32_t GetBanks(std::vector<InsNumberedName>& banks) const;
    uint32_t GetBankVoices(int32_t bank, std::string& bankName, std::vector<std::string>& voices) const;
    uint32_t GetNoteNames(int32_t bank, int32_t program, InsNoteNamesAnswer& answer) const;
    uint32_t GetBankVoiceNoteName(int32_t bank, int32_t program, int32_t key, InsVoiceNoteAnswer& answer) const;
    uint32_t GetControllerName(int32_t controller, std::string& name) const;
    uint32_t GetControllerNames(std::vector<std::string>& names) const;
    uint32_t GetRPNName(int32_t number, std::string& name) const;
    uint32_t GetRPNNames(std::vector<InsNumberedName>& names) const;
    uint32_t GetNRPNName(int32_t number, std::string& name) const;
    uint32_t GetNRPNNames(std::vector<InsNumberedName>& names) const;

private:
    void Close();

    std::string path_;
    std::unique_ptr<const InsText> text_;
    std::vector<InsDefinitionEntry> definitions_;
    int32_t selected_ = -1;
    std::unique_ptr<const CWInsDef> definition_;
};

}  // namespace qz
