#include <QFile>
#include <QFileDialog>
#include <QStringList>

#include "foundation/ProgramFolder.h"
#include "platform/DialogFilter.h"
#include "platform/windows/QtFileDialogs.h"
#include "platform/windows/SaveDialogRun.h"

namespace kantibo {
namespace {

constexpr QFileDialog::Options kQtDialog = QFileDialog::DontUseNativeDialog;

QString FromPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
std::string ToPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Qt's form of a filter: "Description (pattern pattern);;...". The system
// this program came from matched names regardless of case; Qt's own dialog
// does so too (its filter has no QDir::CaseSensitive), where a native one
// may not, so the dialogs here are Qt's.
QString QtFilter(const std::string& filter) {
    QStringList choices;
    for (const DialogFilterEntry& entry : ParseDialogFilter(filter))
        choices << QString::fromLatin1(DialogFilterChoiceText(entry).c_str());
    return choices.join(QStringLiteral(";;"));
}

}  // namespace

std::optional<std::string> QtFileDialogs::ChooseSaveFileFiltered(const std::string& startFolder,
                                                                 const std::string& presetName,
                                                                 const std::string& filter) {
    return RunSaveDialog(owner_, startFolder.empty() ? presetName : JoinPath(startFolder, presetName),
                         QtFilter(filter));
}

std::optional<std::string> QtFileDialogs::ChooseOpenFile(const std::string& startFolder, const std::string& filter) {
    const QString chosen = QFileDialog::getOpenFileName(owner_, QString(), FromPath(startFolder), QtFilter(filter),
                                                        nullptr, kQtDialog);
    if (chosen.isEmpty()) return std::nullopt;
    return ToPath(chosen);
}

std::vector<std::string> QtFileDialogs::ChooseOpenFiles(const std::string& title, const std::string& startFolder,
                                                        const std::string& filter) {
    const QStringList chosen =
        QFileDialog::getOpenFileNames(owner_, QString::fromStdString(title), FromPath(startFolder), QtFilter(filter),
                                      nullptr, kQtDialog);
    std::vector<std::string> paths;
    for (const QString& path : chosen) paths.push_back(ToPath(path));
    return paths;
}

}  // namespace kantibo
