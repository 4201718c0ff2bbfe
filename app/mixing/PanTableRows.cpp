#include "mixing/PanTableRows.h"

#include <cstdio>
#include <set>

#include "foundation/Windows1252Text.h"

namespace kantibo {

std::vector<std::string> PanTableLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

PanTableLoad ReadPanTableRows(const std::string& text) {
    PanTableLoad load;
    for (const std::string& line : PanTableLines(text)) {
        const size_t first = line.find(';');
        if (first == std::string::npos) {
            load.damaged = true;
            break;
        }
        const size_t second = line.find(';', first + 1);
        PanTableRow row{Utf8FromWindows1252(line.substr(0, first)),
                        Utf8FromWindows1252(line.substr(
                            first + 1, second == std::string::npos ? std::string::npos : second - first - 1)),
                        second == std::string::npos ? std::string() : Utf8FromWindows1252(line.substr(second + 1))};
        if (const size_t third = row.program.find(';'); third != std::string::npos) row.program.resize(third);
        if (row.program.empty()) {
            char place[24];
            std::snprintf(place, sizeof place, "%03zu", load.rows.size());
            row.program = place;
        }
        load.rows.push_back(std::move(row));
    }
    return load;
}

std::string PanTableText(const std::vector<PanTableRow>& rows) {
    std::string text;
    std::set<std::string> programs;
    for (const PanTableRow& row : rows) {
        // A program given a second time takes no place of its own: the
        // table still holds a line for every program up to the 128th.
        const bool repeated = programs.count(row.program) != 0;
        if (!repeated && programs.size() == kPanTableRows) continue;
        programs.insert(row.program);
        text += Windows1252FromUtf8(row.voice + ";" + row.pan + ";" + row.program) + "\r\n";
    }
    return text;
}

std::string PanText(int pan) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", pan);
    return text;
}

std::string ProgramNumberText(const std::string& key) {
    if (key.empty() || key.find_first_not_of("0123456789") != std::string::npos) return key;
    const size_t first = key.find_first_not_of('0');
    return first == std::string::npos ? "0" : key.substr(first);
}

}  // namespace kantibo
