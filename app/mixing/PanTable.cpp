#include "mixing/PanTable.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "foundation/FileIo.h"
#include "foundation/ProgramFolder.h"
#include "foundation/SmallUtilities.h"
#include "mixing/PanTableRows.h"

namespace kantibo {
namespace {

std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t semicolon = line.find(';', start);
        fields.push_back(line.substr(start, semicolon - start));
        if (semicolon == std::string::npos) return fields;
        start = semicolon + 1;
    }
}

std::optional<int> PanValue(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (end == begin || !std::isfinite(value)) return std::nullopt;
    while (*end == ' ') ++end;
    if (*end != '\0') return std::nullopt;
    const int64_t pan = RoundHalfEven(value);
    if (pan < 1 || pan > 127) return std::nullopt;
    return static_cast<int>(pan);
}

}  // namespace

std::map<std::string, int> ParsePanTable(const std::string& text) {
    // The first line of a key decides, also when its pan is unusable.
    std::map<std::string, std::optional<int>> lines;
    for (const std::string& line : PanTableLines(text)) {
        const std::vector<std::string> fields = SplitFields(line);
        if (fields.size() < 3) continue;
        lines.emplace(fields[2], PanValue(fields[1]));
    }
    std::map<std::string, int> table;
    for (const auto& [key, pan] : lines)
        if (pan) table.emplace(key, *pan);
    return table;
}

std::map<std::string, int> ReadPanTable(const std::string& programFolder, const std::string& name) {
    try {
        const std::vector<uint8_t> bytes = ReadWholeFile(JoinPath(programFolder, name));
        return ParsePanTable(std::string(bytes.begin(), bytes.end()));
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace kantibo
