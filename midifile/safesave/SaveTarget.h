#pragma once

// Which file a save writes and how, for a path the user named. The MIDI
// file library's save and the program's own writer both ask here, so a
// link, a device or another user's file is treated alike by every save.

#include <string>
#include <sys/types.h>

namespace qz {

enum class SaveWay {
    Create,   // nothing is there yet: the written file is renamed into place
    Replace,  // a plain file of the saver's own: renamed over it
    InPlace,  // a file with other names or of another owner: its bytes are
              // overwritten, so the links, the owner and the inode stay
    Refused,
};

enum class SaveRefusal {
    None,
    NotAPlainFile,  // a folder, a device, a pipe or a socket
    NotWritable,    // the saver may not write the file itself
    System,         // the path could not be looked at (see `error`)
};

struct SaveTarget {
    // The path with the symbolic links of its last part followed: the file
    // the save writes, beside which its temporary file goes.
    std::string path;
    SaveWay way = SaveWay::Refused;
    SaveRefusal refusal = SaveRefusal::None;
    int error = 0;  // an errno value for a refused save
    // The file found there (Replace and InPlace).
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;
    gid_t group = 0;
};

// A symbolic link is followed to the file it names (a link to nothing
// creates that file). An existing target must be a plain file the saver
// may write in place; one nobody may write is refused even for a saver the
// system lets write everything.
SaveTarget ResolveSaveTarget(const std::string& path);

// The folder part of a path with its closing "/", "" for a bare name.
std::string FolderPartOf(const std::string& path);

}  // namespace qz
