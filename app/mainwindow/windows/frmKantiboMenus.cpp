// The main window's menu items that have handlers of their own, the outside
// programs and the drop of files on the play list.

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include "mainwindow/MenuCommands.h"
#include "mainwindow/OutsidePrograms.h"
#include "mainwindow/PlayListDrop.h"
#include "mainwindow/ProgramVersion.h"
#include "mainwindow/WebAddresses.h"
#include "mainwindow/windows/PlayListView.h"
#include "mainwindow/windows/frmAbout.h"
#include "mainwindow/windows/frmKantibo.h"
#include "platform/windows/QtDesktopServices.h"
#include "platform/windows/QtFilePickers.h"
#include "platform/windows/QtProcessRunner.h"
#include "playback/Dispatchers.h"

namespace kantibo {

// Any of the desktop, process or program-file services the caller left null is replaced by a Qt
// one owned by the window. The handlers below can then dereference services_.desktop,
// services_.processes and services_.programPicker without checks.
void frmKantibo::ConnectMenuCommands() {
    if (!services_.desktop) {
        ownDesktop_ = std::make_unique<QtDesktopServices>();
        services_.desktop = ownDesktop_.get();
    }
    if (!services_.processes) {
        ownProcesses_ = std::make_unique<QtProcessRunner>();
        services_.processes = ownProcesses_.get();
    }
    if (!services_.programPicker) {
        ownProgramPicker_ = std::make_unique<QtProgramFilePicker>(this);
        services_.programPicker = ownProgramPicker_.get();
    }
    // The About window's mail address and version are read when the registry calls this factory,
    // not once here.
    registry_.Register("frmAbout", [this] {
        return std::make_unique<frmAbout>(services_.messages, ReadWebAddresses(services_.settings).mail,
                                          CurrentProgramVersion());
    });

    // Connects a handler to the menu-bar action with this object name. A name that matches no
    // action leaves that item without a handler and raises no error.
    auto on = [this](const char* name, auto handler) {
        if (auto* action = menuBar()->findChild<QAction*>(name)) connect(action, &QAction::triggered, this, handler);
    };
    // Turns a WebAddresses member pointer into a handler. The addresses are read from the settings
    // at each click, so a changed address takes effect without reconnecting.
    auto page = [this](std::string WebAddresses::*address) {
        return [this, address] {
            OpenWebPage(*context_, *services_.desktop, ReadWebAddresses(services_.settings).*address);
        };
    };
    // Makes a handler that focuses and clicks the named button, as if the user had pressed it.
    // Nothing happens while the loaded file is audio. The named control must exist and be a
    // QPushButton.
    auto press = [this](const char* button) {
        return [this, button] {
            if (m_.file.IsAudio) return;
            auto* b = qobject_cast<QPushButton*>(Control(button));
            b->setFocus();
            b->click();
        };
    };

    on("mnuOpen", [this] { PlayListAction(m_, *context_, "Add"); });
    on("mnuFloppy", [this] { mnuFloppy_Click(m_, *context_); });
    on("mnuKelvo", [this] { RunOutsideProgram(&mnuKelvo_Click); });
    on("mnuSequencer", [this] { RunOutsideProgram(&mnuSequencer_Click); });
    on("mnuCasmEditor", [this] { RunOutsideProgram(&mnuCasmEditor_Click); });
    on("mnuOther", [this] { RunOutsideProgram(&mnuOther_Click); });
    // The item is checkable, and triggered passes its new checked state straight to the player.
    on("mnuUnderscore", [this](bool checked) { m_.player.UnderscoreLyrics = checked; });
    on("mnuMiniPlayer", [this] {
        // Without a compact player the main window stays, or nothing would show.
        if (!registry_.Exists("frmminiKantibo")) return;
        hide();
        registry_.Show("frmminiKantibo");
    });
    // The item hides the grid lines, so its checked state is inverted before it reaches
    // SetGridLines.
    on("mnuHideGridlines", [this](bool checked) { listView1_->SetGridLines(!checked); });
    on("mnuInstrument", [this] { cboInst_->setFocus(); });
    on("mnuCboVoice", [this] { cboVoice_->setFocus(); });
    on("mnuDevice", [this] { cmdMidiDevice_Click(); });
    on("mnuAuoVolSet", press("cmdAutoVol"));
    on("mnuAutoMixSet", press("cmdAutoVolMix"));
    on("mnuPCVolume", [this] { sliderVol_->setFocus(); });
    on("mnuEffects", [this] { mnuEffects_Click(*context_); });
    on("mnuIcons", [this] { mnuIcons_Click(*context_); });
    on("mnuCasm", [this] { mnuCasm_Click(m_, *context_); });
    on("mnuRepeat", [this] { mnuRepeat_Click(m_, *context_); });
    on("mnuHelpHTML", [this] { mnuHelpHTML_Click(*context_, *services_.desktop); });
    on("mnuEMail", [this] { mnuEMail_Click(*services_.desktop, ReadWebAddresses(services_.settings)); });
    on("mnuNet", page(&WebAddresses::software));
    on("mnuReleasedVersion", page(&WebAddresses::releasedVersion));
    on("mnuLatestBetaVersion", page(&WebAddresses::betaVersion));
    on("mnuAbout", [this] { registry_.Show("frmAbout"); });
}

// Gathers what an outside-program command needs: the process runner, the program picker, and a
// callback that opens pages through the desktop services. It also passes the Kelvo download and
// page addresses and the texts of four labels, with an empty text for a missing label. Timer2 is
// stopped around the command and restarted only if it had been running.
void frmKantibo::RunOutsideProgram(void (*command)(KantiboModule1&, CommandContext&, OutsideProgramServices&)) {
    const WebAddresses addresses = ReadWebAddresses(services_.settings);
    auto LabelText = [this](const char* name) {
        auto* label = qobject_cast<QLabel*>(Control(name));
        return label ? label->text().toStdString() : std::string();
    };
    OutsideProgramServices outside{*services_.processes,
                                   *services_.programPicker,
                                   [this](const std::string& url) { OpenWebPage(*context_, *services_.desktop, url); },
                                   addresses.kelvoDownload,
                                   addresses.kelvoPage,
                                   {LabelText("lblStatus"), LabelText("lblInstStyle"), LabelText("lblStyleName"),
                                    LabelText("lblcopyright")}};
    // While the program has the file no mailbox hand-off may load another
    // one under it; input waits anyway (the process runner holds it back).
    const bool mailboxRunning = timer2_->isActive();
    timer2_->stop();
    command(m_, *context_, outside);
    if (mailboxRunning) timer2_->start();
}

// Only a drop that holds files is converted and brings the window to the front; any other drop
// passes std::nullopt to DropOnPlayList. Paths go through QFile::encodeName, the local 8-bit
// file-name encoding. The list view is shown again in either case once the drop is handled.
void frmKantibo::ListView1_OLEDragDrop(const QStringList& paths, bool holdsFiles) {
    std::optional<std::vector<std::string>> items;
    if (holdsFiles) {
        items.emplace();
        for (const QString& path : paths) items->push_back(QFile::encodeName(path).toStdString());
        // Hidden while the rows go in, so it is not redrawn row by row.
        listView1_->hide();
        raise();
        activateWindow();
    }
    DropOnPlayList(m_, *context_, items);
    listView1_->show();
}

}  // namespace kantibo
