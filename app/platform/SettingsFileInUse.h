#pragma once

#include <optional>
#include <string>

#include "platform/SettingsFileTrouble.h"
#include "system/FileAccess.h"

namespace kantibo {

// The run's own copy of a settings file it uses, shared by every store on
// the file: the values read from it, set since, and merged from it when it
// was changed into other settings; and the file as it stood when they were
// last in step with it. The settings library re-reads a changed file into
// the cache all its objects on the file share, whatever it finds there; the
// copy is what the run goes on with when the file is damaged behind its
// back.
struct SettingsFileInUse {
    // Nothing while no file stands there.
    std::optional<FileStamp> stamp;
    SettingsValues values;
};

// What the run holds of `file`; nothing before a store first used it.
std::optional<SettingsFileInUse> FindSettingsFileInUse(const std::string& file);

void RecordSettingsFileInUse(const std::string& file, SettingsFileInUse seen);

}  // namespace kantibo
