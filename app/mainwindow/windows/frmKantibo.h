#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QStringList>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ModuleState.h"
#include "core/OptionsFile.h"
#include "mainwindow/CommandLineFile.h"
#include "mainwindow/MainWindowLayout.h"
#include "mainwindow/MasterVolume.h"
#include "mainwindow/windows/WindowRegistry.h"
#include "platform/Clock.h"
#include "platform/DesktopServices.h"
#include "platform/ProcessRunner.h"
#include "platform/ProgramFilePicker.h"
#include "platform/MidiOutputs.h"
#include "platform/Player.h"
#include "platform/SettingsStore.h"
#include "platform/windows/QtFileDialogs.h"
#include "platform/windows/WebBrowserControl.h"
#include "playback/CommandContext.h"
#include "playback/MainWindowPort.h"
#include "playback/PlayList.h"
#include "voices/TargetVoiceList.h"
#include "voices/VoiceRowModel.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QSlider;
class QTimer;
class QToolBar;

namespace kantibo {

class BrowserWindows;
class LevelIndicator;
struct OutsideProgramServices;
class MainMenuControl;
class MainWindowLabelsView;
class PlayListRowsView;
class ViewWindowsRequests;
class PlayListView;

// What the main window works with; all of it outlives the window.
struct MainWindowServices {
    KantiboModule1& m;
    MessagePort& messages;  // message boxes, questions and input boxes
    Player& player;
    SettingsStore& settings;
    MasterVolume& masterVolume;
    Clock& clock;
    std::string programFolder;
    // Documents, links, outside programs and the program-file dialog; the
    // window uses Qt's own where these are not given.
    DesktopServices* desktop = nullptr;
    ProcessRunner* processes = nullptr;
    ProgramFilePicker* programPicker = nullptr;
    // The player's MIDI outputs, for the Midi Device chooser.
    MidiOutputs* midiOutputs = nullptr;
    // Makes the web browser windows' page control; without it no browser
    // window opens.
    WebBrowserControlFactory webBrowser = nullptr;
};

// The main window: menus, the four tool bars, the play list, the sound
// set-up panel and the status bar. Handlers are named after their control
// and event and call one logic function each.
class frmKantibo : public QMainWindow, public MainWindowPort {
    Q_OBJECT
public:
    explicit frmKantibo(MainWindowServices services, QWidget* parent = nullptr);
    ~frmKantibo() override;

    // The load step: restores the position, opens the mixer, dresses the
    // tool bars and the play list, sets up the player and takes the file
    // named on the command line.
    CommandLineOutcome Form_Load(const std::vector<std::string>& arguments);
    // Fill the model list (15 models) and the voice-mode list (5 modes,
    // "Panel+XG" chosen, which runs its handler).
    void LoadInstrumentList();
    void LoadVoiceModes();
    // Applies what the options file says of the controls; choosing the list
    // entries runs the lists' handlers. From now on the unload step writes
    // the options file.
    void ApplyOptions(const OptionsControls& controls);
    // What the controls say for the options file.
    OptionsControls CurrentOptionsControls() const;
    // Restores the saved position, or the default layout while "&Restore
    // default form positions" is checked.
    void PlaceWindow();

    CommandContext& Context() { return *context_; }
    PlayList& playList() { return playList_; }
    WindowRegistry& Registry() { return registry_; }
    // The open web browser windows; null without a page control.
    BrowserWindows* Browsers() { return browsers_.get(); }
    UiPort& Ui();
    // The voice view's columns, rows and original key, kept while the view
    // is closed; the view shows them and follows them while open.
    VoiceRowModel& VoiceRows() { return voiceRows_; }
    // The voice view's voice choice that the target voice list refills.
    VoiceComboList& VoiceViewCombo() { return voiceViewCombo_; }
    // The menu enhancement control that draws the window's menus.
    MainMenuControl& Torvane1() { return *torvane1_; }
    // The place each control was last given, in pixels within its container.
    const MainWindowLayout& CurrentLayout() const { return layout_; }

    // MainWindowPort.
    void SetPlayBarButtonPressed(PlayBarButton button, bool pressed) override;
    bool IsPlayBarButtonPressed(PlayBarButton button) const override;
    void SetPlayBarButtonEnabled(PlayBarButton button, bool enabled) override;
    void SetMainTimeText(const std::string& text) override;
    void SetCompactTimeText(const std::string& text) override;
    void SetCompactFileText(const std::string& text) override;
    int ProgressMax() const override;
    void SetElapsedTimerRunning(bool running) override;
    bool IsElapsedTimerRunning() const override;
    void ShowModelEntry(int index) override;
    void ShowVoiceModeEntry(int index) override;
    void ScrollPlayListRowIntoView(size_t index) override;
    void CloseMainWindow() override;
    void Repaint() override;
    void HideMainWindow() override;
    void HideCaptionedWindows() override;

public slots:
    void cboInst_Click();
    void cboVoice_Click();
    void cmdAutoVol_Click();
    void cmdAutoVolMix_Click();
    void cmdVolChange_Click();
    void cmdMidiDevice_Click();
    void cmdPlay_Click();
    void cmdStop_Click();
    void sliderVol_Change(int value);
    void ListView1_ItemClick(int index);
    void ListView1_DblClick(int index);
    void ListView1_ColumnClick(int column);
    void ListView1_MouseDown(const QPoint& globalPosition);
    void mnuTrackMenuOpen_Click();
    void mnuTrackMenuPlay_Click();
    void mnuTrackMenuStop_Click();
    void mmc1_Done(int notifyCode);
    void Timer1_Timer();
    void Timer2_Timer();
    // F1: the manual in the information viewer.
    void OpenManual();
    // Shows a help document in frmInfo; the quick-start size is 6000 twips wide.
    void OpenInformation(const std::string& document, bool quickStartSize);
    // Files and folders dropped on the play list.
    void ListView1_OLEDragDrop(const QStringList& paths, bool holdsFiles);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class MainWindowLabelsView;
    friend class PlayListRowsView;

    void BuildControls();
    // The menu items with handlers of their own (frmKantiboMenus.cpp).
    void ConnectMenuCommands();
    void RunOutsideProgram(void (*command)(KantiboModule1&, CommandContext&, OutsideProgramServices&));
    QToolBar* BuildToolBar(const char* name, QWidget* parent);
    void DressToolBars();
    void ApplyLayout();
    void Unload();
    QAction* PlayBarButtonAction(PlayBarButton button) const;
    QWidget* Control(const std::string& name) const;

    MainWindowServices services_;
    KantiboModule1& m_;
    PlayList playList_;
    WindowRegistry registry_;
    VoiceRowModel voiceRows_;
    std::unique_ptr<MainWindowLabelsView> labels_;
    std::unique_ptr<PlayListRowsView> playListRows_;
    std::unique_ptr<ViewWindowsRequests> viewRequests_;
    std::unique_ptr<UiPort> ui_;
    std::unique_ptr<CommandContext> context_;
    std::unique_ptr<BrowserWindows> browsers_;
    QtFileDialogs dialogs_{this};
    std::unique_ptr<DesktopServices> ownDesktop_;
    std::unique_ptr<ProcessRunner> ownProcesses_;
    std::unique_ptr<ProgramFilePicker> ownProgramPicker_;
    VoiceComboList voiceViewCombo_;
    MainWindowLayout layout_;
    std::map<std::string, QWidget*> controls_;

    QComboBox* cboInst_ = nullptr;
    QComboBox* cboVoice_ = nullptr;
    QSlider* sliderVol_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    QLabel* lblTime_ = nullptr;
    QProgressBar* progressBar1_ = nullptr;
    QProgressBar* progressBar2_ = nullptr;
    LevelIndicator* hIndicator1_ = nullptr;
    PlayListView* listView1_ = nullptr;
    QToolBar* playBar_ = nullptr;
    QMenu* trackMenu_ = nullptr;
    QAction* mnuPosition_ = nullptr;
    QAction* mnuHideFileDetails_ = nullptr;
    QTimer* timer1_ = nullptr;
    QTimer* timer2_ = nullptr;

    std::unique_ptr<MainMenuControl> torvane1_;

    bool volumeControlFound_ = false;
    bool optionsRead_ = false;
    bool unloaded_ = false;
    bool dragging_ = false;
    QPoint dragStart_;
};

}  // namespace kantibo
