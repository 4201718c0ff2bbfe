#pragma once

// One name section of an instrument definition file, read into its
// meaningful lines: number lines that apply and "BasedOn=" lines, in file
// order, up to the line that stopped the reading. Each kind of name set then
// applies them by its own inheritance rule.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "InsText.h"

namespace qz {

enum class InsNumberRange {
    Names128,  // patch, note and controller names: 0 to 127 apply, 128 is ignored, above stops
    Params,    // RPN and NRPN names: 0 up to the 32-bit limit, above stops
};

struct InsSectionLine {
    bool isBase = false;  // a "BasedOn=" line; text is its label
    int32_t number = 0;   // a number line's number; text is its name
    std::string text;
};

struct InsSection {
    bool found = false;  // the label names a section
    std::vector<InsSectionLine> lines;
};

InsSection ReadInsSection(const InsText& text, const std::string& label, InsNumberRange range);

// Reads each section once per range, however often inheritance reaches it.
class InsSectionCache {
public:
    explicit InsSectionCache(const InsText& text) : text_(text) {}

    const InsSection& Get(const std::string& label, InsNumberRange range);

private:
    const InsText& text_;
    std::unordered_map<std::string, InsSection> names128_;
    std::unordered_map<std::string, InsSection> params_;
};

}  // namespace qz
