#pragma once

#include <map>
#include <string>

#include "platform/SettingsStore.h"

namespace kantibo::test {

// The settings store as a map of "section/key" to value.
class FakeSettingsStore : public SettingsStore {
public:
    std::string GetSetting(const std::string& section, const std::string& key) override {
        auto it = values.find(section + "/" + key);
        return it == values.end() ? std::string() : it->second;
    }
    void SaveSetting(const std::string& section, const std::string& key, const std::string& value) override {
        values[section + "/" + key] = value;
    }
    std::map<std::string, std::string> values;
};

}  // namespace kantibo::test
