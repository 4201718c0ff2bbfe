#include "platform/windows/QtFilePickers.h"

#include <QFile>
#include <QFileDialog>

namespace kantibo {
namespace {

// Paths stay in the file system's own 8-bit encoding in the logic.
QString FromPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
std::string ToPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

std::string QtFolderPicker::BrowseForFolder(const std::string& title, const std::string& startFolder) {
    QString chosen = QFileDialog::getExistingDirectory(owner_, FromPath(title), FromPath(startFolder),
                                                       QFileDialog::ShowDirsOnly);
    return ToPath(chosen);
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
