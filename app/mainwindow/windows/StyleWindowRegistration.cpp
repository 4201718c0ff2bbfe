/*
 * Registers the style views, the OTS chooser and a section-audition hook. Each view is made on
 * demand with fresh StyleWindowServices, including a new settings store. The hooks reach the main
 * window through a QPointer, and reach the registry and context by reference, so those must
 * outlive the windows.
 */
#include "mainwindow/windows/StyleWindowRegistration.h"

#include "mainwindow/windows/RegistrationHooks.h"

#include <QAction>
#include <QPointer>
#include <QProgressBar>
#include <QWidget>

#include "mainwindow/windows/MainWindowHooks.h"
#include "core/ReadPass.h"
#include "core/windows/OptionsDialog.h"
#include "platform/windows/ListViewPrinting.h"
#include "platform/windows/QtSettingsStore.h"
#include "playback/Dispatchers.h"
#include "playback/MainWindowPort.h"
#include "styles/windows/frmCasmView.h"
#include "styles/windows/frmIconView.h"
#include "styles/windows/frmMarkerView.h"
#include "styles/windows/frmMfdView.h"
#include "styles/windows/frmOTS.h"
#include "styles/windows/frmOtsView.h"

namespace kantibo {
namespace {

StyleWindowServices Services(WindowRegistry& registry, KantiboModule1& m, CommandContext& ctx) {
    QPointer<QWidget> main = dynamic_cast<QWidget*>(&ctx.window);
    StyleWindowHooks hooks;
    hooks.restoreDefaultPositions = DefaultPositionsChecked(main);
    // Views open other windows by name through the registry.
    hooks.showWindow = [&registry](const std::string& name) { registry.Show(name); };
    hooks.stopPlayback = [&m, &ctx] { PlayBarAction(m, ctx, PlayBarCommand::Stop); };
    hooks.releaseRepeat = [&ctx] { ctx.window.SetPlayBarButtonPressed(PlayBarButton::Repeat, false); };
    // Gives the main window's x, y and width, or zeros once it is gone.
    hooks.mainWindowPlace = [main]() -> std::array<int, 3> {
        if (!main) return {0, 0, 0};
        return {main->x(), main->y(), main->width()};
    };
    hooks.repaintMainWindow = [&ctx] { ctx.window.Repaint(); };
    hooks.showIcon = [&ctx](const std::string& id) { ctx.ui.ShowIcon(id); };
    hooks.setProgress2 = [main](int value, int maximum) {
        // The bar is looked up by object name on each call; without the window or the bar, the
        // update is skipped.
        auto* bar = main ? main->findChild<QProgressBar*>("ProgressBar2") : nullptr;
        if (!bar) return;
        bar->setMaximum(maximum);
        bar->setValue(value);
    };
    // The three printing views print with the settings every view shares;
    // a failure is reported (the music finder view too).
    hooks.printList = [&ctx](QTreeWidget& list, const std::string& title) {
        ListPrintSettings settings;
        settings.title = QString::fromStdString(title);
        // PrintListView returns a value only when printing failed; that value is turned into a
        // message for the user.
        if (const auto failure = PrintListView(list, settings))
            ctx.ui.ShowMessage(PrintFailureMessage(*failure).toStdString());
    };
    return StyleWindowServices{m, ctx.ui, &ctx.player, ctx.programFolder, std::make_shared<QtSettingsStore>(),
                               RereadTables, std::move(hooks)};
}

// One factory per view type; each call of the factory builds new services.
template <typename Window>
void RegisterView(WindowRegistry& registry, const char* name, KantiboModule1& m, CommandContext& ctx) {
    registry.Register(name, [&registry, &m, &ctx]() -> std::unique_ptr<QWidget> {
        return std::make_unique<Window>(Services(registry, m, ctx));
    });
}

}  // namespace

void RegisterStyleWindows(WindowRegistry& registry, KantiboModule1& m, CommandContext& ctx) {
    RegisterView<frmOtsView>(registry, kOtsViewName, m, ctx);
    RegisterView<frmMarkerView>(registry, kMarkerViewName, m, ctx);
    RegisterView<frmCasmView>(registry, kCasmViewName, m, ctx);
    RegisterView<frmMfdView>(registry, kMfdViewName, m, ctx);
    RegisterView<frmIconView>(registry, kIconViewName, m, ctx);
    registry.Register(kOtsChooserName, [&registry, &m, &ctx]() -> std::unique_ptr<QWidget> {
        // "Select Folder" presses the options window's Browse button; the
        // options window is loaded for it without being shown.
        auto browse = [&registry] {
            // If the window under that name is not an frmOptions, the button does nothing.
            if (auto* options = qobject_cast<frmOptions*>(registry.Get(kOptionsWindowName))) options->cmdBrowse_Click();
        };
        return std::make_unique<frmOTS>(Services(registry, m, ctx), browse);
    });
}

std::function<void(KantiboModule1&, const std::string&)> MarkerViewSectionPlayer(WindowRegistry& registry,
                                                                                  CommandContext& ctx) {
    return [&registry, &ctx](KantiboModule1& m, const std::string& section) {
        // The view is looked up at each call rather than when the hook is made, so it follows the
        // view's current state.
        auto* view = qobject_cast<frmMarkerView*>(registry.Get(kMarkerViewName));
        // Only ticks the user can see reach the audition.
        const PartChecks checks = view && view->isVisible() ? view->Checks() : PartChecks{};
        playSingleSection(m, ctx.ui, ctx.player, ctx.programFolder, section, checks);
    };
}

}  // namespace kantibo
