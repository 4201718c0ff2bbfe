#pragma once

// One instrument definition, built from its section when it is selected:
// the controller, RPN and NRPN names it points to (the first line of each
// kind counts) and its banks in the order of its "Patch[" lines, duplicates
// kept, with the key names of its "Key[" lines.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "InsNameSets.h"
#include "InsText.h"

namespace qz {

struct InsBank {
    int32_t number = 0;
    std::string label;
    CWInsPatchSet patches;
};

// "Patch[" bank "]=" label, "*" as bank ignored. Lines that end before their
// label or whose bank does not fit 32 bits are ignored too.
struct InsPatchLine {
    int32_t bank = 0;
    std::string label;
};
std::optional<InsPatchLine> ParsePatchLine(std::string_view line);

// "Key[" bank "," program "]=" label; "*" as bank or program, a missing ","
// or "]", a program above 127 or a line that ends early are ignored.
struct InsKeyLine {
    int32_t bank = 0;
    int32_t program = 0;
    std::string label;
};
std::optional<InsKeyLine> ParseKeyLine(std::string_view line);

class CWInsDef {
public:
    // Reads the definition whose label line is at labelLine.
    CWInsDef(const InsText& text, size_t labelLine);

    const std::optional<CWInsControllerSet>& controllers() const { return controllers_; }
    const std::optional<CWInsParamSet>& rpns() const { return rpns_; }
    const std::optional<CWInsParamSet>& nrpns() const { return nrpns_; }
    const std::vector<InsBank>& banks() const { return banks_; }
    // The first bank with the number, or null.
    const InsBank* FindBank(int32_t number) const;

private:
    InsBank* FindBank(int32_t number);

    std::optional<CWInsControllerSet> controllers_;
    std::optional<CWInsParamSet> rpns_;
    std::optional<CWInsParamSet> nrpns_;
    std::vector<InsBank> banks_;
};

}  // namespace qz
