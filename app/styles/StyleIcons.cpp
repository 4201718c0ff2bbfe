/*
 * Splits the icon list into lines, fills IconCollection under case-folded ids, and builds the
 * chooser's entries from it. An entry is each listed icon the collection holds, described from its
 * file name, searchable by text and pickable at random. creatIcons and IconChoices each read the
 * list file again, so the chooser sees the file as it is now, limited to the ids creatIcons
 * stored.
 */
#include "styles/StyleIcons.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "foundation/ProgramFolder.h"
#include "foundation/ReportErrors.h"
#include "foundation/RuntimeError.h"
#include "foundation/TextCase.h"
#include "foundation/TextFiles.h"

namespace kantibo {
namespace {

std::string Transformed(std::string text, int (*change)(int)) {
    std::transform(text.begin(), text.end(), text.begin(), [change](unsigned char c) { return change(c); });
    return text;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::vector<IconListLine> ParseIconList(const std::string& text, bool* malformed) {
    if (malformed) *malformed = false;
    std::vector<IconListLine> lines;
    size_t start = 0;
    // The loop visits only text ended by a line feed, so a final line without one is never read.
    for (size_t lf = text.find('\n'); lf != std::string::npos; start = lf + 1, lf = text.find('\n', start)) {
        std::string line = text.substr(start, lf - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // An empty line ends the list even when more lines follow it.
        if (line.empty()) break;
        const size_t comma = line.find(',');
        if (comma == std::string::npos) {
            if (malformed) *malformed = true;
            break;
        }
        IconListLine entry{line.substr(0, comma), line.substr(comma + 1)};
        // The test is case-sensitive, so a name ending in "BMP" is dropped without a report.
        if (EndsWith(entry.fileName, "bmp")) lines.push_back(std::move(entry));
    }
    return lines;
}

std::string IconKey(const std::string& id) { return Transformed(id, ::toupper); }

void creatIcons(KantiboModule1& m, UiPort& ui, const std::string& programFolder) {
    Collection& icons = m.style.IconCollection.emplace();
    bool malformed = false;
    for (const IconListLine& line : ParseIconList(ReadTextFileContents(ui, JoinPath(programFolder, kIconListFile)), &malformed)) {
        // One repeated line must not cost the icons listed after it.
        if (!icons.Contains(IconKey(line.id))) icons.Add(line.fileName, IconKey(line.id));
    }
    if (malformed) ReportErrors(ui, RuntimeError(kErrInvalidCall), "creatIcons");
}

std::string iconDescription(const std::string& fileName) {
    std::string text;
    // Starting at 1 and stopping while i + 4 < size drops the first character and the last four:
    // "S12_Pop.bmp" keeps "12_Pop", and that gives " Pop".
    for (size_t i = 1; i + 4 < fileName.size(); ++i) {
        const char c = fileName[i];
        if (c >= '0' && c <= '9') continue;
        text += c == '_' ? ' ' : c;
    }
    if (text.starts_with("NL")) return text.substr(2);
    return text == "aXN" ? "" : text;
}

std::vector<IconChoice> IconChoices(const KantiboModule1& m, UiPort& ui, const std::string& programFolder) {
    std::vector<IconChoice> items;
    if (!m.style.IconCollection) return items;
    const Collection& icons = *m.style.IconCollection;
    std::set<std::string> ids;
    std::set<std::string> files;
    for (const IconListLine& line : ParseIconList(ReadTextFileContents(ui, JoinPath(programFolder, kIconListFile)))) {
        const std::string key = IconKey(line.id);
        // The short-circuit order matters: a key whose id insert succeeds but whose file name
        // repeats stays recorded, so a later line with that id is skipped too.
        if (!icons.Contains(key) || !ids.insert(key).second || !files.insert(line.fileName).second) continue;
        items.push_back({line.id, iconDescription(icons.Item(key))});
    }
    return items;
}

std::optional<int> FindIcon(const std::vector<IconChoice>& items, const std::string& text, int from) {
    if (from < 1) return std::nullopt;
    const std::string wanted = LowerCase(text);
    // Items are 1-based, and a start past the end gives nothing.
    for (int i = from; i <= static_cast<int>(items.size()); ++i) {
        if (LowerCase(items[static_cast<size_t>(i - 1)].description).find(wanted) != std::string::npos)
            return i;
    }
    return std::nullopt;
}

int RandomIconIndex(int itemCount, double r) {
    // With 5 items, r = 0.99 gives int(5.95) = 5. The clamp turns r = 1 into 5 and makes an empty
    // list give 1.
    return std::clamp(static_cast<int>(itemCount * r + 1), 1, std::max(itemCount, 1));
}

}  // namespace kantibo
