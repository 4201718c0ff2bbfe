/*
 * Holds the PSR-S900 Mega Voice substitution rows and checks them at compile time. Each row maps
 * one to three Mega Voice codes to a bank LSB and program. Every row writes MSB 0 except the
 * "008034082" row, which writes MSB 8, and no row records a program.
 */
#pragma once

#include "voices/MegaVoiceRow.h"

namespace kantibo {

// ConvertMegaVoiceS900: PSR-S900 in the voice modes "Panel" and "Panel+XG".
// It records no program: the channel keeps the program read from the file.
inline constexpr std::array<MegaVoiceRow, 17> kMegaVoiceS900Table = {{
    {{"008032112"}, 0, 112, 6, kProgramNotRecorded},
    {{"008032113"}, 0, 117, 16, kProgramNotRecorded},
    {{"008033113"}, 0, 115, 18, kProgramNotRecorded},
    {{"008032049"}, 0, 117, 49, kProgramNotRecorded},
    {{"008032048"}, 0, 114, 48, kProgramNotRecorded},
    {{"008034048", "008035048", "008033048"}, 0, 116, 48, kProgramNotRecorded},
    {{"008000048"}, 0, 114, 49, kProgramNotRecorded},
    {{"008037056"}, 0, 113, 61, kProgramNotRecorded},
    {{"008036056"}, 0, 124, 61, kProgramNotRecorded},
    {{"008034056", "008035056"}, 0, 126, 61, kProgramNotRecorded},
    {{"008032056", "008033056"}, 0, 112, 61, kProgramNotRecorded},
    {{"008035064", "008036064"}, 0, 115, 56, kProgramNotRecorded},
    {{"008034082"}, 8, 33, 82, kProgramNotRecorded},
    {{"008032004"}, 0, 112, 30, kProgramNotRecorded},
    {{"008032120"}, 0, 113, 98, kProgramNotRecorded},
    {{"008000049"}, 0, 112, 48, kProgramNotRecorded},
    {{"008000056"}, 0, 112, 61, kProgramNotRecorded},
}};

// Fails the build if a code is malformed or listed twice, a row has no first code, or any written
// value leaves 0..127.
static_assert(MegaVoiceTableIsWellFormed(kMegaVoiceS900Table));
// Pins the code count at 22 (thirteen single-code rows, one row of three, three rows of two), so
// an added or dropped code stops the build.
static_assert(CountMegaVoiceCodes(kMegaVoiceS900Table) == 22);

}  // namespace kantibo
