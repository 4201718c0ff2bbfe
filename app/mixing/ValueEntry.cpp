#include "mixing/ValueEntry.h"

#include <cctype>
#include <cstdlib>

#include "foundation/SmallUtilities.h"

namespace kantibo {

double LeadingDecimal(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::string number;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
    bool digits = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        number += text[i++];
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            number += text[i++];
            digits = true;
        }
    }
    return digits ? std::strtod(number.c_str(), nullptr) : 0.0;
}

EntryResult CheckEventEntry(const std::optional<std::string>& answer, const std::string& current, int low, int high) {
    if (!answer || answer->empty()) return {EntryCheck::Cancelled, 0};
    const double entered = LeadingDecimal(*answer);
    if (entered == LeadingDecimal(current)) return {EntryCheck::Unchanged, 0};
    if (entered < low || entered > high) return {EntryCheck::OutOfRange, 0};
    return {EntryCheck::Accepted, static_cast<int>(RoundHalfEven(entered))};
}

}  // namespace kantibo
