/*
 * Converts between nine-digit voice codes and their three parts, bank select MSB, bank select LSB
 * and program, each written as three digits and each a data byte from 0 to 127.
 */
#include "voices/VoiceCode.h"

#include <cstdio>

#include "foundation/RuntimeError.h"

namespace kantibo {

namespace {

bool IsDataByte(int value) { return value >= 0 && value <= 127; }

int ThreeDigits(std::string_view text) {
    // Anything that is not exactly three digits gives -1, which IsDataByte then rejects.
    if (text.size() != 3) return -1;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::string FormatVoiceCode(int msb, int lsb, int program) {
    if (!IsDataByte(msb) || !IsDataByte(lsb) || !IsDataByte(program)) throw RuntimeError(kErrOverflow);
    char text[10];
    // Each value is at most 127, so nine digits and the terminator fit in ten bytes.
    std::snprintf(text, sizeof text, "%03d%03d%03d", msb, lsb, program);
    return text;
}

std::optional<VoiceBank> ParseVoiceCode(std::string_view code) {
    if (code.size() != 9) return std::nullopt;
    // "128000001" gives an MSB of 128, which is not a data byte, so the code is refused.
    VoiceBank bank{ThreeDigits(code.substr(0, 3)), ThreeDigits(code.substr(3, 3)), ThreeDigits(code.substr(6, 3))};
    if (!IsDataByte(bank.msb) || !IsDataByte(bank.lsb) || !IsDataByte(bank.program)) return std::nullopt;
    return bank;
}

// A code shorter than three characters gives -1.
int BankMsbOfCode(std::string_view code) { return ThreeDigits(code.substr(0, 3)); }

std::string_view ProgramPartOfCode(std::string_view code) {
    // "008000064" gives "064"; a code of three characters or fewer is returned whole.
    return code.size() <= 3 ? code : code.substr(code.size() - 3);
}

}  // namespace kantibo
