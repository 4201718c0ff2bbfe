#pragma once

#include <QString>
#include <memory>
#include <string>

#include "platform/PrivateFolder.h"

namespace kantibo {

// A save dialog's proposal in the form Qt can show, and the dialog's answer
// taken back to the file system's bytes. Qt holds names as text, and a name
// that is no UTF-8 has no text that gives its bytes back (each stray byte
// becomes U+FFFD). So the proposal keeps its own bytes: an answer equal to
// the proposal as shown is the proposal itself, and a folder of such a name
// is shown through a link of a UTF-8 name in a private temporary folder,
// the answers under the link going back to the folder's own bytes, and
// those in the private folder beside the link to the folder's parent. The
// link lives as long as this object.
class SaveDialogProposal {
public:
    explicit SaveDialogProposal(const std::string& proposedPath);

    // What the dialog is given: folder and name.
    const QString& Shown() const { return shown_; }
    // The file the user chose by the dialog's answer, as bytes.
    std::string Chosen(const QString& answer) const;

private:
    std::string proposed_;
    std::string folder_;  // the proposal's folder made whole, without a final "/"; "" for a bare name
    QString shownFolder_;
    QString shown_;
    std::unique_ptr<PrivateFolder> linkHome_;
};

}  // namespace kantibo
