// Where a save lands: the library's save and the program's own writer
// follow one rule, so each case runs for both. A symbolic link is written
// through, a hard link keeps its names, and a target that is no plain file
// or not the user's to write stays exactly as it was.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "QzTestSupport.h"
#include "foundation/FileIo.h"
#include "foundation/RuntimeError.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;
using namespace kantibo::test;

enum class Writer { Library, Program };

void PrintTo(Writer writer, std::ostream* out) { *out << (writer == Writer::Library ? "Library" : "Program"); }

constexpr uid_t kNobody = 65534;

const Bytes kOldBytes = Hex("4F 4C 44 20 42 59 54 45 53");  // "OLD BYTES"

int EntriesIn(const fs::path& folder) {
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++entries;
    return entries;
}

struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    nlink_t links = 0;
    uid_t owner = 0;
    mode_t mode = 0;
};

Identity IdentityOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return {info.st_dev, info.st_ino, info.st_nlink, info.st_uid, info.st_mode};
}

class SaveTargetTest : public ::testing::TestWithParam<Writer> {
protected:
    void SetUp() override {
        ASSERT_EQ(LoadBytes(song_, source_,
                            MidiImageBuilder(96).track({ProgramChange(0, 0, 5), NoteOn(0, 0, 60, 100),
                                                        NoteOff(96, 0, 60), EndOfTrack()})
                                .build()),
                  0u);
        if (GetParam() == Writer::Library) {
            uint32_t result = 99;
            saved_ = SaveToBytes(song_, source_, 0, &result);
            ASSERT_EQ(result, 0u);
        } else {
            saved_ = Hex("4E 45 57 20 42 59 54 45 53 20 4F 46 20 41 20 53 41 56 45");  // "NEW BYTES OF A SAVE"
        }
        ASSERT_NE(saved_, kOldBytes);
    }

    // 0 when saved, else the writer's number for the refusal.
    int Save(const std::string& path) {
        if (GetParam() == Writer::Library) return static_cast<int>(QZ_Save(song_, path.c_str(), 0));
        try {
            kantibo::WriteFileAtomically(path, std::span<const uint8_t>(saved_));
            return 0;
        } catch (const kantibo::RuntimeError& error) {
            return error.number();
        }
    }

    // The number each writer refuses a target with: the library's open
    // error, the program's read-only error.
    int Refusal() const {
        return GetParam() == Writer::Library ? static_cast<int>(QZ_ERR_FILE_NOTOPEN) : kantibo::kErrPathAccess;
    }

    std::string File(const std::string& name, const Bytes& bytes = kOldBytes) const {
        return WriteBytes(folder_.file(name), bytes);
    }

    TempFolder source_;
    TempFolder folder_;
    QzFile song_;
    Bytes saved_;
};

TEST_P(SaveTargetTest, ASymbolicLinkIsWrittenThroughAndStaysALink) {
    fs::create_directories(folder_.file("real/deeper"));
    fs::create_directories(folder_.file("links"));
    struct Case {
        const char* name;
        const char* file;                 // the real file, under the folder
        std::vector<std::string> links;   // link name and its text, outermost first
    } cases[] = {
        {"BesideIt", "real/song.mid", {"real/here.mid", "song.mid"}},
        {"IntoAnotherFolder", "real/song.mid", {"links/song.mid", "../real/song.mid"}},
        {"Absolute", "real/deeper/abs.mid", {"links/abs.mid", folder_.file("real/deeper/abs.mid")}},
        {"AChainOfTwo", "real/chain.mid", {"links/outer.mid", "inner.mid", "links/inner.mid", "../real/chain.mid"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string real = File(c.file);
        const Identity before = IdentityOf(real);
        for (size_t i = 0; i < c.links.size(); i += 2) fs::create_symlink(c.links[i + 1], folder_.file(c.links[i]));
        const int realEntries = EntriesIn(fs::path(real).parent_path());
        const int linkEntries = EntriesIn(fs::path(folder_.file(c.links[0])).parent_path());

        ASSERT_EQ(Save(folder_.file(c.links[0])), 0);
        EXPECT_EQ(ReadFile(real), saved_) << "the linked file gets the save";
        for (size_t i = 0; i < c.links.size(); i += 2) {
            EXPECT_TRUE(fs::is_symlink(folder_.file(c.links[i]))) << c.links[i];
            EXPECT_EQ(fs::read_symlink(folder_.file(c.links[i])), c.links[i + 1]);
        }
        EXPECT_EQ(IdentityOf(real).mode, before.mode);
        EXPECT_EQ(EntriesIn(fs::path(real).parent_path()), realEntries) << "no temporary file is left";
        EXPECT_EQ(EntriesIn(fs::path(folder_.file(c.links[0])).parent_path()), linkEntries);
    }
}

TEST_P(SaveTargetTest, ALinkToNothingCreatesTheFileItNames) {
    fs::create_directories(folder_.file("real"));
    fs::create_symlink("real/new.mid", folder_.file("dangling.mid"));
    ASSERT_EQ(Save(folder_.file("dangling.mid")), 0);
    EXPECT_TRUE(fs::is_symlink(folder_.file("dangling.mid")));
    EXPECT_EQ(ReadFile(folder_.file("real/new.mid")), saved_);
}

TEST_P(SaveTargetTest, ALinkLoopIsRefusedAndNothingIsWritten) {
    fs::create_symlink("b.mid", folder_.file("a.mid"));
    fs::create_symlink("a.mid", folder_.file("b.mid"));
    EXPECT_EQ(Save(folder_.file("a.mid")), Refusal());
    EXPECT_EQ(Save(folder_.file("b.mid") + "/c.mid"), Refusal()) << "a loop on the way to the file";
    EXPECT_TRUE(fs::is_symlink(folder_.file("a.mid")));
    EXPECT_TRUE(fs::is_symlink(folder_.file("b.mid")));
    EXPECT_EQ(EntriesIn(folder_.path()), 2);
}

// A pipe, a folder or a device at the path, named directly or through a
// link, is refused with the writer's number and stays what it was.
TEST_P(SaveTargetTest, ATargetThatIsNoPlainFileIsRefusedAndStaysWhatItWas) {
    ASSERT_EQ(::mkfifo(folder_.file("pipe.mid").c_str(), 0666), 0);
    fs::create_directory(folder_.file("folder.mid"));
    fs::create_symlink("pipe.mid", folder_.file("to-pipe.mid"));
    const bool root = ::geteuid() == 0;
    // The null device's numbers on a node of our own: nothing the system uses.
    if (root) {
        ASSERT_EQ(::mknod(folder_.file("device.mid").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    }
    struct Case {
        const char* path;
        std::function<bool(const fs::path&)> stillThere;
    } cases[] = {
        {"pipe.mid", [](const fs::path& p) { return fs::is_fifo(fs::symlink_status(p)); }},
        {"to-pipe.mid", [](const fs::path& p) { return fs::is_symlink(p) && fs::is_fifo(p); }},
        {"folder.mid", [](const fs::path& p) { return fs::is_directory(fs::symlink_status(p)) && fs::is_empty(p); }},
        {"device.mid", [](const fs::path& p) { return fs::is_character_file(fs::symlink_status(p)); }},
    };
    const int entries = EntriesIn(folder_.path());
    for (const Case& c : cases) {
        if (!root && std::string(c.path) == "device.mid") continue;
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Save(folder_.file(c.path)), Refusal());
        EXPECT_TRUE(c.stillThere(folder_.file(c.path)));
    }
    EXPECT_TRUE(fs::is_fifo(folder_.file("pipe.mid")));
    EXPECT_EQ(EntriesIn(folder_.path()), entries) << "no temporary file is left";
    if (!root) GTEST_SKIP() << "the device case needs root to make a device node; the others ran";
}

// Read-only by its permission bits, which hold for root too.
TEST_P(SaveTargetTest, AReadOnlyTargetIsRefusedAndStaysUnchanged) {
    const std::string path = File("readonly.mid");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const Identity before = IdentityOf(path);
    EXPECT_EQ(Save(path), Refusal());
    EXPECT_EQ(ReadFile(path), kOldBytes);
    EXPECT_EQ(IdentityOf(path).mode, before.mode);
    EXPECT_EQ(IdentityOf(path).inode, before.inode);
    EXPECT_EQ(EntriesIn(folder_.path()), 1);
}

TEST_P(SaveTargetTest, AHardLinkedTargetIsWrittenInPlaceAndKeepsItsLinks) {
    // Longer and shorter than the save, so the file both grows and shrinks.
    for (const Bytes& old : {kOldBytes, Bytes(70000, 0x55)}) {
        SCOPED_TRACE(old.size());
        const std::string path = File("one.mid", old);
        fs::remove(folder_.file("two.mid"));
        fs::create_hard_link(path, folder_.file("two.mid"));
        const Identity before = IdentityOf(path);

        ASSERT_EQ(Save(path), 0);
        EXPECT_EQ(ReadFile(path), saved_);
        EXPECT_EQ(ReadFile(folder_.file("two.mid")), saved_) << "the other name sees the save";
        const Identity after = IdentityOf(path);
        EXPECT_EQ(after.inode, before.inode);
        EXPECT_EQ(after.links, 2u);
        EXPECT_EQ(after.mode, before.mode);
        EXPECT_EQ(EntriesIn(folder_.path()), 2) << "no temporary file is left";
    }
}

// A folder anyone may write (not sticky): a user may make files in it but
// must not replace a file of another user there.
TEST_P(SaveTargetTest, AnotherUsersFileInAFolderAnyoneMayWriteStaysUnchanged) {
    if (::geteuid() != 0) GTEST_SKIP() << "making a file of another user and saving as that user needs root";
    fs::permissions(folder_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    fs::create_directory(folder_.file("shared"));
    fs::permissions(folder_.file("shared"), fs::perms::all);
    const std::string path = File("shared/theirs.mid");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    const Identity before = IdentityOf(path);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
        ::_exit(Save(path) == Refusal() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save was not refused; 2: could not become another user";
    EXPECT_EQ(ReadFile(path), kOldBytes);
    const Identity after = IdentityOf(path);
    EXPECT_EQ(after.inode, before.inode);
    EXPECT_EQ(after.owner, before.owner);
    EXPECT_EQ(EntriesIn(folder_.file("shared")), 1) << "no temporary file is left";
}

// A user the system lets write another user's file saves it in place: it
// stays that user's file.
TEST_P(SaveTargetTest, AnotherUsersFileTheUserMayWriteKeepsItsOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    const std::string path = File("lent.mid");
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    const Identity before = IdentityOf(path);
    ASSERT_EQ(Save(path), 0);
    EXPECT_EQ(ReadFile(path), saved_);
    EXPECT_EQ(IdentityOf(path).owner, kNobody);
    EXPECT_EQ(IdentityOf(path).inode, before.inode);
    EXPECT_EQ(EntriesIn(folder_.path()), 1);
}

INSTANTIATE_TEST_SUITE_P(BothWriters, SaveTargetTest, ::testing::Values(Writer::Library, Writer::Program),
                         [](const auto& info) { return info.param == Writer::Library ? "Library" : "Program"; });

}  // namespace
}  // namespace qz::test
