/*
 * Splits an instrument file into lines and indexes its label lines, so that a section is found
 * with one map lookup instead of a scan from the top.
 */
#include "InsText.h"

#include "FileBytes.h"

namespace qz {

bool IsLabelLine(std::string_view line) { return !line.empty() && line.front() == '['; }

std::string_view LabelOf(std::string_view line) {
    // Callers pass only label lines, so the first character is the "["; with no "]", find gives
    // npos and substr keeps the rest of the line.
    line.remove_prefix(1);
    return line.substr(0, line.find(']'));
}

std::optional<std::vector<std::string>> ReadInsLines(const std::string& path) {
    // Only a plain file is read: a folder reads nothing, and a pipe would
    // hold the read until some writer comes.
    FileBuffer file;
    if (!ReadFileBytes(path.c_str(), file)) return std::nullopt;
    const std::string_view text(reinterpret_cast<const char*>(file.data.get()), file.size);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        // A last line without a line feed is still kept, and a file ending in a line feed adds no
        // empty line: "a\r\nb\n" reads as "a", "b".
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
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
