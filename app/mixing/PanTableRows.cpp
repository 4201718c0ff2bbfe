#include "mixing/PanTableRows.h"

#include <algorithm>
#include <cstdio>

#include "core/foundation/TextFiles.h"

namespace kantibo {

PanTableLoad ReadPanTableRows(const std::string& text) {
    PanTableLoad load;
    for (const std::string& line : SplitTextList(text)) {
        const size_t first = line.find(';');
        if (first == std::string::npos) {
            load.damaged = true;
            break;
        }
        const size_t second = line.find(';', first + 1);
        load.rows.push_back({line.substr(0, first), line.substr(first + 1, second == std::string::npos
                                                                              ? std::string::npos
                                                                              : second - first - 1)});
    }
    return load;
}

std::string PanTableText(const std::vector<PanTableRow>& rows) {
    std::string text;
    const size_t count = std::min(rows.size(), kPanTableRows);
    for (size_t i = 0; i < count; ++i) {
        char program[24];
        std::snprintf(program, sizeof program, "%03zu", i);
        text += rows[i].voice + ";" + rows[i].pan + ";" + program + "\r\n";
    }
    return text;
}

std::string PanText(int pan) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", pan);
    return text;
}

}  // namespace kantibo
