#include "platform/windows/QtFilePickers.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

namespace kantibo {
namespace {

// Paths stay in the file system's own 8-bit encoding in the logic.
QString FromPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
std::string ToPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

std::string QtFolderPicker::BrowseForFolder(const std::string& title, const std::string& startFolder) {
    QFileDialog dialog(owner_, FromPath(title), FromPath(startFolder));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Qt's own dialog, so the status line below can be part of it.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    // The status line: the full path of the folder the user is on.
    auto* status = new QLabel(&dialog);
    status->setObjectName("lblStatusText");
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(status, grid->rowCount(), 0, 1, grid->columnCount());
    auto showPath = [status](const QString& path) {
        if (!path.isEmpty()) status->setText(QDir::toNativeSeparators(path));
    };
    QObject::connect(&dialog, &QFileDialog::currentChanged, status, showPath);
    QObject::connect(&dialog, &QFileDialog::directoryEntered, status, showPath);
    showPath(dialog.directory().absolutePath());
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? std::string() : ToPath(chosen.front());
}

std::string QtProgramFilePicker::ChooseProgramFile(const std::string& title, const std::string& initialFolder) {
    QFileDialog dialog(owner_, FromPath(title), FromPath(initialFolder));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Programs here carry no extension to filter on; the execute permission
    // marks them. The system's own dialog cannot filter by it.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setNameFilter(QStringLiteral("Program Files (*)"));
    dialog.setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
    if (dialog.exec() != QDialog::Accepted) return {};
    QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? std::string() : ToPath(files.front());
}

}  // namespace kantibo
