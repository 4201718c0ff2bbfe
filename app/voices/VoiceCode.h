#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kantibo {

// A voice as its three bank-and-program numbers. A VoiceCode is the same
// three numbers written as nine digits, three each ("008000001").
struct VoiceBank {
    int msb = 0;
    int lsb = 0;
    int program = 0;
};

// "008000001" from 8, 0, 1. Each part must lie in 0..127: a code is only
// ever formed to be written back as MIDI data bytes (error 6 otherwise).
std::string FormatVoiceCode(int msb, int lsb, int program);

// The three parts of a code of exactly nine digits whose parts are valid
// data bytes (0..127); nothing for anything else.
std::optional<VoiceBank> ParseVoiceCode(std::string_view code);

// The bank MSB as the number its first three characters form; -1 when they
// are not three digits.
int BankMsbOfCode(std::string_view code);

// The last three characters (the program part); the whole code when shorter.
std::string_view ProgramPartOfCode(std::string_view code);

}  // namespace kantibo
