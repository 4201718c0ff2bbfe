#include "mixing/ChannelLabels.h"

#include <array>
#include <algorithm>
#include <charconv>

namespace kantibo {
namespace {

constexpr std::array<const char*, 8> kPartTexts = {
    "SubRhy", "Rhythm ", "Bass     ", "Chd1    ", "Chd2    ", "Pad      ", "Ph1      ", "Ph2      ",
};
constexpr std::array<const char*, 5> kLaterSections = {"Main B", "Main C", "Main D", "Intro A", "Intro C"};
constexpr const char* kVoiceWithoutRow = "Grand Piano    [000000000]";

size_t ColumnOf(const std::vector<ListViewColumn>& columns, const std::string& title, size_t fallback) {
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].Title == title) return i;
    return fallback;
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

int WholeNumber(const std::string& text) {
    const std::string trimmed = Trimmed(text);
    int value = 0;
    auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    return error == std::errc() && end == trimmed.data() + trimmed.size() ? value : -1;
}

}  // namespace

std::string StylePartText(int32_t destination) {
    if (destination == 0) return "No Casm";
    if (destination >= 9 && destination <= 16) return kPartTexts[static_cast<size_t>(destination - 9)];
    return {};
}

std::array<std::string, kChannelSlots> ChannelLabels(KantiboModule1& m, const VoiceRowsView& voiceRows,
                                                     const CasmSectionLoader& loadSection) {
    const bool style = m.file.IsStyle;
    const std::string separator = style ? "-" : " ";
    const size_t channelColumn = ColumnOf(voiceRows.columns, "Ch", 2);
    const size_t voiceColumn = ColumnOf(voiceRows.columns, "Assigned Voice", 4);
    if (style && loadSection) loadSection("Main A");
    size_t nextSection = 0;
    std::array<std::string, kChannelSlots> labels;
    for (int channel = 1; channel <= 16; ++channel) {
        std::string part;
        if (style && m.tables.Vol.count(channel) > 0) {
            int32_t destination = m.style.CasmDestChannel[static_cast<size_t>(channel)];
            while (destination == 0 && loadSection && nextSection < kLaterSections.size()) {
                loadSection(kLaterSections[nextSection++]);
                destination = m.style.CasmDestChannel[static_cast<size_t>(channel)];
            }
            part = StylePartText(destination);
        }
        std::string label = std::string(kVoiceWithoutRow) + separator + part;
        for (const auto& row : voiceRows.rows) {
            if (row.size() <= std::max(channelColumn, voiceColumn) || WholeNumber(row[channelColumn]) != channel)
                continue;
            label = Trimmed(row[voiceColumn] + separator + part);
            break;
        }
        labels[static_cast<size_t>(channel)] = label;
    }
    return labels;
}

std::string VoiceBeforeCode(const std::string& label) {
    std::string voice = label.substr(0, label.find('['));
    // A voice the list has no name for is shown by its code.
    return voice.find_first_not_of(' ') == std::string::npos ? label : voice;
}

}  // namespace kantibo
