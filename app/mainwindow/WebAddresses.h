#pragma once

#include <string>

#include "platform/SettingsStore.h"

namespace kantibo {

// The addresses the menus and the about box use, kept in the settings store
// (section "Addresses") so a distributor can point them elsewhere; a value
// that is not stored reads as its default.
struct WebAddresses {
    std::string mail;             // "Mail": the author's mail address
    std::string software;         // "Software": the maker's software page (I&nternet)
    std::string releasedVersion;  // "ReleasedVersion"
    std::string betaVersion;      // "BetaVersion"
    std::string kelvoDownload;    // "KelvoDownload": where Kelvo is fetched from, as the question names it
    std::string kelvoPage;        // "KelvoPage": the page the question's "Yes" opens
};

inline constexpr const char* kAddressesSection = "Addresses";

WebAddresses DefaultWebAddresses();
WebAddresses ReadWebAddresses(SettingsStore& settings);

}  // namespace kantibo
