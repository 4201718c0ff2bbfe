#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <string>

namespace kantibo {

// Qt's own save dialog on a proposal (SaveDialogProposal): it starts in the
// proposal's folder with its name, a folder shown through a private link is
// climbed through the real folders above it, and the answer comes back as
// the file system's bytes. An answer that would land in the temporary
// folder holding the link is refused with a message. The dialog's history
// keeps none of the private folders. Nothing when the user cancels or the
// answer is refused. The caller asks before replacing a file.
std::optional<std::string> RunSaveDialog(QWidget* owner, const std::string& proposedPath, const QString& filter);

}  // namespace kantibo
