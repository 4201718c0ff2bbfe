#pragma once

#include <functional>
#include <string>

#include "foundation/ModuleState.h"
#include "platform/ProcessRunner.h"
#include "platform/ProgramFilePicker.h"
#include "playback/CommandContext.h"

namespace kantibo {

// The main window's label texts as they were before the command; a copy
// the program leaves damaged gives them back with the file loaded before.
struct NotedLabels {
    std::string status;
    std::string instStyle;
    std::string songName;
    std::string copyright;
};

// What the "&GoTo" menu's commands use besides the context.
struct OutsideProgramServices {
    ProcessRunner& runner;
    ProgramFilePicker& programPicker;
    // Opens a web page (Kelvo's page when the user wants to fetch it).
    std::function<void(const std::string& url)> openWebPage;
    std::string kelvoDownloadAddress;
    std::string kelvoPage;
    // The labels before the command; the status is also put back after the
    // CASM editor has run.
    NotedLabels labels;
};

inline constexpr const char* kSequencerCopyName = "Kantibo.mid";

// The four commands. Each checks the loaded file and its own setting, then
// hands a copy of the loaded image to the program in a private temporary
// folder and waits for it; the copy it leaves is read back and processed as
// a newly loaded file. A copy that cannot be read or processed leaves the
// file loaded before loaded, with the message that says why. Unexpected
// failures are reported with the command's label ("SequencerClick",
// "CasmEditorClick", "KelvoClick").
void mnuSequencer_Click(KantiboModule1& m, CommandContext& ctx, OutsideProgramServices& services);
void mnuCasmEditor_Click(KantiboModule1& m, CommandContext& ctx, OutsideProgramServices& services);
void mnuOther_Click(KantiboModule1& m, CommandContext& ctx, OutsideProgramServices& services);
void mnuKelvo_Click(KantiboModule1& m, CommandContext& ctx, OutsideProgramServices& services);

// The name of Kelvo's copy: "Kantibo_" and the current file's name, a
// karaoke ending "kar" (any case) made "mid".
std::string KelvoCopyName(const std::string& currentFile);

// The exchange itself: writes FileImage to `copyName` in a private
// temporary folder, runs `program` on it and reads it back. "" when the
// program's result is the loaded file now, "failed" otherwise; a copy that
// cannot be loaded leaves the file loaded before with its labels.
std::string ExchangeWithProgram(KantiboModule1& m, CommandContext& ctx, OutsideProgramServices& services,
                                const std::string& program, const std::string& copyName);

}  // namespace kantibo
