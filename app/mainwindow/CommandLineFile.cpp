#include "mainwindow/CommandLineFile.h"

#include <algorithm>
#include <array>

#include "core/Pipeline.h"
#include "foundation/TextCase.h"

namespace kantibo {
namespace {

constexpr const char* kSingleFilesOnly = "Please only drag and drop single files to the exe.";

bool IsOneOf(const std::string& text, std::initializer_list<const char*> list) {
    return std::any_of(list.begin(), list.end(), [&](const char* item) { return text == item; });
}

}  // namespace

void SetKindFlagsForLoad(FileState& file, const std::string& path) {
    const std::string ext = FileEnding(path);
    file.IsStyle = false;
    file.IsAudio = false;
    file.IsPad = false;
    if (IsOneOf(ext, {"mid", "kar", "wav", "mp3", "vce", "mgv", "liv", "sar", "clv", "swv", "org", "drm", "ldr", "sfx",
                      "lsf"}))
        return;
    if (ext == "pad") file.IsPad = true;
    else file.IsStyle = true;
}

CommandLineOutcome TakeCommandLineFile(KantiboModule1& m, UiPort& ui, const std::vector<std::string>& arguments) {
    if (arguments.empty() || (arguments.size() == 1 && arguments.front().empty())) return CommandLineOutcome::NoFile;
    // Several files dropped on the program arrive as several arguments. The
    // shell has already split and unquoted them: one is taken as it is, so
    // a name holding double quotes opens the file of exactly that name.
    const std::string& path = arguments.front();
    if (arguments.size() > 1) {
        ui.ShowMessage(kSingleFilesOnly);
        return CommandLineOutcome::SeveralFiles;
    }
    m.file.CurrentFile = path;
    std::string ext = FileEnding(path);
    if (!IsOneOf(ext, {"mp3", "wav", "pad"}) && ReadFileForProcessing(m, ui, path) == "failed")
        return CommandLineOutcome::NotRead;
    SetKindFlagsForLoad(m.file, path);
    return CommandLineOutcome::Taken;
}

}  // namespace kantibo
