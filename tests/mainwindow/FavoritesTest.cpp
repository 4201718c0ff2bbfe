#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/FileIo.h"
#include "mainwindow/BrowserAddresses.h"
#include "mainwindow/Favorites.h"
#include "support/FakeSettingsStore.h"
#include "support/TempFolder.h"

namespace kantibo {
namespace {

using Lines = std::vector<std::string>;

std::string Contents(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

TEST(FavoriteEntries, SkipBlankLinesAndKeepTheOthersAsRead) {
    struct Case {
        const char* text;
        Lines entries;
    };
    const Case cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"\r\n   \r\n  x.org  \r\n\r\ny", {"  x.org  ", "y"}},
    };
    for (const auto& c : cases) EXPECT_EQ(FavoriteEntries(c.text), c.entries) << c.text;
}

TEST(FindFavorite, TrimsTheEntriesButNotTheAddress) {
    const Lines entries = {"  http://a.org  ", "http://B.org"};
    EXPECT_TRUE(FindFavorite(entries, "http://a.org"));
    EXPECT_FALSE(FindFavorite(entries, " http://a.org")) << "the address is compared as given";
    EXPECT_FALSE(FindFavorite(entries, "http://b.org")) << "case counts";
    EXPECT_FALSE(FindFavorite({}, "http://a.org"));
}

TEST(SortStrings, SortsWithoutRegardToCaseKeepingTheOrderOfEquals) {
    Lines list = {"delta", "Alpha", "charlie", "bravo"};
    SortStrings(list);
    EXPECT_EQ(list, (Lines{"Alpha", "bravo", "charlie", "delta"}));
    Lines equal = {"b", "B", "a", "A"};
    SortStrings(equal);
    EXPECT_EQ(equal, (Lines{"a", "A", "b", "B"}));
}

TEST(TextAfterAdding, WritesEveryEntryTrimmedSortedAndEndedByCrLf) {
    struct Case {
        const char* oldText;
        Lines listed;
        const char* address;
        const char* expected;
    };
    const Case cases[] = {
        {"", {}, "  http://b.org ", "http://b.org\r\n"},
        {"http://b.org\r\n", {"http://b.org"}, "http://A.org", "http://A.org\r\nhttp://b.org\r\n"},
        {"http://b.org\r\n", {"http://b.org"}, "http://B.org", "http://b.org\r\nhttp://B.org\r\n"},
        {"\r\n  zeta.org \r\n\r\n alpha.org\r\n", {"  zeta.org ", " alpha.org"}, "mid.org",
         "alpha.org\r\nmid.org\r\nzeta.org\r\n"},
        // Blank lines only: the list is empty, so nothing counts as there.
        {"  \r\n", {}, "a.org", "a.org\r\n"},
    };
    for (const auto& c : cases) {
        auto text = TextAfterAdding(c.oldText, c.listed, c.address);
        ASSERT_TRUE(text) << c.address;
        EXPECT_EQ(*text, c.expected) << c.address;
    }
}

TEST(TextAfterAdding, RefusesAnAddressTheListHolds) {
    EXPECT_FALSE(TextAfterAdding("http://a.org\r\n", {" http://a.org"}, "http://a.org"));
}

TEST(FavoritesFile, IsCreatedOnceAndReplacedWhole) {
    test::TempFolder folder;
    const std::string path = FavoritesPath(folder.path());
    EXPECT_EQ(path, folder.file("Favorites.txt"));
    ASSERT_TRUE(EnsureFavoritesFile(path));
    EXPECT_EQ(ReadFavoritesText(path), "");
    ASSERT_TRUE(WriteFavoritesText(path, TextOfEntries({"b.org", "a.org"})));
    EXPECT_TRUE(EnsureFavoritesFile(path));
    EXPECT_EQ(Contents(path), "b.org\r\na.org\r\n") << "an existing file stays as it is, in list order";
}

TEST(FavoritesFile, AFailedWriteIsReportedAndAMissingFileReadsEmpty) {
    test::TempFolder folder;
    const std::string path = folder.file("no such folder/Favorites.txt");
    EXPECT_FALSE(WriteFavoritesText(path, "a.org\r\n"));
    EXPECT_FALSE(EnsureFavoritesFile(path));
    EXPECT_EQ(ReadFavoritesText(folder.file("Favorites.txt")), "");
}

// A file there but not readable is no empty file: an add must not write
// over it. Both fixtures refuse root too.
TEST(FavoritesFile, AFileThatIsThereButCannotBeReadReadsAsNothing) {
    test::TempFolder folder;
    const std::string locked = folder.file("Favorites.txt");
    ASSERT_TRUE(WriteFavoritesText(locked, "a.org\r\n"));
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    EXPECT_EQ(ReadFavoritesText(locked), std::nullopt);
    std::filesystem::create_directory(folder.file("folder.txt"));
    EXPECT_EQ(ReadFavoritesText(folder.file("folder.txt")), std::nullopt);
}

TEST(RecordVisitedAddress, KeepsEachAddressOnceMostRecentFirst) {
    Lines history;
    for (const char* address : {"a", "b", "c", "a"}) RecordVisitedAddress(history, address);
    EXPECT_EQ(history, (Lines{"a", "c", "b"}));
}

TEST(BrowserAddresses, ComeFromTheSettingsOrTheirDefaults) {
    test::FakeSettingsStore settings;
    EXPECT_EQ(HomeAddress(settings), kDefaultHomeAddress);
    EXPECT_EQ(SearchAddress(settings), kDefaultSearchAddress);
    settings.SaveSetting(kWebAddressesSection, "Home", "file:///home/user/start.html");
    settings.SaveSetting(kWebAddressesSection, "Search", "https://search.example/");
    EXPECT_EQ(HomeAddress(settings), "file:///home/user/start.html");
    EXPECT_EQ(SearchAddress(settings), "https://search.example/");
}

}  // namespace
}  // namespace kantibo
