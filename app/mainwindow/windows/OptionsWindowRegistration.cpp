/*
 * Registers the options dialog with a factory that builds its services: the module state, the UI
 * port, a settings store, Qt folder and program pickers, and hooks back to the main window and the
 * pipeline.
 */
#include "mainwindow/windows/OptionsWindowRegistration.h"

#include <QAction>
#include <QColor>
#include <QPointer>
#include <QWidget>

#include "mainwindow/windows/MainWindowHooks.h"
#include "core/Pipeline.h"
#include "core/windows/OptionsDialog.h"
#include "platform/windows/QtFilePickers.h"
#include "platform/windows/QtSettingsStore.h"
#include "playback/Dispatchers.h"
#include "playback/MainWindowPort.h"

namespace kantibo {
namespace {

const QColor kAutoOnColour(192, 255, 192);

OptionsDialogHooks MainWindowHooks(KantiboModule1& m, CommandContext& ctx) {
    QPointer<QWidget> main = dynamic_cast<QWidget*>(&ctx.window);
    OptionsDialogHooks hooks;
    hooks.restoreDefaultPositions = RestoreDefaultPositionsHook(ctx);
    hooks.colourMainButton = [main](const std::string& name, bool lightGreen) {
        auto* button = main ? main->findChild<QWidget*>(QString::fromStdString(name)) : nullptr;
        if (!button) return;
        // True paints the named main-window button light green; false removes its style sheet; a
        // missing window or button is ignored.
        button->setStyleSheet(lightGreen ? QString("background-color: %1;").arg(kAutoOnColour.name()) : QString());
    };
    // The call comes queued after "&Close"; a main window gone meanwhile
    // took the context with it.
    hooks.stopAndReprocess = [main, watched = !main.isNull(), &m, &ctx] {
        // watched records whether a main window existed when the hooks were made: without one the
        // hook always runs, with one it stops running once that window is destroyed.
        if (watched && !main) return;
        PlayBarAction(m, ctx, PlayBarCommand::Stop);
        // Playback is stopped first, then the loaded file is reprocessed.
        ReprocessLoadedFile(m, ctx.ui, ctx.player, ctx.programFolder);
    };
    return hooks;
}

}  // namespace

void RegisterOptionsWindow(WindowRegistry& registry, KantiboModule1& m, CommandContext& ctx) {
    registry.Register(kOptionsWindowName, [&m, &ctx]() -> std::unique_ptr<QWidget> {
        auto folders = std::make_unique<QtFolderPicker>();
        auto programs = std::make_unique<QtProgramFilePicker>();
        // Raw pointers are kept before the moves so each picker can be given the dialog as owner
        // once the dialog exists.
        QtFolderPicker* folderPicker = folders.get();
        QtProgramFilePicker* programPicker = programs.get();
        auto window = std::make_unique<frmOptions>(OptionsDialogServices{
            m, ctx.ui, std::make_unique<QtSettingsStore>(), std::move(folders), std::move(programs),
            MainWindowHooks(m, ctx)});
        folderPicker->SetOwner(window.get());
        programPicker->SetOwner(window.get());
        return window;
    });
}

}  // namespace kantibo
