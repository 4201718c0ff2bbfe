#include "mainwindow/BrowserAddresses.h"

namespace kantibo {
namespace {

std::string StoredOr(SettingsStore& settings, const char* key, const char* fallback) {
    try {
        std::string stored = settings.GetSetting(kWebAddressesSection, key);
        if (!stored.empty()) return stored;
    } catch (const std::exception&) {
    }
    return fallback;
}

}  // namespace

std::string HomeAddress(SettingsStore& settings) { return StoredOr(settings, "Home", kDefaultHomeAddress); }

std::string SearchAddress(SettingsStore& settings) { return StoredOr(settings, "Search", kDefaultSearchAddress); }

}  // namespace kantibo
