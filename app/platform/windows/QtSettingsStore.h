#pragma once

#include <memory>
#include <string>

#include "platform/SettingsStore.h"

class QSettings;

namespace kantibo {

// The settings store on QSettings: organisation and application "Kantibo".
// A file path (for tests) gives an INI file there instead.
class QtSettingsStore : public SettingsStore {
public:
    QtSettingsStore();
    explicit QtSettingsStore(const std::string& iniPath);
    ~QtSettingsStore() override;

    std::string GetSetting(const std::string& section, const std::string& key) override;
    void SaveSetting(const std::string& section, const std::string& key, const std::string& value) override;

private:
    std::unique_ptr<QSettings> settings_;
};

}  // namespace kantibo
