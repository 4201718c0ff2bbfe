#pragma once

#include <string>

namespace kantibo {

// The per-user settings store (application, section, key -> text value).
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored value, or empty when there is none.
    virtual std::string GetSetting(const std::string& section, const std::string& key) = 0;
    virtual void SaveSetting(const std::string& section, const std::string& key, const std::string& value) = 0;
};

}  // namespace kantibo
