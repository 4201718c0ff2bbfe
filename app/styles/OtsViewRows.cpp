/*
 * Turns each OtsVoices entry into a shown row. An entry holds three channel digits, with a
 * nine-digit voice code as its last nine characters. Settings are numbered by counting channel-1
 * entries, and the voice is named from TargetCollection.
 */
#include "styles/OtsViewRows.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "foundation/ReportErrors.h"
#include "foundation/RuntimeError.h"
#include "foundation/Windows1252Text.h"

namespace kantibo {
namespace {

constexpr std::array<const char*, 4> kPartNames{"Right1/Main", "Right2/Layer", "Right3", "Left"};
constexpr size_t kCodeDigits = 9;

int ChannelOf(const std::string& entry) {
    int channel = 0;
    // All three leading characters must be read as the number: "007" gives 7, while "07a" stops
    // after two characters and throws a type mismatch.
    const auto [end, error] = std::from_chars(entry.data(), entry.data() + std::min<size_t>(3, entry.size()), channel);
    if (error != std::errc() || end != entry.data() + 3) throw RuntimeError(kErrTypeMismatch);
    return channel;
}

}  // namespace

std::vector<OtsViewRow> LoadOTSView(const KantiboModule1& m, UiPort& ui) {
    std::vector<OtsViewRow> rows;
    int settings = 0;
    try {
        for (const std::string& entry : m.catalogue.OtsVoices) {
            if (entry.empty()) break;
            // An entry needs at least twelve characters: the channel's three and the code's nine.
            if (entry.size() < 3 + kCodeDigits) throw RuntimeError(kErrInvalidCall);
            const int channel = ChannelOf(entry);
            OtsViewRow row;
            // Each channel-1 entry opens the next setting, so the second one gives "       2".
            if (channel == 1) row.otsNumber = "       " + std::to_string(++settings);
            row.part = channel >= 1 && channel <= 4 ? kPartNames[static_cast<size_t>(channel - 1)]
                                                    : "Channel " + std::to_string(channel);
            const std::string code = entry.substr(entry.size() - kCodeDigits);
            const auto& voices = m.catalogue.TargetCollection;
            const bool named = voices && voices->Contains(code);
            // Catalogue names are Windows-1252 and are converted for display.
            row.voice = named ? Utf8FromWindows1252(voices->Item(code)) + "    [" + code + "]" : "[" + code + "]";
            rows.push_back(std::move(row));
        }
    } catch (const RuntimeError& error) {
        ReportErrors(ui, error, "LoadOTSView");
    }
    return rows;
}

}  // namespace kantibo
