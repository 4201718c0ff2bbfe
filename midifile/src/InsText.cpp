#include "InsText.h"

#include <filesystem>
#include <fstream>

namespace qz {

bool IsLabelLine(std::string_view line) { return !line.empty() && line.front() == '['; }

std::string_view LabelOf(std::string_view line) {
    line.remove_prefix(1);
    return line.substr(0, line.find(']'));
}

std::optional<std::vector<std::string>> ReadInsLines(const std::string& path) {
    std::error_code error;
    // A folder opens as a stream on some systems and then reads nothing.
    if (std::filesystem::is_directory(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        line.clear();
    }
    return lines;
}

CWInsLabelIndex::CWInsLabelIndex(const std::vector<std::string>& lines) {
    for (size_t index = 0; index < lines.size(); ++index)
        if (IsLabelLine(lines[index])) firstSectionLine_.emplace(std::string(LabelOf(lines[index])), index + 1);
}

std::optional<size_t> CWInsLabelIndex::Find(const std::string& label) const {
    const auto found = firstSectionLine_.find(label);
    if (found == firstSectionLine_.end()) return std::nullopt;
    return found->second;
}

}  // namespace qz
