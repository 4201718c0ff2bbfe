#include "styles/MarkerViewRows.h"

#include <cstdio>

#include "foundation/ReportErrors.h"
#include "foundation/RuntimeError.h"
#include "foundation/Windows1252Text.h"

namespace kantibo {

std::vector<MarkerViewRow> LoadMarkerView(const KantiboModule1& m, UiPort& ui) {
    std::vector<MarkerViewRow> rows;
    try {
        for (const std::string& entry : m.style.MarkerList) {
            if (entry.empty()) break;
            const size_t semicolon = entry.find(';');
            if (semicolon == std::string::npos) throw RuntimeError(kErrInvalidCall);
            char number[16];
            std::snprintf(number, sizeof number, "%03zu", rows.size() + 1);
            rows.push_back({number, entry.substr(0, semicolon), Utf8FromWindows1252(entry.substr(semicolon + 1))});
        }
    } catch (const RuntimeError& error) {
        ReportErrors(ui, error, "LoadMarkerView");
    }
    return rows;
}

}  // namespace kantibo
