#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace kantibo {

// Why the settings of this run are not kept in the settings file.
enum class SettingsTrouble {
    NotAPlainFile,  // a folder, a pipe or a device stands there
    NoFolder,       // a plain file stands where a folder on its way should be
    Unreachable,    // a folder on its way may not be searched
    Unreadable,
    Damaged,        // not settings text: it is left as it is
    Unwritable,     // it or its folder may not be written, or a write failed
};

struct SettingsFileTrouble {
    SettingsTrouble why;
    // What the user is told about: the settings file, or for NoFolder what
    // stands where its folder should be.
    std::string place;
};

// The one message a run gives about its settings file.
std::string SettingsNotKeptText(const SettingsFileTrouble& trouble);

// "section/key" -> value.
using SettingsValues = std::map<std::string, std::string>;

// Once found unusable, a settings file stays so for the rest of the run, and
// every store opened on it later starts from the values read or set up to
// then, in memory. Opening it again is no use: the settings library keeps a
// failed write for the next object on the same file, which writes it as it
// opens, and reads a damaged file cleanly the second time.
struct UnusableSettingsFile {
    SettingsFileTrouble trouble;
    SettingsValues values;
};

// What this run recorded of `file`; nothing while it is usable.
std::optional<UnusableSettingsFile> FindUnusableSettingsFile(const std::string& file);

// A value set while `file` is kept in memory: it goes into the run's record,
// so every store on the file, opened before or after, reads it. Nothing is
// kept while the file is usable.
void KeepUnusableSettingsValue(const std::string& file, const std::string& key, const std::string& value);

// The value the run's record holds for `key`; "" when none, and nothing
// while `file` is usable.
std::optional<std::string> UnusableSettingsValue(const std::string& file, const std::string& key);

// Records `file` as unusable unless it already is, and returns the record
// that holds. A first record is told at once through the notice alive, if
// any.
UnusableSettingsFile RecordUnusableSettingsFile(const std::string& file, SettingsFileTrouble trouble,
                                                SettingsValues values);

// While one lives, the user is told that settings are not kept, once per run
// and settings file: at once when `file` was found unusable before, and for
// any file as soon as it is found so.
class SettingsNotKeptNotice {
public:
    using Tell = std::function<void(const std::string& text)>;
    SettingsNotKeptNotice(const std::string& file, Tell tell);
    ~SettingsNotKeptNotice();
    SettingsNotKeptNotice(const SettingsNotKeptNotice&) = delete;
    SettingsNotKeptNotice& operator=(const SettingsNotKeptNotice&) = delete;

private:
    friend UnusableSettingsFile RecordUnusableSettingsFile(const std::string&, SettingsFileTrouble, SettingsValues);

    Tell tell_;
    SettingsNotKeptNotice* previous_;
};

}  // namespace kantibo
