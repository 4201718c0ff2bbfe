#include "mainwindow/Favorites.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "foundation/FileIo.h"
#include "foundation/ProgramFolder.h"
#include "foundation/RuntimeError.h"

namespace kantibo {
namespace {

constexpr const char* kLineEnd = "\r\n";

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Every line, blank ones included; a line ends at CR, CR LF or LF.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        lines.push_back(std::move(line));
        line.clear();
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

bool LessWithoutCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}

}  // namespace

std::string FavoritesPath(const std::string& programFolder) { return JoinPath(programFolder, "Favorites.txt"); }

bool EnsureFavoritesFile(const std::string& path) {
    std::error_code error;
    if (std::filesystem::exists(path, error)) return true;
    return WriteFavoritesText(path, "");
}

std::optional<std::string> ReadFavoritesText(const std::string& path) {
    try {
        const std::vector<uint8_t> bytes = ReadWholeFile(path);
        return std::string(bytes.begin(), bytes.end());
    } catch (const RuntimeError& error) {
        // A folder in the file's place is "not found" too, but it is there.
        std::error_code missing;
        if (error.number() == kErrFileNotFound && !std::filesystem::exists(path, missing)) return std::string();
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::vector<std::string> FavoriteEntries(const std::string& text) {
    std::vector<std::string> entries;
    for (std::string& line : Lines(text))
        if (!Trimmed(line).empty()) entries.push_back(std::move(line));
    return entries;
}

bool FindFavorite(const std::vector<std::string>& entries, const std::string& address) {
    return std::any_of(entries.begin(), entries.end(), [&](const std::string& e) { return Trimmed(e) == address; });
}

void SortStrings(std::vector<std::string>& list) { std::stable_sort(list.begin(), list.end(), LessWithoutCase); }

std::optional<std::string> TextAfterAdding(const std::string& oldText, const std::vector<std::string>& entries,
                                           const std::string& address) {
    std::string text;
    if (!oldText.empty()) {
        if (!entries.empty() && FindFavorite(entries, address)) return std::nullopt;
        text = oldText + kLineEnd + Trimmed(address);
    } else {
        text = Trimmed(address);
    }
    std::vector<std::string> lines = Lines(text);
    for (std::string& line : lines) line = Trimmed(line);
    SortStrings(lines);
    std::string sorted;
    for (const std::string& line : lines)
        if (!line.empty()) sorted += line + kLineEnd;
    return sorted;
}

std::string TextOfEntries(const std::vector<std::string>& entries) {
    std::string text;
    for (const std::string& entry : entries) text += entry + kLineEnd;
    return text;
}

bool WriteFavoritesText(const std::string& path, const std::string& text) {
    try {
        WriteFileAtomically(path, text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void RecordVisitedAddress(std::vector<std::string>& history, const std::string& address) {
    auto found = std::find(history.begin(), history.end(), address);
    if (found != history.end()) history.erase(found);
    history.insert(history.begin(), address);
}

}  // namespace kantibo
