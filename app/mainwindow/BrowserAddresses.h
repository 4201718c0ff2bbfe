#pragma once

#include <string>

#include "platform/SettingsStore.h"

namespace kantibo {

// The browser's addresses that the user may change in the settings store
// (section "WebAddresses"): "Home", where Home goes in a window opened
// without an address of its own, and "Search", the web search page.
inline constexpr const char* kWebAddressesSection = "WebAddresses";
inline constexpr const char* kDefaultHomeAddress = "https://duckduckgo.com/";
inline constexpr const char* kDefaultSearchAddress = "https://duckduckgo.com/";

// The stored address, or the default when none is stored or the store
// cannot be read.
std::string HomeAddress(SettingsStore& settings);
std::string SearchAddress(SettingsStore& settings);

}  // namespace kantibo
