/*
 * Supplies the addresses the menus use. The defaults are built first, then each key in the
 * Addresses section replaces its field when the stored text is not empty.
 */
#include "mainwindow/WebAddresses.h"

namespace kantibo {

WebAddresses DefaultWebAddresses() {
    return {
        "author@kantibo.example.org",
        "https://kantibo.example.org/software/",
        "https://kantibo.example.org/download/released/",
        "https://kantibo.example.org/download/beta/",
        "https://kantibo.example.org/kelvo/download/",
        "https://kantibo.example.org/kelvo/",
    };
}

WebAddresses ReadWebAddresses(SettingsStore& settings) {
    WebAddresses addresses = DefaultWebAddresses();
    auto read = [&](const char* key, std::string& value) {
        std::string stored = settings.GetSetting(kAddressesSection, key);
        // An empty stored value keeps the default, so a value cannot be cleared through the
        // settings.
        if (!stored.empty()) value = stored;
    };
    // Each key is read on its own, so a store holding only some keys still yields a full set.
    read("Mail", addresses.mail);
    read("Software", addresses.software);
    read("ReleasedVersion", addresses.releasedVersion);
    read("BetaVersion", addresses.betaVersion);
    read("KelvoDownload", addresses.kelvoDownload);
    read("KelvoPage", addresses.kelvoPage);
    return addresses;
}

}  // namespace kantibo
