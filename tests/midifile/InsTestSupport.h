#pragma once

// Helpers for the instrument definition tests: .ins fixtures written with
// LF or CR LF line ends, and the library's answers taken into strings (every
// block freed with QZ_Delete).

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "QZ_midifile.h"
#include "support/TempFolder.h"

namespace qz::test {

enum class LineEnd { Lf, CrLf };

// Writes the text, whose lines end in "\n", with the chosen line end; the path.
std::string WriteIns(const kantibo::test::TempFolder& folder, const std::string& text, LineEnd end = LineEnd::Lf,
                     const std::string& name = "test.ins");

// The bank queries' answers; "untouched" marks an output the library did not
// write.
struct VoiceNote {
    uint32_t result = 0;
    std::string bank, voice, key;
};
VoiceNote BankVoiceNote(MIDIFile* file, int32_t bank, int32_t program, int32_t key);

struct NoteNames {
    uint32_t result = 0;
    std::string bank = "untouched", voice = "untouched";
    std::vector<std::string> keys;  // empty when not written
};
NoteNames GetNoteNames(MIDIFile* file, int32_t bank, int32_t program);

struct BankVoices {
    uint32_t result = 0;
    std::string bank = "untouched";
    std::vector<std::string> voices;  // empty when not written
};
BankVoices GetBankVoices(MIDIFile* file, int32_t bank);

struct Numbered {
    int32_t number = 0;
    std::string name;
    bool operator==(const Numbered&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Numbered& entry);

std::vector<std::string> Definitions(MIDIFile* file, uint32_t* result = nullptr);
std::vector<Numbered> Banks(MIDIFile* file, uint32_t* result = nullptr);
std::vector<Numbered> RpnNames(MIDIFile* file, uint32_t* result = nullptr);
std::vector<Numbered> NrpnNames(MIDIFile* file, uint32_t* result = nullptr);
std::vector<std::string> ControllerNames(MIDIFile* file, uint32_t* result = nullptr);

// The single-name queries: the name, or "<error n>".
std::string ControllerName(MIDIFile* file, int32_t controller);
std::string RpnName(MIDIFile* file, int32_t number);
std::string NrpnName(MIDIFile* file, int32_t number);

}  // namespace qz::test
