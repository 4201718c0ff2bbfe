/*
 * Reads, writes and splits the program's small text files, turning failures into a false or empty
 * result instead of letting them escape.
 */
#include "foundation/TextFiles.h"

#include <filesystem>

#include "foundation/FileIo.h"
#include "foundation/ReportErrors.h"

namespace kantibo {

bool WriteTextFile(const std::string& text, const std::string& path, bool append) {
    try {
        // Both branches add CR LF, and any std::exception from either write becomes false.
        if (append) AppendToFile(path, text + "\r\n");
        else WriteFileAtomically(path, text + "\r\n");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string ReadTextFileContents(UiPort& ui, const std::string& path) {
    std::error_code ec;
    // A missing file, or one whose existence cannot be checked, reads as empty without a message.
    if (!std::filesystem::exists(path, ec)) return {};
    try {
        auto bytes = ReadWholeFile(path);
        return std::string(bytes.begin(), bytes.end());
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "ReadTextFileContents");
        return {};
    }
}

std::vector<std::string> SplitTextList(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // An empty line, including one that held only CR, ends the list: "a\r\nb\n\nc" gives {"a",
        // "b"}.
        if (line.empty()) break;
        lines.push_back(std::move(line));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace kantibo
