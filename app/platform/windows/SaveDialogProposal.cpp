#include "platform/windows/SaveDialogProposal.h"

#include <QDir>
#include <QFile>
#include <filesystem>
#include <system_error>

namespace kantibo {
namespace {

QString TextOf(const std::string& bytes) { return QFile::decodeName(QByteArray::fromStdString(bytes)); }
std::string BytesOf(const QString& text) { return QFile::encodeName(text).toStdString(); }
bool ShowsWhole(const std::string& bytes) { return BytesOf(TextOf(bytes)) == bytes; }

// Relative to the working folder, as the dialog would take it.
std::string Whole(const std::string& path) {
    if (path.empty() || path.front() == '/') return path;
    std::error_code ec;
    const std::string working = std::filesystem::current_path(ec).string();
    return ec ? path : working + "/" + path;
}

std::string WithoutFinalSlashes(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// The link bears the folder's own name as shown, so the dialog's path ends
// in what the user knows.
std::string LinkName(const std::string& folder) {
    const std::string name = BytesOf(TextOf(folder.substr(folder.find_last_of('/') + 1)));
    return name.empty() || name == "." || name == ".." ? "folder" : name;
}

}  // namespace

SaveDialogProposal::SaveDialogProposal(const std::string& proposedPath) {
    const size_t slash = proposedPath.find_last_of('/');
    if (slash == std::string::npos) {
        // A bare name: the dialog picks the folder.
        proposed_ = proposedPath;
        shown_ = TextOf(proposedPath);
        return;
    }
    proposed_ = Whole(proposedPath);
    const std::string name = proposedPath.substr(slash + 1);
    folder_ = WithoutFinalSlashes(proposed_.substr(0, proposed_.size() - name.size()));

    shownFolder_ = TextOf(folder_);
    if (!ShowsWhole(folder_)) {
        try {
            linkHome_ = std::make_unique<PrivateFolder>("kantibo-folder-");
            const std::string link = linkHome_->File(LinkName(folder_));
            std::filesystem::create_directory_symlink(folder_, link);
            shownFolder_ = TextOf(link);
        } catch (const std::exception&) {
            // The dialog then starts where Qt can; answers in the folder as
            // shown still go back to its bytes.
            linkHome_.reset();
        }
    }
    shownFolder_ = QDir::cleanPath(shownFolder_);
    shown_ = QDir::cleanPath(shownFolder_ + u'/' + TextOf(name));
}

std::string SaveDialogProposal::Chosen(const QString& answer) const {
    const QString chosen = QDir::cleanPath(answer);
    if (chosen == shown_) return proposed_;
    const QString under = shownFolder_ + u'/';
    if (!folder_.empty() && chosen.startsWith(under))
        return (folder_ == "/" ? "" : folder_) + "/" + BytesOf(chosen.mid(under.size()));
    if (linkHome_) {
        // "Parent Directory" from the link leads into the private folder that
        // holds it, where the link stands for the folder: that folder is the
        // real parent's stand-in, and nothing is ever saved in it.
        const QString home = QDir::cleanPath(TextOf(linkHome_->Path()));
        if (chosen == home || chosen.startsWith(home + u'/')) {
            const std::string inParent =
                folder_.substr(0, folder_.find_last_of('/')) + BytesOf(chosen.mid(home.size()));
            return inParent.empty() ? "/" : inParent;
        }
    }
    return BytesOf(answer);
}

}  // namespace kantibo
