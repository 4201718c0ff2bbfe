#pragma once

#include <string>

#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"

namespace kantibo {

// The first voice of the target list (VoiceNames/VoiceCodes, in file order)
// with the code's program number whose name contains the key formed from
// `name`: a leading "Live", "Mega", "Cool" (or "Swee" with the letter after
// it) dropped, then trimmed, lower-cased, blanks removed and cut to 10
// characters. Voices whose names begin with "xg" or "mega" (blanks and case
// aside) are never chosen. Empty when none matches; a run-time error is
// reported with the label "Findbyname" and gives empty too.
std::string Findbyname(const VoiceCatalogue& catalogue, UiPort& ui, const std::string& name, const std::string& code);

// In the voice modes "Panel" and "Panel+XG": moves the current program
// change's channel to a Panel voice of the target model with the same
// program number by rewriting its bank select MSB and LSB bytes (MSB always
// 0). The program byte is never touched; an offset of 0 (no bank select on
// the channel) is not written. May set EditFlags entry 12. Other voice modes
// do nothing. Run-time errors are reported with the label "ProcessPanel".
void ProcessPanel(KantiboModule1& m, UiPort& ui);

}  // namespace kantibo
