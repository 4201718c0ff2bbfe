/*
 * Small helpers shared by the foundation code: key tests on a collection that may be absent,
 * character filtering, a sorted wildcard file listing, and rounding that raises or clamps instead
 * of overflowing.
 */
#include "foundation/SmallUtilities.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fnmatch.h>

#include "foundation/ProgramFolder.h"
#include "foundation/RuntimeError.h"

namespace kantibo {

bool CollectionHasKey(const std::optional<Collection>& collection, const std::string& key) {
    return collection.has_value() && collection->Contains(key);
}

bool CollectionHasKey(const Collection& collection, const std::string& key) { return collection.Contains(key); }

std::string FilterString(const std::string& text, const std::string& remove) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text) {
        // A character is kept unless it appears anywhere in remove: FilterString("a-b c", "- ")
        // gives "abc".
        if (remove.find(c) == std::string::npos) kept += c;
    }
    return kept;
}

std::vector<std::string> GetFileList(const std::string& pattern, int32_t /*attributes*/) {
    std::string normalised = JoinPath("", pattern);
    std::string folder = FolderOf(normalised);
    std::string wildcard = FileNameOf(normalised);
    std::vector<std::string> names;
    std::error_code ec;
    // An empty folder part lists the current directory.
    std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec);
    if (ec) throw RuntimeError(kErrPathNotFound, StandardErrorDescription(kErrPathNotFound) + ": " + folder);
    for (const auto& entry : it) {
        // Folders, other entries that are not plain files, and entries whose type cannot be read
        // are skipped.
        if (!entry.is_regular_file(ec)) continue;
        std::string name = entry.path().filename().string();
        // FNM_CASEFOLD makes the wildcard match without case, so "*.sty" also finds "A.STY".
        if (::fnmatch(wildcard.c_str(), name.c_str(), FNM_CASEFOLD) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    // The empty name goes in after sorting so that it stays at index 0.
    names.insert(names.begin(), std::string());
    return names;
}

int64_t RoundHalfEven(double value) {
    // 2^63 is exact as a double; every double below it converts.
    constexpr double kBeyond = 9223372036854775808.0;
    // nearbyint rounds in the current rounding mode, half to even by default: 2.5 gives 2, 3.5
    // gives 4; infinity passes the range tests below as the nearest end.
    const double rounded = std::nearbyint(value);
    if (std::isnan(rounded)) return 0;
    if (rounded >= kBeyond) return INT64_MAX;
    if (rounded < -kBeyond) return INT64_MIN;
    return static_cast<int64_t>(rounded);
}

int16_t RoundToInt16(double value) {
    const int64_t rounded = RoundHalfEven(value);
    // NaN is tested on the input because RoundHalfEven turns it into 0, which would pass the range
    // test.
    if (std::isnan(value) || rounded < INT16_MIN || rounded > INT16_MAX) throw RuntimeError(kErrOverflow);
    return static_cast<int16_t>(rounded);
}

}  // namespace kantibo
