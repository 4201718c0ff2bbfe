/*
 * Finds an effect name by bytes 7 and 8 of the text; the first matching row wins, and a row with
 * no LSB matches any LSB.
 */
#include "events/EffectTypeNames.h"

#include "events/DescriberText.h"

namespace kantibo {

std::string GetEffectName(const std::string& sysexText) {
    const std::string msb = SysexChars(sysexText, 19, 20);
    const std::string lsb = SysexChars(sysexText, 22, 23);
    for (const auto& row : kEffectTypeNames) {
        if (msb != row.msb) continue;
        if (row.lsb == nullptr || lsb == row.lsb) return row.name;
    }
    return {};
}

}  // namespace kantibo
