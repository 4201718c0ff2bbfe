/*
 * Registers factories for the batch dialog and the pad window. Each window is made only when the
 * registry asks for it. The program state and command context are captured by reference, so they
 * must outlive the registry.
 */
#include "mainwindow/windows/PlaybackWindowRegistration.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>

#include "mainwindow/windows/MainWindowHooks.h"
#include "platform/windows/QtFilePickers.h"
#include "playback/MainWindowPort.h"
#include "platform/windows/QtSettingsStore.h"
#include "playback/windows/BatchDialog.h"
#include "playback/windows/PadWindow.h"

namespace kantibo {
namespace {

InputBox InputBoxOwnedBy(QPointer<QWidget> owner) {
    // The box holds its owner through a QPointer, so it opens without a parent once that widget is
    // gone; Cancel gives no value.
    return [owner](const std::string& title, const std::string& prompt,
                   const std::string& defaultText) -> std::optional<std::string> {
        bool ok = false;
        const QString answer =
            QInputDialog::getText(owner, QString::fromStdString(title), QString::fromStdString(prompt),
                                  QLineEdit::Normal, QFile::decodeName(QByteArray::fromStdString(defaultText)), &ok);
        if (!ok) return std::nullopt;
        return QFile::encodeName(answer).toStdString();
    };
}

std::unique_ptr<QWidget> MakeBatchDialog(KantiboModule1& m, CommandContext& ctx) {
    QPointer<QWidget> main = dynamic_cast<QWidget*>(&ctx.window);
    auto picker = std::make_unique<QtFolderPicker>();
    QtFolderPicker* folderPicker = picker.get();
    BatchDialogServices services{m, ctx, std::make_unique<QtSettingsStore>(), std::move(picker), nullptr,
                                 RestoreDefaultPositionsHook(ctx),
                                 QFile::encodeName(QDir::homePath()).toStdString()};
    auto window = std::make_unique<frmBatch>(std::move(services));
    // The picker was moved into the services, so the raw pointer kept before the move is used to
    // make the new window its owner.
    folderPicker->SetOwner(window.get());
    window->SetInputBox(InputBoxOwnedBy(window.get()));
    return window;
}

}  // namespace

void RegisterPlaybackWindows(WindowRegistry& registry, KantiboModule1& m, CommandContext& ctx) {
    registry.Register(kBatchWindowName, [&m, &ctx] { return MakeBatchDialog(m, ctx); });
    registry.Register(kPadWindowName, [&m, &ctx]() -> std::unique_ptr<QWidget> {
        return std::make_unique<frmPad>(m, ctx);
    });
}

}  // namespace kantibo
