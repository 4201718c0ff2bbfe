// The name queries of a selected instrument definition. Banks -128 and -256
// answer from the built-in General MIDI tables whatever the definition holds.

#include <string_view>

#include "CWInsFile.h"
#include "InsDefaultTables.h"
#include "QZ_midifile.h"

namespace qz {
namespace {

// Copies all names of the table into a vector in number order, 0 first.
std::vector<std::string> AllNames(const InsNames& names) { return {names.begin(), names.end()}; }

// The name is produced only when inRange holds, so an out-of-range number such as program 200
// gives an empty string without reaching the table lookup.
std::string NameOrEmpty(bool inRange, auto name) { return inRange ? std::string(name()) : std::string(); }

// With no set, the number name comes from the default table; with a set, a number it does not list
// gives an empty name and still returns success. Negative numbers are rejected before either path.
uint32_t ParamName(const std::optional<CWInsParamSet>& set, int32_t number, std::string& name) {
    if (number < 0) return QZ_ERR_INVALID_PARAM;
    if (!set) {
        name = DefaultNumberName(number);
    } else {
        const std::string* found = set->Find(number);
        name = found ? *found : std::string();
    }
    return QZ_ERR_NONE;
}

// Without a set, names is left as it was; with one, it receives a copy of the entries in set
// order, duplicates included.
uint32_t ParamNames(const std::optional<CWInsParamSet>& set, std::vector<InsNumberedName>& names) {
    if (!set) return QZ_ERR_CWINS_NO_NAME;
    names = set->entries();
    return QZ_ERR_NONE;
}

}  // namespace

uint32_t CWInsFile::GetBanks(std::vector<InsNumberedName>& banks) const {
    // Any nonzero code from Guard is returned before the output is touched.
    if (const uint32_t guard = Guard(true)) return guard;
    banks.clear();
    for (const InsBank& bank : definition_->banks()) banks.push_back({bank.number, bank.label});
    return QZ_ERR_NONE;
}

uint32_t CWInsFile::GetBankVoices(int32_t bank, std::string& bankName, std::vector<std::string>& voices) const {
    if (const uint32_t guard = Guard(true)) return guard;
    // The two General MIDI banks answer from the built-in tables without looking at the
    // definition, so a definition bank with these numbers is never consulted here.
    if (bank == kGeneralMidiBank) {
        bankName = kGeneralMidiBankName;
        voices.clear();
        for (int32_t program = 0; program < kInsNameCount; ++program) voices.emplace_back(GmVoiceName(program));
        return QZ_ERR_NONE;
    }
    if (bank == kGeneralMidiPercussionBank) {
        bankName = kGeneralMidiBankName;
        voices.assign(kInsNameCount, std::string(kGeneralMidiPercussionVoice));
        return QZ_ERR_NONE;
    }
    const InsBank* found = definition_->FindBank(bank);
    // An unknown bank leaves bankName and voices untouched.
    if (!found) return QZ_ERR_CWINS_NO_NAME;
    bankName = found->label;
    voices.clear();
    for (int32_t program = 0; program < kInsNameCount; ++program) voices.push_back(found->patches.ProgramName(program));
    return QZ_ERR_NONE;
}

uint32_t CWInsFile::GetNoteNames(int32_t bank, int32_t program, InsNoteNamesAnswer& answer) const {
    if (const uint32_t guard = Guard(true)) return guard;
    const bool programInRange = IsInsNumber(program);
    if (bank == kGeneralMidiBank) {
        answer.bankName = std::string(kGeneralMidiNoteBankName);
        // For the GM bank, an out-of-range program still succeeds and gives an empty voice name
        // with the full default key names.
        answer.voiceName = NameOrEmpty(programInRange, [&] { return GmVoiceName(program); });
        answer.keys = AllNames(DefaultNoteNames());
        return QZ_ERR_NONE;
    }
    if (bank == kGeneralMidiPercussionBank) {
        answer.bankName = std::string(kGeneralMidiNoteBankName);
        answer.voiceName = kGmPercussionName;
        answer.keys.clear();
        for (int32_t key = 0; key < kInsNameCount; ++key) answer.keys.push_back(GmPercussionKeyName(key));
        return QZ_ERR_NONE;
    }
    const InsBank* found = definition_->FindBank(bank);
    if (!found) return QZ_ERR_CWINS_NO_NAME;
    answer.bankName = found->label;
    // bankName is already filled when this error returns, so the caller gets the bank label with
    // the failure.
    if (!programInRange) return QZ_ERR_CWINS_NO_NAME;
    const bool hasNoteSet = found->patches.HasNoteSet(program);
    // A program that only inherited its name from a base has no note set, so its voice name is
    // reported as empty here even though ProgramName would return a name.
    answer.voiceName = hasNoteSet ? found->patches.ProgramName(program) : std::string();
    answer.keys.clear();
    for (int32_t key = 0; key < kInsNameCount; ++key) answer.keys.push_back(found->patches.KeyName(program, key));
    return QZ_ERR_NONE;
}

uint32_t CWInsFile::GetBankVoiceNoteName(int32_t bank, int32_t program, int32_t key,
                                         InsVoiceNoteAnswer& answer) const {
    if (const uint32_t guard = Guard(true)) return guard;
    const bool programInRange = IsInsNumber(program);
    const bool keyInRange = IsInsNumber(key);
    if (bank == kGeneralMidiBank) {
        answer.bankName = kGeneralMidiBankName;
        answer.voiceName = NameOrEmpty(programInRange, [&] { return GmVoiceName(program); });
        answer.keyName = NameOrEmpty(keyInRange, [&] { return DefaultNoteName(key); });
        return QZ_ERR_NONE;
    }
    if (bank == kGeneralMidiPercussionBank) {
        // The percussion bank reports kGmPercussionName as the bank name and leaves the voice name
        // empty.
        answer.bankName = kGmPercussionName;
        answer.voiceName.clear();
        answer.keyName = NameOrEmpty(keyInRange, [&] { return GmPercussionKeyName(key); });
        return QZ_ERR_NONE;
    }
    // The answer is reset so that fields from an earlier call cannot appear in any return for a
    // definition bank.
    answer = {};
    const InsBank* found = definition_->FindBank(bank);
    if (!found) return QZ_ERR_CWINS_NO_NAME;
    answer.bankName = found->label;
    if (!programInRange) return QZ_ERR_CWINS_NO_NAME;
    answer.voiceName = found->patches.ProgramName(program);
    // An out-of-range key is an error only for a program with its own note set; for key 128 on a
    // program without one, the result is success with an empty key name.
    if (!keyInRange) return found->patches.HasNoteSet(program) ? QZ_ERR_CWINS_NO_NAME : QZ_ERR_NONE;
    answer.keyName = found->patches.KeyName(program, key);
    return QZ_ERR_NONE;
}

uint32_t CWInsFile::GetControllerName(int32_t controller, std::string& name) const {
    if (const uint32_t guard = Guard(true)) return guard;
    // Unlike GetNoteNames, an out-of-range number here is a parameter error, not a missing name.
    if (!IsInsNumber(controller)) return QZ_ERR_INVALID_PARAM;
    const auto& controllers = definition_->controllers();
    // With no controller set in the definition, each controller falls back to its default number
    // name.
    name = controllers ? controllers->Name(controller) : DefaultNumberName(controller);
    return QZ_ERR_NONE;
}

uint32_t CWInsFile::GetControllerNames(std::vector<std::string>& names) const {
    if (const uint32_t guard = Guard(true)) return guard;
    const auto& controllers = definition_->controllers();
    // Without a controller set the list is not filled, and names keeps its old contents.
    if (!controllers) return QZ_ERR_CWINS_NO_NAME;
    names = AllNames(controllers->names());
    return QZ_ERR_NONE;
}

uint32_t CWInsFile::GetRPNName(int32_t number, std::string& name) const {
    if (const uint32_t guard = Guard(true)) return guard;
    // RPN and NRPN queries differ only in which set of the definition they pass to the shared
    // helpers.
    return ParamName(definition_->rpns(), number, name);
}

uint32_t CWInsFile::GetRPNNames(std::vector<InsNumberedName>& names) const {
    if (const uint32_t guard = Guard(true)) return guard;
    return ParamNames(definition_->rpns(), names);
}

uint32_t CWInsFile::GetNRPNName(int32_t number, std::string& name) const {
    if (const uint32_t guard = Guard(true)) return guard;
    return ParamName(definition_->nrpns(), number, name);
}

uint32_t CWInsFile::GetNRPNNames(std::vector<InsNumberedName>& names) const {
    if (const uint32_t guard = Guard(true)) return guard;
    return ParamNames(definition_->nrpns(), names);
}

}  // namespace qz
