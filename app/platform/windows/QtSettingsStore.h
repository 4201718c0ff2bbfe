#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/SettingsStore.h"

class QSettings;

namespace kantibo {

// The settings store on QSettings: the user's file of organisation and
// application "Kantibo". A file path (for tests) gives an INI file there
// instead. Before the file is opened it is looked at: when something other
// than a plain file stands there (a pipe would hold the program at its
// first read), the store keeps its values in memory and never touches the
// file.
class QtSettingsStore : public SettingsStore {
public:
    QtSettingsStore();
    explicit QtSettingsStore(const std::string& iniPath);
    ~QtSettingsStore() override;

    std::string GetSetting(const std::string& section, const std::string& key) override;
    void SaveSetting(const std::string& section, const std::string& key, const std::string& value) override;

    // The settings file when it was refused and the store keeps the values
    // in memory only; nothing when the file is in use.
    const std::optional<std::string>& RefusedFile() const { return refusedFile_; }

private:
    void Open(const std::string& path);

    std::unique_ptr<QSettings> settings_;
    std::optional<std::string> refusedFile_;
    std::map<std::string, std::string> inMemory_;
};

}  // namespace kantibo
