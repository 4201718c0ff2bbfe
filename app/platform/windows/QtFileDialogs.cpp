#include "platform/windows/QtFileDialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QStorageInfo>

#include "platform/windows/SaveDialogProposal.h"

namespace kantibo {
namespace {

std::string ToPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

std::optional<std::string> QtFileDialogs::ChooseSaveFile(const std::string& proposedPath) {
    const SaveDialogProposal proposal(proposedPath);
    const QString chosen = QFileDialog::getSaveFileName(owner_, QString(), proposal.Shown(), QString(), nullptr,
                                                        QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty()) return std::nullopt;
    return proposal.Chosen(chosen);
}

bool QtFileDialogs::AskOkCancel(const std::string& text) {
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), QString::fromStdString(text),
                    QMessageBox::Ok | QMessageBox::Cancel, owner_);
    return box.exec() == QMessageBox::Ok;
}

std::string QtFileDialogs::RemovableDiskFolder() {
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady() || volume.isReadOnly()) continue;
        const QString root = volume.rootPath();
        if (root.startsWith(QStringLiteral("/media/")) || root.startsWith(QStringLiteral("/run/media/")))
            return ToPath(root);
    }
    return {};
}

}  // namespace kantibo
