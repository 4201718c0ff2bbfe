#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

#include "core/Entry.h"
#include "foundation/ProgramFolder.h"
#include "foundation/TextFiles.h"
#include "foundation/Windows1252Text.h"

namespace kantibo {
namespace {

struct InstrumentModel {
    int32_t id;
    const char* model;
};

constexpr std::array<InstrumentModel, 14> kInstrumentModelNames = {{
    {57, "CVP-208"},
    {58, "CVP-210"},
    {59, "PSR-1100"},
    {60, "PSR-2100"},
    {81, "PSR-3000_TYROS 2"},
    {98, "PSR-740"},
    {99, "PSR-9000"},
    {100, "PSR-9000Pro"},
    {113, "PSR-550"},
    {120, "CVP-207"},
    {121, "CVP-209"},
    {122, "PSR-1000"},
    {123, "PSR-2000"},
    {124, "TYROS"},
}};

constexpr std::array<const char*, 10> kModelsWithStyleNames = {
    "TYROS", "PSR-2000", "PSR-1000", "PSR-9000", "PSR-740", "PSR-550", "PSR-9000Pro", "PSR-2100", "PSR-1100",
    "PSR-3000_TYROS 2",
};

constexpr std::array<const char*, 9> kModelsWithOneTouchSettings = {
    "TYROS2", "TYROS", "PSR-2000", "PSR-1000", "PSR-2100", "PSR-1100", "PSR-3000", "PSR-1500", "PSR-S900",
};

template <size_t N>
bool IsOneOf(const std::string& text, const std::array<const char*, N>& list) {
    return std::any_of(list.begin(), list.end(), [&](const char* item) { return text == item; });
}

std::string ThreeDigits(int32_t number) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", number);
    return text;
}

}  // namespace

bool ModelUsesOneTouchSettings(const std::string& targetModel) {
    return IsOneOf(targetModel, kModelsWithOneTouchSettings);
}

std::string ModelNameForInstrument(int32_t instrumentId) {
    for (const auto& entry : kInstrumentModelNames)
        if (entry.id == instrumentId) return entry.model;
    return " ";
}

bool ModelHasStyleNames(const std::string& modelName) { return IsOneOf(modelName, kModelsWithStyleNames); }

Collection ReadStyleNames(UiPort& ui, const std::string& programFolder, const std::string& modelName) {
    Collection names;
    const std::string path = JoinPath(programFolder, modelName + "styles" + ".dat");
    for (const std::string& line : SplitTextList(ReadTextFileContents(ui, path))) {
        const size_t semicolon = line.find(';');
        if (semicolon == std::string::npos) continue;
        const std::string key = line.substr(semicolon + 1);
        if (!names.Contains(key)) names.Add(line.substr(0, semicolon), key);
    }
    return names;
}

std::string StyleNameFor(const std::string& modelName, int32_t& styleNumber, const Collection& styleNames) {
    if (!ModelHasStyleNames(modelName)) {
        if (styleNumber < 0) return "";
        // The number is shown as a decimal with a leading blank, so an odd
        // style number shows half a step ("Style Number:  6.5").
        const int32_t whole = styleNumber / 2 + 1;
        return "Style Number:  " + std::to_string(whole) + (styleNumber % 2 != 0 ? ".5" : "");
    }
    if (modelName == "PSR-9000" || modelName == "PSR-740" || modelName == "PSR-9000Pro") styleNumber *= 2;
    else if (modelName == "PSR-550") styleNumber += 1;
    const std::string key = ThreeDigits(styleNumber);
    if (!styleNames.Contains(key)) return "";
    const bool flash = (modelName == "PSR-9000" || modelName == "PSR-9000Pro") && styleNumber > 248;
    return (flash ? "Flash " : "") + styleNames.Item(key);
}

std::string InstStyleLabel(const std::string& modelName, const std::string& styleName) {
    if (modelName == " ") return "There is no instrument and style listed";
    const std::string shownName = Utf8FromWindows1252(styleName);
    if (modelName == "PSR-3000_TYROS 2") return "Tyros 2/PSR-3000/S900  \r\n" + shownName;
    return modelName + "  \r\n" + shownName;
}

std::string FileIconId(const std::optional<Collection>& icons, const std::string& fileName) {
    if (!icons) return "";
    const std::string stem = fileName.substr(0, fileName.size() >= 4 ? fileName.size() - 4 : 0);
    const size_t dot = stem.find_last_of('.');
    const std::string id = dot == std::string::npos ? stem : stem.substr(dot + 1);
    // Icon ids are keyed in upper case: "s123" names the icon S123, and is kept as written.
    std::string key = id;
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return icons->Contains(key) ? id : "";
}

}  // namespace kantibo
