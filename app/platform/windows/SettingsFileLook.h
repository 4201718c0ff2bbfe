#pragma once

#include <optional>
#include <string>

#include "platform/SettingsFileTrouble.h"

class QSettings;

namespace kantibo {

// Every value a settings object reads. Reading every key parses every
// section: a damaged one shows only then, in the object's status. A key
// with no name, as bytes that are no settings text give, is left out: the
// library reads none.
SettingsValues ValuesOf(const QSettings& settings);

// What stands at a settings file's path, looked at without opening it: a
// pipe would hold the first read. Nothing for a plain file or none.
std::optional<SettingsFileTrouble> TroubleOfPlace(const std::string& file);

// What a settings file holds now.
struct SettingsFileLook {
    // Why it cannot be used as it stands; nothing when it reads as settings
    // text, or when no file is there, which reads as none.
    std::optional<SettingsFileTrouble> trouble;
    SettingsValues values;
};

// Looks at a settings file without letting the settings library near it:
// a library object on the file would take what it reads into the cache all
// its objects on the file share, and write that back at its next write,
// however damaged. What stands at the path is looked at before it is
// opened (a pipe would hold the read), and its bytes are judged by the
// library on a private copy.
SettingsFileLook LookAtSettingsFile(const std::string& file);

}  // namespace kantibo
