/*
 * Converts between the options record and the dialog's control values through the two header
 * tables, so switches and paths keep their table order both ways, and picks where the folder
 * browser starts.
 */
#include "core/OptionsDialogLogic.h"

#include <filesystem>
#include <system_error>

namespace kantibo {

OptionsDialogValues OptionsDialogValuesFrom(const Options& options) {
    OptionsDialogValues values;
    // Only a stored 1 checks a box, so a stored 2 shows unchecked, and closing the dialog then
    // writes 0.
    for (size_t i = 0; i < kOptionSwitches.size(); ++i) values.switches[i] = options.*kOptionSwitches[i].option == 1;
    for (size_t i = 0; i < kOptionPaths.size(); ++i) values.paths[i] = options.*kOptionPaths[i].option;
    return values;
}

void StoreOptionsDialogValues(const OptionsDialogValues& values, Options& options) {
    for (size_t i = 0; i < kOptionSwitches.size(); ++i)
        options.*kOptionSwitches[i].option = values.switches[i] ? 1 : 0;
    for (size_t i = 0; i < kOptionPaths.size(); ++i) options.*kOptionPaths[i].option = values.paths[i];
}

std::string FolderBrowseStart(const std::string& boxText) {
    if (!boxText.empty()) return boxText;
    std::error_code error;
    std::filesystem::path current = std::filesystem::current_path(error);
    // A failed current-directory query gives an empty start instead of an error.
    return error ? std::string() : current.string();
}

bool ReprocessAfterClose(const KantiboModule1& m) { return !m.file.LoadedFile.empty(); }

}  // namespace kantibo
