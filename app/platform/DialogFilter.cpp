#include "platform/DialogFilter.h"

#include <cctype>

namespace kantibo {
namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

std::string TrimBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::vector<DialogFilterEntry> ParseDialogFilter(const std::string& filter) {
    std::vector<DialogFilterEntry> entries;
    const std::vector<std::string> fields = Split(filter, '|');
    for (size_t i = 0; i + 1 < fields.size(); i += 2) {
        DialogFilterEntry entry{fields[i], {}};
        for (const std::string& pattern : Split(fields[i + 1], ';')) {
            std::string trimmed = TrimBlanks(pattern);
            if (!trimmed.empty()) entry.patterns.push_back(std::move(trimmed));
        }
        if (!entry.patterns.empty()) entries.push_back(std::move(entry));
    }
    return entries;
}

std::string CaseFreePattern(const std::string& pattern) {
    std::string result;
    for (const char c : pattern) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalpha(u) && std::tolower(u) != std::toupper(u)) {
            result += '[';
            result += static_cast<char>(std::tolower(u));
            result += static_cast<char>(std::toupper(u));
            result += ']';
        } else {
            result += c;
        }
    }
    return result;
}

}  // namespace kantibo
