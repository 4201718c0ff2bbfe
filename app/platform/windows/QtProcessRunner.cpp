#include "platform/windows/QtProcessRunner.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace kantibo {
namespace {

constexpr int kPollMs = 100;

QString FromPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

bool ProgramExists(const QString& program) {
    // A bare name is looked for on the PATH, as any program start does.
    if (!program.contains('/')) return !QStandardPaths::findExecutable(program).isEmpty();
    return QFileInfo(program).isFile();
}

}  // namespace

ProcessOutcome QtProcessRunner::RunAndWait(const std::string& program, const std::vector<std::string>& arguments) {
    const QString path = FromPath(program);
    if (path.isEmpty() || !ProgramExists(path)) return {ProcessStart::NotFound, {}};
    QStringList list;
    for (const std::string& argument : arguments) list << FromPath(argument);

    QProcess process;
    process.setProgram(path);
    process.setArguments(list);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted(-1)) return {ProcessStart::FailedToRun, process.errorString().toStdString()};
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(kPollMs))
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return {ProcessStart::Ran, {}};
}

}  // namespace kantibo
