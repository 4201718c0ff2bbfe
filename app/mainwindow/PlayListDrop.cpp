#include "mainwindow/PlayListDrop.h"

#include <algorithm>
#include <filesystem>

#include "foundation/TextCase.h"
#include "foundation/UiPort.h"
#include "playback/BusyCursor.h"
#include "playback/Dispatchers.h"
#include "playback/FileKinds.h"
#include "playback/PlayList.h"
#include "playback/PlayListRows.h"

namespace kantibo {
namespace {

namespace fs = std::filesystem;

constexpr size_t kLargeDrop = 100;

void AskToHideDetails(CommandContext& ctx, size_t count, DropState& state) {
    if (count < kLargeDrop || state.hideDetails) return;
    if (!ctx.ui.AskYesNo(kHideDetailsQuestion)) return;
    state.hideDetails = true;
    ctx.ui.SetHideFileDetails(true);
}

// The kind flags belong to the loaded file: a drop only adds rows, so it
// leaves them alone (the entry that is loaded next sets them).
void AddFile(KantiboModule1& m, CommandContext& ctx, const std::string& path, DropState& state) {
    ++state.rowCounter;
    const bool padHidden = FileEnding(path) == "pad";
    AddFileRow(m, ctx, path, state.rowCounter, padHidden || state.hideDetails);
}

std::string WithSlash(const std::string& folder) {
    return !folder.empty() && folder.back() == '/' ? folder : folder + "/";
}

std::vector<std::string> Listing(const std::string& folder, bool folders) {
    std::vector<std::string> names;
    // Throws when the folder cannot be read: the caller ends that walk.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (folders) {
            if (entry.is_directory() && !entry.is_symlink()) names.push_back(name);
        } else if (entry.is_regular_file() && !name.starts_with(".")) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::vector<std::string> GetFiles(const std::string& folder) { return Listing(folder, false); }

std::vector<std::string> GetDirectories(const std::string& folder) { return Listing(folder, true); }

void writeDirectoryFiles(KantiboModule1& m, CommandContext& ctx, const std::string& folder, DropState& state) {
    const std::string base = WithSlash(folder);
    const std::vector<std::string> files = GetFiles(base);
    AskToHideDetails(ctx, files.size(), state);
    for (const std::string& name : files) AddFile(m, ctx, base + name, state);
    const std::vector<std::string> folders = GetDirectories(base);
    AskToHideDetails(ctx, folders.size(), state);
    for (const std::string& name : folders) writeDirectoryFiles(m, ctx, base + name, state);
}

void DropOnPlayList(KantiboModule1& m, CommandContext& ctx, const std::optional<std::vector<std::string>>& items) {
    DropState state;
    state.rowCounter = static_cast<int32_t>(ctx.playList.Count());
    state.hideDetails = ctx.ui.HideFileDetails();
    m.player.PlayListIndex = 0;
    if (!items) return;

    AskToHideDetails(ctx, items->size(), state);
    {
        BusyCursor busy(ctx.ui);
        for (const std::string& item : *items) {
            // A failing item is passed over and the drop goes on.
            try {
                std::error_code ec;
                if (fs::is_directory(item, ec)) writeDirectoryFiles(m, ctx, item, state);
                else AddFile(m, ctx, item, state);
            } catch (const std::exception&) {
            }
        }
    }
    ctx.ui.SetStatusText("Ready to Play or Save");
    if (m.player.PlayAllActive || !m.player.Stopped) return;
    if (state.rowCounter > 0 && !ctx.playList.Empty()) ctx.playList.Select(0);
    PlayBarAction(m, ctx, "Next");
}

}  // namespace kantibo
