/*
 * Backs the one-touch-settings source window. StyleFiles lists a folder's style files.
 * ListOtsSourceStyles may redirect OtsSource to the program folder when its own folder gives none.
 * AddOtsFromChosenStyle joins OtsSource with the chosen name into OtsSourceFile, then runs the
 * add, the read pass and the conversion.
 */
#include "styles/OtsSourceChooser.h"

#include <algorithm>
#include <array>
#include <span>

#include "foundation/ProgramFolder.h"
#include "foundation/RuntimeError.h"
#include "foundation/SmallUtilities.h"
#include "foundation/TextCase.h"
#include "styles/OtsVoiceConversion.h"

namespace kantibo {
namespace {

constexpr std::array<std::string_view, 6> kStyleExtensions{"sty", "pcs", "bcs", "sst", "prs", "pst"};

// The names GetFileList gives for the pattern whose extension is one of `extensions`.
std::vector<std::string> StyleFiles(const std::string& folder, const std::string& pattern,
                                    std::span<const std::string_view> extensions) {
    std::vector<std::string> names;
    std::vector<std::string> listing;
    try {
        // Only a path-not-found error means an empty list; any other error goes on to the caller.
        listing = GetFileList(JoinPath(folder, pattern));
    } catch (const RuntimeError& error) {
        if (error.number() != kErrPathNotFound) throw;
        return names;
    }
    // The loop starts at 1, so the listing's first entry is never taken.
    for (size_t i = 1; i < listing.size(); ++i) {
        const std::string tail = FileEnding(listing[i]);
        if (std::find(extensions.begin(), extensions.end(), tail) != extensions.end()) names.push_back(listing[i]);
    }
    return names;
}

}  // namespace

std::vector<std::string> ListOtsSourceStyles(KantiboModule1& m, const std::string& programFolder,
                                             bool fallBackToProgramFolder) {
    std::string& folder = m.options.OtsSource;
    auto names = StyleFiles(folder, "*.*", kStyleExtensions);
    if (names.empty() && fallBackToProgramFolder) {
        // OtsSource stays the program folder even when that folder has no .sty file either.
        folder = programFolder;
        names = StyleFiles(folder, "*.sty", std::span(kStyleExtensions).first(1));
    }
    return names;
}

std::optional<AddOtsOutcome> AddOtsFromChosenStyle(KantiboModule1& m, UiPort& ui, const std::string& name,
                                                   const TableReread& reread) {
    if (name.empty()) {
        ui.ShowMessage("Please select a file to use");
        return std::nullopt;
    }
    m.style.OtsSourceFile = JoinPath(m.options.OtsSource, name);
    // ProcessOTS's result is not passed on; the outcome is AddOTS's alone.
    const AddOtsOutcome outcome = AddOTS(m, ui);
    reread(m, ui);
    ProcessOTS(m, ui);
    return outcome;
}

}  // namespace kantibo
