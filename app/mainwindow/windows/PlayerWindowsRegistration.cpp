#include "mainwindow/windows/PlayerWindowsRegistration.h"

#include <QApplication>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>

#include "mainwindow/windows/MainWindowHooks.h"
#include "mainwindow/windows/frmMidiDevice.h"
#include "mainwindow/windows/frmminiKantibo.h"

namespace kantibo {
namespace {

std::unique_ptr<QWidget> MakeCompactPlayer(WindowRegistry& registry, KantiboModule1& m, CommandContext& ctx) {
    QPointer<QWidget> main = MainWindowWidget(ctx);
    CompactPlayerServices services{m, ctx, *ctx.settings, RestoreDefaultPositionsHook(ctx),
                                   [main] {
                                       auto* label = main ? main->findChild<QLabel*>("lblFilename") : nullptr;
                                       return label ? label->text() : QString();
                                   },
                                   ShowMainWindowHook(ctx), nullptr};
    // The compact player goes first, then the main window, whose unload
    // step writes the options and ends the program. Queued: unloading
    // deletes the window whose button was clicked.
    services.exitProgram = [main, &registry] {
        QMetaObject::invokeMethod(
            qApp,
            [main, &registry] {
                if (!main) return;
                registry.Unload(kCompactPlayerName);
                main->close();
            },
            Qt::QueuedConnection);
    };
    return std::make_unique<frmminiKantibo>(std::move(services));
}

}  // namespace

void RegisterPlayerWindows(WindowRegistry& registry, KantiboModule1& m, CommandContext& ctx) {
    // Both keep what they store with the main window's settings.
    if (!ctx.settings) return;
    registry.Register(kCompactPlayerName, [&registry, &m, &ctx] { return MakeCompactPlayer(registry, m, ctx); });
    registry.Register(kMidiDeviceWindowName, [&ctx]() -> std::unique_ptr<QWidget> {
        if (!ctx.midiOutputs) return nullptr;
        return std::make_unique<frmMidiDevice>(*ctx.midiOutputs, *ctx.settings, ctx.ui);
    });
}

}  // namespace kantibo
