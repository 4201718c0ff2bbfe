#include "mainwindow/windows/MainWindowHooks.h"

#include <QAction>

#include "playback/MainWindowPort.h"

namespace kantibo {

QPointer<QWidget> MainWindowWidget(CommandContext& ctx) { return dynamic_cast<QWidget*>(&ctx.window); }

std::function<bool()> RestoreDefaultPositionsHook(CommandContext& ctx) {
    QPointer<QWidget> main = MainWindowWidget(ctx);
    return [main] {
        auto* item = main ? main->findChild<QAction*>("mnuPosition") : nullptr;
        return item && item->isChecked();
    };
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
