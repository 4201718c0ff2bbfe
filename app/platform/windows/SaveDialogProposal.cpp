#include "platform/windows/SaveDialogProposal.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <filesystem>
#include <system_error>

#include "system/FileAccess.h"

namespace kantibo {
namespace {

constexpr const char* kLinkHomePrefix = "kantibo-folder-";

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

// The folders of a whole path from the top, "." and ".." taken as the
// dialog takes them: by the letters, as Qt cleans a path.
std::vector<std::string> StepsOf(const std::string& folder) {
    std::vector<std::string> steps;
    for (const std::filesystem::path& step : std::filesystem::path(folder).lexically_normal().relative_path())
        if (!step.empty()) steps.push_back(step.string());
    return steps;
}

// Whether `path` is `folder` or lies under it, by the letters.
bool Within(const std::string& path, const std::string& folder) {
    const std::string p = std::filesystem::path(path).lexically_normal().string();
    std::string f = std::filesystem::path(folder).lexically_normal().string();
    if (p == f || p + "/" == f) return true;
    if (f.empty() || f.back() != '/') f += '/';
    return p.starts_with(f);
}

std::string FolderOfFile(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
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
    if (!ShowsWhole(folder_) && folder_.front() == '/') {
        try {
            linkHome_ = std::make_unique<PrivateFolder>(kLinkHomePrefix);
            realSteps_ = StepsOf(folder_);
            std::string at = linkHome_->Path();
            for (size_t i = 0; i < realSteps_.size(); ++i) {
                // The mirror's folders bear the names as shown, so the
                // dialog's path reads as the real one.
                const std::string shownName = BytesOf(TextOf(realSteps_[i]));
                mirrorSteps_.push_back(TextOf(shownName));
                at += "/" + shownName;
                if (i + 1 < realSteps_.size())
                    std::filesystem::create_directory(at);
                else
                    std::filesystem::create_directory_symlink(folder_, at);
            }
            mirrorRoot_ = QDir::cleanPath(TextOf(linkHome_->Path()));
            shownFolder_ = TextOf(at);
        } catch (const std::exception&) {
            // The dialog then starts where Qt can; answers in the folder as
            // shown still go back to its bytes.
            linkHome_.reset();
            realSteps_.clear();
            mirrorSteps_.clear();
        }
    }
    shownFolder_ = QDir::cleanPath(shownFolder_);
    shown_ = QDir::cleanPath(shownFolder_ + u'/' + TextOf(name));
}

std::optional<std::string> SaveDialogProposal::FromMirror(const QString& path) const {
    if (!linkHome_ || realSteps_.empty()) return std::nullopt;
    if (path != mirrorRoot_ && !path.startsWith(mirrorRoot_ + u'/')) return std::nullopt;
    std::vector<std::string> real;
    size_t alongMirror = 0;  // how many of `real`, from the top, are the mirror's own folders
    for (const QString& step : path.mid(mirrorRoot_.size()).split(u'/', Qt::SkipEmptyParts)) {
        if (step == u".") continue;
        if (step == u"..") {
            // Above the mirror's top stands the real top, as above "/".
            if (!real.empty()) real.pop_back();
            alongMirror = std::min(alongMirror, real.size());
            continue;
        }
        if (alongMirror == real.size() && alongMirror < mirrorSteps_.size() && step == mirrorSteps_[alongMirror]) {
            real.push_back(realSteps_[alongMirror]);
            ++alongMirror;
        } else {
            real.push_back(BytesOf(step));
        }
    }
    // Through the link: the folder's own bytes as given.
    std::string result;
    size_t from = 0;
    if (alongMirror == realSteps_.size()) {
        result = folder_;
        from = alongMirror;
    }
    for (size_t i = from; i < real.size(); ++i) result += "/" + real[i];
    return result.empty() ? "/" : result;
}

std::string SaveDialogProposal::Chosen(const QString& answer) const {
    const QString chosen = QDir::cleanPath(answer);
    if (chosen == shown_) return proposed_;
    // The answer as given first: a name typed with "../" in front climbs
    // from the folder shown, and Qt leaves that to the file system, which
    // would climb the private folder instead.
    if (std::optional<std::string> real = FromMirror(answer)) return *real;
    if (std::optional<std::string> real = FromMirror(chosen)) return *real;
    const QString under = shownFolder_ + u'/';
    if (!folder_.empty() && chosen.startsWith(under))
        return (folder_ == "/" ? "" : folder_) + "/" + BytesOf(chosen.mid(under.size()));
    return BytesOf(answer);
}

std::optional<QString> SaveDialogProposal::RealFolderShown(const QString& entered) const {
    const QString folder = QDir::cleanPath(entered);
    if (folder == shownFolder_ || folder.startsWith(shownFolder_ + u'/')) return std::nullopt;
    const std::optional<std::string> real = FromMirror(folder);
    if (!real || !ShowsWhole(*real) || KindOfPath(*real) != PathKind::Folder) return std::nullopt;
    return TextOf(*real);
}

std::string SaveDialogProposal::TemporaryFolder() const {
    if (!linkHome_) return {};
    return std::filesystem::path(linkHome_->Path()).parent_path().string();
}

bool SaveDialogProposal::InTemporaryFolder(const std::string& chosen) const {
    const std::string temporary = TemporaryFolder();
    if (temporary.empty()) return false;
    // A song kept there itself is the user's choice of place.
    return Within(FolderOfFile(chosen), temporary) && !Within(folder_, temporary);
}

bool SaveDialogProposal::IsPrivateFolder(const QString& folder) {
    std::error_code ec;
    const QString temporary = QDir::cleanPath(TextOf(std::filesystem::temp_directory_path(ec).string()));
    if (ec) return false;
    const QString path = QDir::cleanPath(folder);
    const QString homes = (temporary == u"/" ? QString() : temporary) + u'/' + QLatin1String(kLinkHomePrefix);
    return path.startsWith(homes);
}

}  // namespace kantibo
