/*
 * Builds the hooks other windows use to reach the main window: the context's window is cast to a
 * widget and held by QPointer, so each closure checks it before acting.
 */
#include "mainwindow/windows/MainWindowHooks.h"

#include "mainwindow/windows/RegistrationHooks.h"
#include "playback/MainWindowPort.h"

namespace kantibo {

// dynamic_cast gives null when the context's window is not a widget, and the QPointer then also
// turns null once that widget is destroyed.
QPointer<QWidget> MainWindowWidget(CommandContext& ctx) { return dynamic_cast<QWidget*>(&ctx.window); }

std::function<bool()> RestoreDefaultPositionsHook(CommandContext& ctx) {
    return DefaultPositionsChecked(MainWindowWidget(ctx));
}

std::function<void()> ShowMainWindowHook(CommandContext& ctx) {
    QPointer<QWidget> main = MainWindowWidget(ctx);
    return [main] {
        if (!main) return;
        main->show();
        main->raise();
        main->activateWindow();
    };
}

}  // namespace kantibo
