#include "mainwindow/CommandLineFile.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/Mailbox.h"
#include "core/Pipeline.h"

namespace kantibo {
namespace {

constexpr const char* kSingleFilesOnly = "Please only drag and drop single files to the exe.";

bool IsOneOf(const std::string& text, std::initializer_list<const char*> list) {
    return std::any_of(list.begin(), list.end(), [&](const char* item) { return text == item; });
}

}  // namespace

std::string LowerExtension3(const std::string& path) {
    std::string tail = path.size() > 3 ? path.substr(path.size() - 3) : path;
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail;
}

void SetKindFlagsForLoad(KantiboModule1& m, const std::string& path) {
    std::string ext = LowerExtension3(path);
    m.file.IsStyle = false;
    m.file.IsAudio = false;
    m.file.IsPad = false;
    if (IsOneOf(ext, {"mid", "kar", "wav", "mp3", "vce", "mgv", "liv", "sar", "clv", "swv", "org", "drm", "ldr", "sfx",
                      "lsf"}))
        return;
    if (ext == "pad") m.file.IsPad = true;
    else m.file.IsStyle = true;
}

CommandLineOutcome TakeCommandLineFile(KantiboModule1& m, UiPort& ui, const std::vector<std::string>& arguments) {
    if (arguments.empty() || (arguments.size() == 1 && arguments.front().empty())) return CommandLineOutcome::NoFile;
    // Several files dropped on the program arrive as several arguments (or,
    // from a shell that passes one line, as quoted names with quotes left
    // inside).
    std::string path = arguments.size() == 1 ? PathFromCommandLine(arguments.front()) : std::string();
    if (arguments.size() > 1 || path.find('"') != std::string::npos) {
        ui.ShowMessage(kSingleFilesOnly);
        return CommandLineOutcome::SeveralFiles;
    }
    m.file.CurrentFile = path;
    std::string ext = LowerExtension3(path);
    if (!IsOneOf(ext, {"mp3", "wav", "pad"}) && ReadFileForProcessing(m, ui, path) == "failed")
        return CommandLineOutcome::NotRead;
    SetKindFlagsForLoad(m, path);
    return CommandLineOutcome::Taken;
}

}  // namespace kantibo
