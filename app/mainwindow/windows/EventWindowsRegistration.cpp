/*
 * Registers three event windows with the registry, each built on demand from one shared set of
 * services. These hold the module state, the UI port, a settings store for positions, the dialogs,
 * and callbacks. The unload callback defers the registry call to the event loop and checks that
 * the window is still the registered one.
 */
#include "mainwindow/windows/EventWindowsRegistration.h"

#include <QAction>
#include <QApplication>
#include <QPointer>

#include "core/ReadPass.h"
#include "core/TrackRebuilder.h"
#include "events/windows/frmInfo.h"
#include "events/windows/frmLyricView.h"
#include "events/windows/frmMidiList.h"
#include "platform/windows/QtSettingsStore.h"
#include "playback/MainWindowPort.h"

namespace kantibo {
namespace {

template <typename Window>
void RegisterEventWindow(WindowRegistry& registry, const char* name, const EventWindowServices& services) {
    // Each factory keeps its own copy of the services, so every window it builds gets the same
    // callbacks.
    registry.Register(name, [services]() -> std::unique_ptr<QWidget> { return std::make_unique<Window>(services); });
}

}  // namespace

void RegisterEventWindows(WindowRegistry& registry, KantiboModule1& m, CommandContext& ctx) {
    // This pointer becomes null if the main window is deleted, which the callbacks below check.
    QPointer<QWidget> main = dynamic_cast<QWidget*>(&ctx.window);
    // Shared ownership keeps the store alive after this function returns: the restore callback
    // holds it, and services.positions points into it.
    auto positions = std::make_shared<QtSettingsStore>();
    EventWindowServices services{m, ctx.ui};
    services.positions = positions.get();
    services.dialogs = ctx.dialogs;
    services.restoreDefaultPositions = [main, positions] {
        // The "Restore default form positions" item is looked up by name on each call. A missing
        // main window or item reads as unchecked.
        auto* item = main ? main->findChild<QAction*>("mnuPosition") : nullptr;
        return item && item->isChecked();
    };
    services.rereadTables = [](KantiboModule1& state, UiPort& ui) { ProcessMidiTrack(state, ui, PassMode::Read); };
    services.xfChordsToLyrics = [](KantiboModule1& state, UiPort& ui, bool toKeyC) {
        AddEvents(state, ui, "xfToLyrics", toKeyC);
    };
    // A view never unloads itself from its own handler: the registry deletes
    // at once, so the unload waits for the event loop.
    services.unload = [&registry, main, watched = !main.isNull()](QWidget* window) {
        QPointer<QWidget> closing = window;
        const std::string name = window->objectName().toStdString();
        QMetaObject::invokeMethod(
            qApp,
            [&registry, main, watched, closing, name] {
                // Nothing is done if the main window is gone or the view was already deleted.
                if ((watched && !main) || !closing) return;
                // The view is unloaded only while its name still maps to this very window, not to
                // a newer one opened under that name.
                if (registry.Find(name) == closing) registry.Unload(name);
            },
            Qt::QueuedConnection);
    };
    RegisterEventWindow<frmMidiList>(registry, "frmMidiList", services);
    RegisterEventWindow<frmLyricView>(registry, "frmLyricView", services);
    RegisterEventWindow<frmInfo>(registry, "frmInfo", services);
}

}  // namespace kantibo
