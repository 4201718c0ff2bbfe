#pragma once

#include <string>

#include "foundation/UiPort.h"

namespace kantibo {

// One line for a SysEx message given in the describers' text form (data
// bytes after F0, the closing F7 included). For a chord message
// (43 7E 02 ...) the line is the chord name alone. Raises a RuntimeError
// where no line can be built: a chord root or bass digit of 8 or 9, or a
// decimal value whose byte the text lacks.
std::string DescribeSysex(const std::string& sysexText);

// The describer as the event list calls it: a failure is reported with the
// label "GetSysex" and gives an empty line.
std::string GetSysex(UiPort& ui, const std::string& sysexText);

// The raw form of a message: "F0 " and its text.
std::string RawSysex(const std::string& sysexText);

}  // namespace kantibo
