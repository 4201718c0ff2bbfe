#include "platform/windows/SaveDialogRun.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QUrl>

#include "platform/windows/SaveDialogProposal.h"

namespace kantibo {
namespace {

QString TextOf(const std::string& bytes) { return QFile::decodeName(QByteArray::fromStdString(bytes)); }

// A folder of the link's mirror that the dialog enters is turned to the
// real folder it stands for, so the user sees that folder's own files. The
// turn waits until the dialog has finished entering: Qt is still setting
// up the folder it entered when it says so.
void TurnMirrorFoldersToRealOnes(QFileDialog& dialog, const SaveDialogProposal& proposal) {
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!model) return;
    QObject::connect(model, &QFileSystemModel::rootPathChanged, &dialog, [&dialog, &proposal](const QString& entered) {
        const std::optional<QString> real = proposal.RealFolderShown(entered);
        if (!real) return;
        QMetaObject::invokeMethod(
            &dialog,
            [&dialog, entered, folder = *real] {
                // The user may have gone on meanwhile.
                if (QDir::cleanPath(dialog.directory().absolutePath()) == QDir::cleanPath(entered))
                    dialog.setDirectory(folder);
            },
            Qt::QueuedConnection);
    });
}

// The dialog keeps its history, its last folder and its side bar for the
// next dialog of any program: none of them may name a private folder,
// which is gone once the dialog is.
void ForgetPrivateFolders(QFileDialog& dialog, const QString& lastFolder) {
    if (auto* model = dialog.findChild<QFileSystemModel*>()) QObject::disconnect(model, nullptr, &dialog, nullptr);
    if (SaveDialogProposal::IsPrivateFolder(dialog.directory().absolutePath())) dialog.setDirectory(lastFolder);
    QStringList history;
    for (const QString& folder : dialog.history())
        if (!SaveDialogProposal::IsPrivateFolder(folder)) history << folder;
    dialog.setHistory(history);
    QList<QUrl> sidebar;
    for (const QUrl& place : dialog.sidebarUrls())
        if (!place.isLocalFile() || !SaveDialogProposal::IsPrivateFolder(place.toLocalFile())) sidebar << place;
    dialog.setSidebarUrls(sidebar);
}

// Where the dialog is left for the next one: the chosen file's folder, as
// Qt can show it.
QString ShownFolderOf(const std::string& file) {
    const size_t slash = file.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
    const QString text = TextOf(folder);
    if (folder.empty() || QFile::encodeName(text).toStdString() != folder) return QDir::homePath();
    return QDir::cleanPath(text);
}

}  // namespace

std::optional<std::string> RunSaveDialog(QWidget* owner, const std::string& proposedPath, const QString& filter) {
    const SaveDialogProposal proposal(proposedPath);
    QFileDialog dialog(owner, QString(), proposal.Shown(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The caller asks before replacing; Qt's own dialog, as the private
    // link and the turn to real folders need it.
    dialog.setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
    TurnMirrorFoldersToRealOnes(dialog, proposal);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    const QString answer = accepted ? dialog.selectedFiles().value(0) : QString();
    const std::string chosen = answer.isEmpty() ? std::string() : proposal.Chosen(answer);
    ForgetPrivateFolders(dialog, ShownFolderOf(chosen.empty() ? proposedPath : chosen));
    if (chosen.empty()) return std::nullopt;
    if (proposal.InTemporaryFolder(chosen)) {
        QMessageBox::warning(owner, QApplication::applicationName(),
                             QString("%1 is a temporary folder: a file saved there would not last. "
                                     "Please choose another folder.")
                                 .arg(QDir::cleanPath(TextOf(chosen.substr(0, chosen.find_last_of('/') + 1)))));
        return std::nullopt;
    }
    return chosen;
}

}  // namespace kantibo
