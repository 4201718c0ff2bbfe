/*
 * Byte-wise lower-casing and small helpers for names and file text.
 */
#include "foundation/TextCase.h"

#include <algorithm>
#include <cctype>

namespace kantibo {

std::string LowerCase(std::string text) {
    // Bytes go through unsigned char so values above 0x7F never reach tolower as negatives.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && LowerCase(text.substr(0, prefix.size())) == LowerCase(prefix);
}

std::string FileEnding(const std::string& name) {
    return LowerCase(name.size() > 3 ? name.substr(name.size() - 3) : name);
}

// With no NUL, find gives npos and the whole text is kept.
std::string TextBeforeNul(const std::string& text) { return text.substr(0, text.find('\0')); }

}  // namespace kantibo
