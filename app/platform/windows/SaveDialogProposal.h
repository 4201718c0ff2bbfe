#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/PrivateFolder.h"

namespace kantibo {

// A save dialog's proposal in the form Qt can show, and the dialog's answer
// taken back to the file system's bytes. Qt holds names as text, and a name
// that is no UTF-8 has no text that gives its bytes back (each stray byte
// becomes U+FFFD). So the proposal keeps its own bytes: an answer equal to
// the proposal as shown is the proposal itself.
//
// A folder of such a name is shown through a link of a UTF-8 name in a
// private temporary folder. The private folder mirrors the real path above
// the link, one folder for each folder above it, so every step up from the
// link stands for the real folder that many steps above: answers under the
// link go back to the folder's own bytes, answers in the mirror to the real
// folders it stands for. A folder of the mirror entered in the dialog is
// turned to the real one where Qt can show that (RealFolderShown). The
// link and its mirror live as long as this object.
class SaveDialogProposal {
public:
    explicit SaveDialogProposal(const std::string& proposedPath);

    // What the dialog is given: folder and name.
    const QString& Shown() const { return shown_; }
    // The file the user chose by the dialog's answer, as bytes.
    std::string Chosen(const QString& answer) const;
    // For a folder of the mirror that the dialog entered: the real folder it
    // stands for, as Qt can show it. Nothing for any other folder (the link
    // and what lies under it show the real folder already) or where Qt
    // cannot show the real one.
    std::optional<QString> RealFolderShown(const QString& entered) const;
    // Whether a chosen file (bytes) would land in the temporary folder that
    // holds the link, or below it, where the song's own folder does not
    // lie: such a file would not outlast the next restart, so it is never a
    // save target.
    bool InTemporaryFolder(const std::string& chosen) const;
    // Whether a folder the dialog was in is one of the private folders that
    // show a folder through a link (of this proposal or of an earlier one):
    // the dialog's history keeps none of them.
    static bool IsPrivateFolder(const QString& folder);

private:
    // The temporary folder that holds the link; "" when there is no link.
    std::string TemporaryFolder() const;
    // The real path the mirror's text `path` stands for; nothing when the
    // path lies outside the mirror.
    std::optional<std::string> FromMirror(const QString& path) const;

    std::string proposed_;
    std::string folder_;  // the proposal's folder made whole, without a final "/"; "" for a bare name
    QString shownFolder_;
    QString shown_;
    std::unique_ptr<PrivateFolder> linkHome_;
    QString mirrorRoot_;                  // the private folder as Qt shows it; it stands for "/"
    std::vector<std::string> realSteps_;  // the folders of `folder_`, from the top; the last is the link
    std::vector<QString> mirrorSteps_;    // their names in the mirror
};

}  // namespace kantibo
