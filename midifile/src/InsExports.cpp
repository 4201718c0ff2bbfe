// Instrument definition exports: guards, then one CWInsFile operation, then
// the answer copied into blocks the caller frees with QZ_Delete. Every block
// of an answer is allocated before any out argument is written, so a lack
// of memory writes none of them.

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "CWInsFile.h"
#include "ExportSupport.h"

namespace {

struct FreeBlock {
    void operator()(void* block) const { std::free(block); }
};
template <class T>
using Block = std::unique_ptr<T, FreeBlock>;

Block<char> TextBlock(std::string_view text) {
    Block<char> block(qz::CopyText(text));
    if (!block) throw std::bad_alloc();
    return block;
}

// Zeroed records; at least one is allocated so an empty list is a block too.
template <class Record>
Block<Record> RecordBlock(size_t count) {
    Block<Record> block(static_cast<Record*>(std::calloc(count ? count : 1, sizeof(Record))));
    if (!block) throw std::bad_alloc();
    return block;
}

// Cut to fit the field with its terminating zero.
template <size_t N>
void CopyName(char (&field)[N], std::string_view text) {
    const size_t length = text.size() < N - 1 ? text.size() : N - 1;
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

template <class Record>
Block<Record> NameRecords(const std::vector<std::string>& names) {
    auto block = RecordBlock<Record>(names.size());
    for (size_t index = 0; index < names.size(); ++index) CopyName(block.get()[index].name, names[index]);
    return block;
}

template <class Record>
Block<Record> NumberedRecords(const std::vector<qz::InsNumberedName>& names) {
    auto block = RecordBlock<Record>(names.size());
    for (size_t index = 0; index < names.size(); ++index) {
        block.get()[index].number = names[index].number;
        CopyName(block.get()[index].name, names[index].name);
    }
    return block;
}

// A null out argument frees the block instead.
template <class T>
void HandOut(T** out, Block<T> block) {
    if (out) *out = block.release();
}

template <class Body>
uint32_t OnInstruments(MIDIFile* file, bool needsDefinition, Body&& body) noexcept {
    return qz::OnFile(file, [&](MIDIFile& f) -> uint32_t {
        if (!f.instruments) return QZ_ERR_CWINS_FILE_MISSED;
        if (const uint32_t guard = f.instruments->Guard(needsDefinition)) return guard;
        return body(*f.instruments);
    });
}

uint32_t SingleName(uint32_t result, const std::string& name, char** out) {
    if (result == QZ_ERR_NONE) HandOut(out, TextBlock(name));
    return result;
}

template <class Record>
uint32_t NumberedNames(uint32_t result, const std::vector<qz::InsNumberedName>& names, Record** out,
                       int32_t* count) {
    if (result != QZ_ERR_NONE) return result;
    HandOut(out, NumberedRecords<Record>(names));
    qz::Put(count, names.size());
    return result;
}

}  // namespace

extern "C" {

QZ_API uint32_t QZ_CWInsLoad(MIDIFile* file, const char* path) {
    return qz::OnFile(file, [&](MIDIFile& f) {
        if (!f.instruments) f.instruments = qz::MakePart<qz::CWInsFile>();
        return f.instruments->Load(path);
    });
}

QZ_API uint32_t QZ_CWInsGetDefs(MIDIFile* file, QZ_cwdef** definitions, int32_t* count) {
    return OnInstruments(file, false, [&](const qz::CWInsFile& ins) {
        std::vector<std::string> names;
        for (const qz::InsDefinitionEntry& entry : ins.Definitions()) names.push_back(entry.name);
        HandOut(definitions, NameRecords<QZ_cwdef>(names));
        qz::Put(count, names.size());
        return uint32_t{QZ_ERR_NONE};
    });
}

QZ_API uint32_t QZ_CWInsSetDef(MIDIFile* file, int32_t index) {
    return OnInstruments(file, false, [&](qz::CWInsFile& ins) { return ins.set_def(index); });
}

QZ_API uint32_t QZ_CWInsGetBankVoiceNoteName(MIDIFile* file, int32_t bank, int32_t program, int32_t key,
                                             char** bankName, char** voiceName, char** keyName) {
    return OnInstruments(file, true, [&](const qz::CWInsFile& ins) {
        qz::InsVoiceNoteAnswer answer;
        const uint32_t result = ins.GetBankVoiceNoteName(bank, program, key, answer);
        if (result != QZ_ERR_NONE && result != QZ_ERR_CWINS_NO_NAME) return result;
        auto bankBlock = TextBlock(answer.bankName);
        auto voiceBlock = TextBlock(answer.voiceName);
        auto keyBlock = TextBlock(answer.keyName);
        HandOut(bankName, std::move(bankBlock));
        HandOut(voiceName, std::move(voiceBlock));
        HandOut(keyName, std::move(keyBlock));
        return result;
    });
}

QZ_API uint32_t QZ_CWInsGetNoteNames(MIDIFile* file, int32_t bank, int32_t program, char** bankName,
                                     char** voiceName, QZ_cwnote** notes) {
    return OnInstruments(file, true, [&](const qz::CWInsFile& ins) {
        qz::InsNoteNamesAnswer answer;
        const uint32_t result = ins.GetNoteNames(bank, program, answer);
        if (result != QZ_ERR_NONE) {
            if (result == QZ_ERR_CWINS_NO_NAME && answer.bankName) HandOut(bankName, TextBlock(*answer.bankName));
            return result;
        }
        auto bankBlock = TextBlock(*answer.bankName);
        auto voiceBlock = TextBlock(answer.voiceName);
        auto noteBlock = NameRecords<QZ_cwnote>(answer.keys);
        HandOut(bankName, std::move(bankBlock));
        HandOut(voiceName, std::move(voiceBlock));
        HandOut(notes, std::move(noteBlock));
        return result;
    });
}

QZ_API uint32_t QZ_CWInsGetBanks(MIDIFile* file, QZ_cwbank** banks, int32_t* count) {
    return OnInstruments(file, true, [&](const qz::CWInsFile& ins) {
        std::vector<qz::InsNumberedName> list;
        return NumberedNames(ins.GetBanks(list), list, banks, count);
    });
}

QZ_API uint32_t QZ_CWInsGetBankVoices(MIDIFile* file, int32_t bank, char** bankName, QZ_cwvoice** voices) {
    return OnInstruments(file, true, [&](const qz::CWInsFile& ins) {
        std::string name;
        std::vector<std::string> names;
        const uint32_t result = ins.GetBankVoices(bank, name, names);
        if (result != QZ_ERR_NONE) return result;
        auto nameBlock = TextBlock(name);
        auto voiceBlock = NameRecords<QZ_cwvoice>(names);
        HandOut(bankName, std::move(nameBlock));
        HandOut(voices, std::move(voiceBlock));
        return result;
    });
}

QZ_API uint32_t QZ_CWInsGetControllerName(MIDIFile* file, int32_t controller, char** name) {
    return OnInstruments(file, true, [&](const qz::CWInsFile& ins) {
        std::string text;
        return SingleName(ins.GetControllerName(controller, text), text, name);
    });
}

QZ_API uint32_t QZ_CWInsGetControllerNames(MIDIFile* file, QZ_cwcontroller** names) {
    return OnInstruments(file, true, [&](const qz::CWInsFile& ins) {
        std::vector<std::string> list;
        const uint32_t result = ins.GetControllerNames(list);
        if (result == QZ_ERR_NONE) HandOut(names, NameRecords<QZ_cwcontroller>(list));
        return result;
    });
}

QZ_API uint32_t QZ_CWInsGetRPNName(MIDIFile* file, int32_t number, char** name) {
    return OnInstruments(file, true, [&](const qz::CWInsFile& ins) {
        std::string text;
        return SingleName(ins.GetRPNName(number, text), text, name);
    });
}

QZ_API uint32_t QZ_CWInsGetRPNNames(MIDIFile* file, QZ_cwrpn** names, int32_t* count) {
    return OnInstruments(file, true, [&](const qz::CWInsFile& ins) {
        std::vector<qz::InsNumberedName> list;
        return NumberedNames(ins.GetRPNNames(list), list, names, count);
    });
}

QZ_API uint32_t QZ_CWInsGetNRPNName(MIDIFile* file, int32_t number, char** name) {
    return OnInstruments(file, true, [&](const qz::CWInsFile& ins) {
        std::string text;
        return SingleName(ins.GetNRPNName(number, text), text, name);
    });
}

QZ_API uint32_t QZ_CWInsGetNRPNNames(MIDIFile* file, QZ_cwnrpn** names, int32_t* count) {
    return OnInstruments(file, true, [&](const qz::CWInsFile& ins) {
        std::vector<qz::InsNumberedName> list;
        return NumberedNames(ins.GetNRPNNames(list), list, names, count);
    });
}

}  // extern "C"
