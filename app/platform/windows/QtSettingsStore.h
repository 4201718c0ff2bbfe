#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/SettingsFileTrouble.h"
#include "platform/SettingsStore.h"

class QSettings;

namespace kantibo {

// The settings store on QSettings: the user's file of organisation and
// application "Kantibo". A file path (for tests) gives an INI file there
// instead. The file is used only when it can be: before it is opened it is
// looked at (a pipe would hold the program at its first read), once opened
// it must read as settings text and be one the user may replace, and every
// write must succeed. Otherwise the store, and every store opened on the same
// file in the run, keeps the values in memory, in one record that all of
// them read and set, starting from those read or set so far, and leaves the
// file as it is (see SettingsFileTrouble.h). No failure of the file is
// thrown.
//
// The file may change while the program runs. Before every read and write
// a file changed since the run last saw it is looked at again, without
// QSettings (see SettingsFileLook.h): other settings text is taken in, and
// anything else leaves the file as it now is, the run going on in memory
// with what it had.
class QtSettingsStore : public SettingsStore {
public:
    QtSettingsStore();
    explicit QtSettingsStore(const std::string& iniPath);
    ~QtSettingsStore() override;

    std::string GetSetting(const std::string& section, const std::string& key) override;
    void SaveSetting(const std::string& section, const std::string& key, const std::string& value) override;

    const std::string& File() const { return file_; }
    // The settings file when the values are kept in memory only; nothing
    // while the file is in use.
    std::optional<std::string> RefusedFile() const;

private:
    enum class Use { Read, Write };

    void Open();
    void OpenFirst();
    // False once the file was found unusable, by this store or by another;
    // the values then live in the run's record of the file.
    bool UsingFile();
    // False when the file, changed since the run last saw it, can no longer
    // be used for `use`; as far as it can, the run's copy of its values is
    // brought in step with it.
    bool StillUsable(Use use);
    void KeepInMemory(SettingsFileTrouble trouble, SettingsValues values);

    std::string file_;
    std::unique_ptr<QSettings> settings_;
};

}  // namespace kantibo
