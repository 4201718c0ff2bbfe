/*
 * Builds closures that view windows get from the main window. They hold the main window through a
 * QPointer, so they notice when it has been deleted.
 */
#include "mainwindow/windows/RegistrationHooks.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <string>

#include "mainwindow/windows/WindowRegistry.h"

namespace kantibo {

std::function<bool()> DefaultPositionsChecked(QWidget* main) {
    return [main = QPointer<QWidget>(main)] {
        auto* item = main ? main->findChild<QAction*>("mnuPosition") : nullptr;
        return item && item->isChecked();
    };
}

std::function<void(QWidget* window)> QueuedUnload(WindowRegistry& registry, QWidget* main) {
    // watched records whether a main window was given at all, so a null main never blocks the
    // unload while a deleted one does.
    return [&registry, main = QPointer<QWidget>(main), watched = main != nullptr](QWidget* window) {
        QPointer<QWidget> closing = window;
        const std::string name = window->objectName().toStdString();
        QMetaObject::invokeMethod(
            qApp,
            [&registry, main, watched, closing, name] {
                if ((watched && !main) || !closing) return;
                if (registry.Find(name) == closing) registry.Unload(name);
            },
            Qt::QueuedConnection);
    };
}

}  // namespace kantibo
