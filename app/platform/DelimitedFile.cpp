#include "platform/DelimitedFile.h"

#include <filesystem>

#include "foundation/FileIo.h"
#include "foundation/ProgramFolder.h"
#include "foundation/ReportErrors.h"

namespace kantibo {

bool SaveDelimitedFile(UiPort& ui, FileDialogs& dialogs, const std::string& proposedPath, const std::string& text) {
    const std::string preset = proposedPath.size() > 4 ? proposedPath.substr(0, proposedPath.size() - 4) : std::string();
    auto chosen = dialogs.ChooseSaveFileFiltered(FolderOf(proposedPath), FileNameOf(preset), "Text file|*.txt|");
    if (!chosen || chosen->empty()) return false;
    std::string path = *chosen;
    if (std::filesystem::path(path).extension().empty()) path += ".txt";
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !dialogs.AskOkCancel("This will replace existing file")) return false;
    try {
        WriteFileAtomically(path, text + "\r\n");
        return true;
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "SaveDelimitedFile");
        return false;
    }
}

}  // namespace kantibo
