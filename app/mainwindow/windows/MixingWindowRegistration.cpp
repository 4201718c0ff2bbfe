/*
 * Registers the five mixing windows as factories, each building its window from a fresh
 * MixingWindowServices whenever the registry asks. The services bundle the module state, the UI
 * port, the program folder, a settings store, the voice view, the dialogs and hooks that reach
 * back to the main window, playback, the pipeline and printing.
 */
#include "mainwindow/windows/MixingWindowRegistration.h"

#include <QPointer>

#include "mainwindow/windows/RegistrationHooks.h"

#include "core/Entry.h"
#include "core/PreparedPlaybackFile.h"
#include "core/ReadPass.h"
#include "mixing/windows/frmAutoPanSetup.h"
#include "mixing/windows/frmEffectsView.h"
#include "mixing/windows/frmPanView.h"
#include "mixing/windows/frmTempoView.h"
#include "mixing/windows/frmVolume.h"
#include "platform/windows/ListViewPrinting.h"
#include "platform/windows/QtSettingsStore.h"
#include "playback/Dispatchers.h"
#include "playback/MainWindowPort.h"
#include "styles/CasmSectionReader.h"
#include "voices/VoiceRowModel.h"

namespace kantibo {
namespace {

// m, ctx and registry are captured by reference in the hooks, so they must outlive every window
// made from them.
MixingWindowServices Services(WindowRegistry& registry, KantiboModule1& m, CommandContext& ctx) {
    auto* main = dynamic_cast<QWidget*>(&ctx.window);
    MixingWindowHooks hooks;
    hooks.restoreDefaultPositions = DefaultPositionsChecked(main);
    // Gives {0, 0} once the main window is gone; otherwise its y position and its frame's height.
    hooks.mainWindowTopAndHeight = [main = QPointer<QWidget>(main)]() -> std::pair<int, int> {
        if (!main) return {0, 0};
        return {main->y(), main->frameGeometry().height()};
    };
    hooks.startPlayback = [&m, &ctx] { PlayBarAction(m, ctx, "Play"); };
    hooks.stopPlayback = [&m, &ctx] { PlayBarAction(m, ctx, "Stop"); };
    // Passes back whatever ReopenPlaybackFile returns, for the window to act on.
    hooks.reopenPlaybackFile = [&m, &ctx] { return ReopenPlaybackFile(m, ctx.ui, ctx.player, ctx.programFolder); };
    hooks.loadCasmSection = [&m](const std::string& section) { GetChannels(m, section); };
    hooks.showWindow = [&registry](const std::string& name) { registry.Show(name); };
    hooks.printList = [&ctx](QTreeWidget& list, const std::string& title) {
        ListPrintSettings settings;
        settings.title = QString::fromStdString(title);
        settings.fontBold = false;
        // Only a failed print is reported, as a message through the UI port; the list is printed
        // with the given title in plain, not bold, type.
        if (const auto failure = PrintListView(list, settings))
            ctx.ui.ShowMessage(PrintFailureMessage(*failure, "  Error ").toStdString());
    };
    hooks.songTimeChanged = [&m, &ctx] { ShowTime(m, ctx.ui); };
    hooks.unload = QueuedUnload(registry, main);
    // Each window gets its own QtSettingsStore; the voice view is passed only when it is a
    // VoiceRowModel, otherwise as null.
    return MixingWindowServices{m,
                                ctx.ui,
                                ctx.programFolder,
                                std::make_shared<QtSettingsStore>(),
                                RereadTables,
                                dynamic_cast<const VoiceRowModel*>(&ctx.ui.VoiceView()),
                                ctx.dialogs,
                                std::move(hooks)};
}

template <typename Window>
void RegisterView(WindowRegistry& registry, const char* name, KantiboModule1& m, CommandContext& ctx) {
    // The factory runs each time the registry needs the window, so a reopened window gets a new
    // set of services.
    registry.Register(name, [&registry, &m, &ctx]() -> std::unique_ptr<QWidget> {
        return std::make_unique<Window>(Services(registry, m, ctx));
    });
}

}  // namespace

void RegisterMixingWindows(WindowRegistry& registry, KantiboModule1& m, CommandContext& ctx) {
    RegisterView<frmVolume>(registry, "frmVolume", m, ctx);
    RegisterView<frmPanView>(registry, "frmPanView", m, ctx);
    RegisterView<frmEffectsView>(registry, "frmEffectsView", m, ctx);
    RegisterView<frmTempoView>(registry, "frmTempoView", m, ctx);
    RegisterView<frmAutoPanSetup>(registry, "frmAutoPanSetup", m, ctx);
}

}  // namespace kantibo
