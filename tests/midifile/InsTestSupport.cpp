/*
 * Wraps the library's instrument definition queries so tests can compare plain strings and
 * vectors. Each helper calls one query, copies whatever block the library wrote, then frees that
 * block with QZ_Delete. Single-name queries turn a failing code into the text "<error n>". List
 * queries pass their code back through an optional out-pointer and return an empty vector on
 * failure. The bank queries start every output pointer at null, so an output the library never
 * wrote keeps the header's "untouched" text or an empty vector.
 */
#include "InsTestSupport.h"

#include <fstream>

namespace qz::test {
namespace {

// Copies the text before freeing it, so the caller must not use the pointer afterwards; a null
// pointer gives an empty string.
std::string Take(char* text) {
    std::string taken = text ? text : "";
    QZ_Delete(text);
    return taken;
}

// Copies the name of each of the first count records, then frees the whole array in one call;
// Record only needs a name field that a std::string can be built from.
template <class Record>
std::vector<std::string> TakeNames(Record* records, size_t count) {
    std::vector<std::string> names;
    for (size_t index = 0; index < count; ++index) names.emplace_back(records[index].name);
    QZ_Delete(records);
    return names;
}

// The count is signed, so a negative count gives an empty vector, and the block is still freed.
template <class Record>
std::vector<Numbered> TakeNumbered(Record* records, int32_t count) {
    std::vector<Numbered> entries;
    for (int32_t index = 0; index < count; ++index) entries.push_back({records[index].number, records[index].name});
    QZ_Delete(records);
    return entries;
}

// A null out-pointer lets callers ignore the code.
void Report(uint32_t* out, uint32_t result) {
    if (out) *out = result;
}

std::string SingleName(uint32_t result, char* name) {
    // For example, code 5 gives "<error 5>"; the name is taken only when the query succeeded.
    if (result != QZ_ERR_NONE) return "<error " + std::to_string(result) + ">";
    return Take(name);
}

}  // namespace

// Writes the text byte for byte, adding a '\r' before each '\n' when CrLf is chosen; for example
// "a\nb\n" becomes "a\r\nb\r\n". Returns the full path of the file in the folder.
std::string WriteIns(const kantibo::test::TempFolder& folder, const std::string& text, LineEnd end,
                     const std::string& name) {
    std::string bytes;
    for (char c : text) {
        if (c == '\n' && end == LineEnd::CrLf) bytes += '\r';
        bytes += c;
    }
    const std::string path = folder.file(name);
    // Binary mode stops the stream from translating line ends again. The temporary stream is
    // closed at the end of this statement, so the file is complete before the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

VoiceNote BankVoiceNote(MIDIFile* file, int32_t bank, int32_t program, int32_t key) {
    char* bankName = nullptr;
    char* voiceName = nullptr;
    char* keyName = nullptr;
    VoiceNote answer;
    answer.result = QZ_CWInsGetBankVoiceNoteName(file, bank, program, key, &bankName, &voiceName, &keyName);
    answer.bank = bankName ? Take(bankName) : "untouched";
    answer.voice = voiceName ? Take(voiceName) : "untouched";
    answer.key = keyName ? Take(keyName) : "untouched";
    return answer;
}

NoteNames GetNoteNames(MIDIFile* file, int32_t bank, int32_t program) {
    char* bankName = nullptr;
    char* voiceName = nullptr;
    QZ_cwnote* notes = nullptr;
    NoteNames answer;
    answer.result = QZ_CWInsGetNoteNames(file, bank, program, &bankName, &voiceName, &notes);
    if (bankName) answer.bank = Take(bankName);
    if (voiceName) answer.voice = Take(voiceName);
    // The notes block is read as 128 records, one per key number.
    if (notes) answer.keys = TakeNames(notes, 128);
    return answer;
}

BankVoices GetBankVoices(MIDIFile* file, int32_t bank) {
    char* bankName = nullptr;
    QZ_cwvoice* voices = nullptr;
    BankVoices answer;
    answer.result = QZ_CWInsGetBankVoices(file, bank, &bankName, &voices);
    if (bankName) answer.bank = Take(bankName);
    // The voices block is read as 128 records, one per program number.
    if (voices) answer.voices = TakeNames(voices, 128);
    return answer;
}

std::ostream& operator<<(std::ostream& out, const Numbered& entry) {
    return out << "{" << entry.number << ", \"" << entry.name << "\"}";
}

std::vector<std::string> Definitions(MIDIFile* file, uint32_t* result) {
    QZ_cwdef* records = nullptr;
    // The count starts at -1 and is read only when the query reports QZ_ERR_NONE.
    int32_t count = -1;
    const uint32_t code = QZ_CWInsGetDefs(file, &records, &count);
    Report(result, code);
    if (code != QZ_ERR_NONE) return {};
    return TakeNames(records, static_cast<size_t>(count));
}

std::vector<Numbered> Banks(MIDIFile* file, uint32_t* result) {
    QZ_cwbank* records = nullptr;
    int32_t count = -1;
    const uint32_t code = QZ_CWInsGetBanks(file, &records, &count);
    Report(result, code);
    return code == QZ_ERR_NONE ? TakeNumbered(records, count) : std::vector<Numbered>{};
}

std::vector<Numbered> RpnNames(MIDIFile* file, uint32_t* result) {
    QZ_cwrpn* records = nullptr;
    int32_t count = -1;
    const uint32_t code = QZ_CWInsGetRPNNames(file, &records, &count);
    Report(result, code);
    return code == QZ_ERR_NONE ? TakeNumbered(records, count) : std::vector<Numbered>{};
}

std::vector<Numbered> NrpnNames(MIDIFile* file, uint32_t* result) {
    QZ_cwnrpn* records = nullptr;
    int32_t count = -1;
    const uint32_t code = QZ_CWInsGetNRPNNames(file, &records, &count);
    Report(result, code);
    return code == QZ_ERR_NONE ? TakeNumbered(records, count) : std::vector<Numbered>{};
}

std::vector<std::string> ControllerNames(MIDIFile* file, uint32_t* result) {
    QZ_cwcontroller* records = nullptr;
    const uint32_t code = QZ_CWInsGetControllerNames(file, &records);
    Report(result, code);
    // This query returns no count, so the block is read as 128 records, one per controller number.
    return code == QZ_ERR_NONE ? TakeNames(records, 128) : std::vector<std::string>{};
}

std::string ControllerName(MIDIFile* file, int32_t controller) {
    char* name = nullptr;
    const uint32_t result = QZ_CWInsGetControllerName(file, controller, &name);
    return SingleName(result, name);
}

std::string RpnName(MIDIFile* file, int32_t number) {
    char* name = nullptr;
    const uint32_t result = QZ_CWInsGetRPNName(file, number, &name);
    return SingleName(result, name);
}

std::string NrpnName(MIDIFile* file, int32_t number) {
    char* name = nullptr;
    const uint32_t result = QZ_CWInsGetNRPNName(file, number, &name);
    return SingleName(result, name);
}

}  // namespace qz::test
