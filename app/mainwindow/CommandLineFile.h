#pragma once

#include <string>
#include <vector>

#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"

namespace kantibo {

enum class CommandLineOutcome {
    NoFile,        // nothing named
    Taken,         // CurrentFile set, the file read when it is read at all
    NotRead,       // CurrentFile set; the file could not be read or converted (message shown)
    SeveralFiles,  // more than one file named (message shown); the program ends
};

// The load step's look at the command line (the arguments after the
// program's name): one file becomes CurrentFile, the argument as it is.
// Audio (mp3, wav) and pad files are not read here; any other file is read
// into the byte image and turned into one track so a bad file is reported
// early. The kind flags follow the last
// three letters of the name, lower-cased.
CommandLineOutcome TakeCommandLineFile(KantiboModule1& m, UiPort& ui, const std::vector<std::string>& arguments);

// Sets IsStyle, IsAudio and IsPad for a path as the load step does: songs,
// voice files and audio clear all three, "pad" sets IsPad, anything else is
// a style.
void SetKindFlagsForLoad(FileState& file, const std::string& path);

}  // namespace kantibo
