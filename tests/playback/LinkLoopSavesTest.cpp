// Saving onto a name whose symbolic links run in a loop: the save, the play
// list save and the options file each refuse it with their message for a
// target that cannot be written, and the links stay as they were.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "core/OptionsFile.h"
#include "core/Saving.h"
#include "playback/PlaybackFixture.h"

namespace kantibo::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCannotWrite = "File may have read-only attribute. Change attribute or choose another name.";

// Every entry of the folder with what its link names ("" for no link).
std::map<std::string, std::string> Entries(const std::string& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::directory_iterator(folder))
        entries[entry.path().filename().string()] = entry.is_symlink() ? fs::read_symlink(entry).string() : "";
    return entries;
}

struct Case {
    const char* name;
    const char* target;  // the name saved onto, in the fixture's folder
    // Saves onto `path`; returns what the save gives back.
    std::function<std::string(PlaybackFixture& f, const std::string& path)> save;
    const char* refused;  // what it gives back for a refusal
};

const Case kCases[] = {
    {"SaveAs", "song.mid",
     [](PlaybackFixture& f, const std::string& path) {
         const Bytes song = TenMeasureSong();
         f.m.image.FileImage = ByteImage(song);
         f.m.file.LoadedFile = "/songs/loaded.mid";
         f.dialogs.chosenPath = path;
         return SaveStyle(f.m, f.ui, f.player, f.dialogs, f.m.file.LoadedFile, "no");
     },
     "failed"},
    {"PlayListSave", "songs.kpl",
     [](PlaybackFixture& f, const std::string& path) {
         PlayListRow row;
         row.text = "001";
         f.playList.Append(row);
         f.dialogs.chosenPath = path;
         PlayListAction(f.m, f.ctx, PlayListCommand::Save);
         return std::string("returned");
     },
     "returned"},
    {"OptionsFile", kOptionsFileName,
     [](PlaybackFixture& f, const std::string& path) {
         const std::string folder = path.substr(0, path.rfind('/'));
         return std::string(WriteOptionsFile(f.m, f.ui, OptionsControls{}, folder) ? "written" : "refused");
     },
     "refused"},
};

// The name itself is a link in a loop, or a folder on the way to it is.
TEST(LinkLoopSaves, ALoopIsRefusedAsATargetThatCannotBeWrittenAndStays) {
    for (const Case& c : kCases) {
        for (const bool onTheWay : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (onTheWay ? ": a folder on the way is a loop" : ""));
            PlaybackFixture f;
            const std::string first = onTheWay ? "music" : c.target;
            fs::create_symlink("loop.back", f.folder.file(first));
            fs::create_symlink(first, f.folder.file("loop.back"));
            const std::string path = f.folder.file(onTheWay ? first + "/" + c.target : first);
            const auto before = Entries(f.folder.path());

            EXPECT_EQ(c.save(f, path), c.refused);

            EXPECT_EQ(f.ui.messages, std::vector<std::string>{kCannotWrite});
            EXPECT_EQ(Entries(f.folder.path()), before) << "nothing written, the links as they were";
        }
    }
}

}  // namespace
}  // namespace kantibo::test
