#pragma once

// The real songs the tests read: the General MIDI songs of the Debian
// package planetblupi-music-midi. Tests skip when it is not installed.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace kantibo::test {

inline constexpr const char* kRealSongFolder = "/usr/share/planetblupi/music";

// Every .mid file of the folder, sorted by path; none when it is missing.
inline std::vector<std::string> RealSongs() {
    std::vector<std::string> songs;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(kRealSongFolder, error))
        if (entry.path().extension() == ".mid") songs.push_back(entry.path().string());
    std::sort(songs.begin(), songs.end());
    return songs;
}

}  // namespace kantibo::test
