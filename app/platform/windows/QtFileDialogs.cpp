#include "platform/windows/QtFileDialogs.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QStorageInfo>

#include "platform/windows/SaveDialogRun.h"

namespace kantibo {
namespace {

std::string ToPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

std::optional<std::string> QtFileDialogs::ChooseSaveFile(const std::string& proposedPath) {
    return RunSaveDialog(owner_, proposedPath, QString());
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
