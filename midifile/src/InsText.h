#pragma once

// An instrument definition file as the parser sees it: its lines, read once
// at load, and the index of its label lines. Sections are found by label
// alone, across the whole file.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qz {

// A line whose first character is "[".
bool IsLabelLine(std::string_view line);
// The text between the "[" and the first "]", or the rest of the line.
std::string_view LabelOf(std::string_view line);

// Reads the lines of a file, each up to a line feed, with a carriage return
// before it removed (CR LF and LF files read alike). Lines are taken whole,
// whatever their length. Null when the file cannot be opened.
std::optional<std::vector<std::string>> ReadInsLines(const std::string& path);

class CWInsLabelIndex {
public:
    explicit CWInsLabelIndex(const std::vector<std::string>& lines);

    // The line after the first label line with exactly this label (case
    // counts), or none.
    std::optional<size_t> Find(const std::string& label) const;

private:
    std::unordered_map<std::string, size_t> firstSectionLine_;
};

struct InsText {
    explicit InsText(std::vector<std::string> fileLines) : lines(std::move(fileLines)), labels(lines) {}

    std::vector<std::string> lines;
    CWInsLabelIndex labels;
};

}  // namespace qz
