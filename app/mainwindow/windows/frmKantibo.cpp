/*
 * Builds and runs the program's main window. The constructor wires the command context and the
 * player's completion handler, builds every widget under a name in a lookup map, and lays them out
 * from a twips design scaled to the window's width. Tool-bar buttons come from the shared tables;
 * each one, like most handlers here, passes the work to a free function together with the shared
 * model and the command context. The port methods let that code drive the play bar, the time texts
 * and the compact player's matching controls, which are found through the registry. Call Form_Load
 * after construction and ApplyOptions once the options are read; Unload then runs only once and
 * writes the options file only if ApplyOptions ran.
 */
#include "mainwindow/windows/frmKantibo.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPixmap>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <stdexcept>

#include "foundation/FileIo.h"
#include "foundation/FormPosition.h"
#include "foundation/ProgramFolder.h"
#include "core/StartupLists.h"
#include "mainwindow/BarCommandKeys.h"
#include "platform/windows/FormPositionWindow.h"
#include "mainwindow/ModelChoice.h"
#include "mainwindow/MainWindowTimers.h"
#include "mainwindow/PlayListInteraction.h"
#include "platform/windows/ListViewPrinting.h"
#include "platform/windows/LocaleCellReaders.h"
#include "mainwindow/PlayListSort.h"
#include "mainwindow/PlaybackCompletion.h"
#include "mainwindow/ToolBarTable.h"
#include "mainwindow/windows/BrowserWindows.h"
#include "mainwindow/windows/LevelIndicator.h"
#include "mainwindow/windows/MainMenu.h"
#include "mainwindow/windows/MainWindowLabelsView.h"
#include "mainwindow/windows/MenuControlHosting.h"
#include "mainwindow/windows/PlayListRowsView.h"
#include "mainwindow/windows/ViewWindowsRequests.h"
#include "mainwindow/windows/PlayListView.h"
#include "mainwindow/windows/StyleWindowRegistration.h"
#include "mainwindow/windows/VoiceWindowsRegistration.h"
#include "mainwindow/windows/ToolBarPictures.h"
#include "platform/windows/QtClock.h"
#include "playback/Dispatchers.h"

namespace kantibo {
namespace {

// Milliseconds between elapsed-time ticks; the timer runs only while SetElapsedTimerRunning(true)
// is in force.
constexpr int kElapsedInterval = 100;
// Milliseconds between mailbox ticks; this timer starts in Form_Load and stops in Unload.
constexpr int kMailboxInterval = 2000;
// In twips: ApplyLayout subtracts it from the inner height to set the status bar's top edge.
constexpr int kStatusBarHeight = 435;
// Background for an auto-volume button whose option is on; ApplyOptions writes it as six
// zero-padded hex digits in a style sheet.
constexpr QRgb kAutoOnColour = 0xC0FFC0;
// A tool button without a tooltip of its own; Qt would show its caption.
constexpr const char* kNoToolTip = "kantiboNoToolTip";

// Integer division truncates, so any remainder below one pixel is dropped.
int ToPixels(int twips) { return twips / kTwipsPerPixel; }

// Tool buttons without the style's side margins, so each bar's buttons fit
// the bar's design width.
class CompactStyle : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        // Takes 12 pixels off the style's width but never goes below the content width plus 2. A
        // 30-pixel content that the style sizes at 50 gives max(32, 38) = 38; at 40 it gives
        // max(32, 28) = 32.
        if (type == CT_ToolButton) result.setWidth(std::max(size.width() + 2, result.width() - 12));
        return result;
    }
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        // No gap between tool buttons, and separators take 4 pixels, so the bar's buttons fit its
        // design width.
        if (metric == PM_ToolBarItemSpacing) return 0;
        if (metric == PM_ToolBarSeparatorExtent) return 4;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle* CompactToolBarStyle() {
    // A single instance shared by every bar and button. QWidget::setStyle does not take ownership,
    // so parenting it to the application deletes it once, at exit.
    static CompactStyle* style = [] {
        auto* s = new CompactStyle;
        s->setParent(qApp);
        return s;
    }();
    return style;
}

// Uses the explicit length because a string_view need not end in a null; each byte becomes one
// Latin-1 character.
QString Text(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// Gives the 1-based place of each button in the PlayBar's action list. BuildToolBar puts a
// separator at every place that has no button, so separators count as places too.
int PlayBarPosition(PlayBarButton button) {
    switch (button) {
    case PlayBarButton::Play: return 1;
    case PlayBarButton::Pause: return 2;
    case PlayBarButton::Stop: return 3;
    case PlayBarButton::Next: return 5;
    case PlayBarButton::Back: return 6;
    case PlayBarButton::PlayAll: return 7;
    case PlayBarButton::Repeat: return 9;
    case PlayBarButton::Batch: return 11;
    }
    // A value outside the switch gives 0, which PlayBarButtonAction treats as no button.
    return 0;
}

// Only std::exception and the types derived from it are caught and dropped; any other thrown type
// still leaves the step.
template <typename Step>
void PassingOverFailure(const Step& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

}  // namespace

// ui_ has to exist before context_, because the context holds a reference to it; the label and row
// views it takes must be made first for the same reason.
frmKantibo::frmKantibo(MainWindowServices services, QWidget* parent)
    : QMainWindow(parent), services_(std::move(services)), m_(services_.m) {
    setObjectName("frmKantibo");
    setWindowTitle("PSR Kantibo");
    labels_ = std::make_unique<MainWindowLabelsView>(*this);
    playListRows_ = std::make_unique<PlayListRowsView>(*this);
    viewRequests_ = std::make_unique<ViewWindowsRequests>(registry_);
    ui_ = std::make_unique<UiPort>(services_.messages, *labels_, *playListRows_, voiceRows_, *viewRequests_);
    context_ = std::make_unique<CommandContext>(CommandContext{*ui_, services_.player, playList_, *this, registry_,
                                                               services_.clock, services_.programFolder});
    context_->dialogs = &dialogs_;
    context_->settings = &services_.settings;
    context_->midiOutputs = services_.midiOutputs;
    // A browser comes only with a control factory. Without one, openBrowser stays unset and the
    // browser windows are never made.
    if (services_.webBrowser) {
        browsers_ = std::make_unique<BrowserWindows>(
            BrowserServices{services_.programFolder, services_.settings, services_.messages, services_.webBrowser,
                            [this] { return mnuPosition_ && mnuPosition_->isChecked(); }});
        context_->openBrowser = [this](const std::string& address) { browsers_->Open(address); };
    }
    // The controls come before view-window registration, and the single-section player is made
    // only after it, because it is built from the registry that registration fills.
    BuildControls();
    RegisterViewWindows(registry_, m_, *context_);
    context_->playSingleSection = MarkerViewSectionPlayer(registry_, *context_);
    // Player completion codes are routed to mmc1_Done; the destructor clears this handler again.
    services_.player.SetDoneHandler([this](int code) { mmc1_Done(code); });
    // Key preview: the window sees F1 before the control that has the focus.
    qApp->installEventFilter(this);
    // Made here but not loaded until Form_Load calls Load.
    torvane1_ = std::make_unique<MainMenuControl>(*this, services_.programFolder);
}

frmKantibo::~frmKantibo() {
    // Teardown runs opposite to setup: the application-wide filter and the player callback are
    // removed first, so no event or completion reaches a window that is half destroyed.
    qApp->removeEventFilter(this);
    services_.player.SetDoneHandler(nullptr);
    registry_.UnloadAll();
    // The list view watches the play list, which goes before the window's
    // child widgets do.
    delete listView1_;
    listView1_ = nullptr;
}

UiPort& frmKantibo::Ui() { return *ui_; }

QWidget* frmKantibo::Control(const std::string& name) const {
    // Unknown names give null; ApplyLayout and DressToolBars skip them.
    auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
}

void frmKantibo::BuildControls() {
    auto* central = new QWidget(this);
    central->setObjectName("frmKantiboInner");
    // The layout's widths were made for a narrow 8-point face; a condensed
    // face, where the system has one, keeps captions inside their controls.
    QFont narrow = central->font();
    narrow.setStretch(QFont::Condensed);
    central->setFont(narrow);
    setCentralWidget(central);
    // The starting size is the design size in pixels; ApplyLayout at the end of this method places
    // the children within it.
    resize(ToPixels(kDesignInnerWidth), ToPixels(kDesignInnerHeight));

    // Every named control goes into this map, which is what ApplyLayout and Control look up; a
    // name missing from it is never laid out.
    std::map<std::string, QWidget*>& c = controls_;
    // An empty parent name means the central widget. Otherwise at() throws if the parent is not
    // yet in the map, so each frame must be built before the controls inside it.
    auto container = [&](const char* name) -> QWidget* { return *name ? c.at(name) : central; };
    auto frame = [&](const char* name, const char* parent, const char* caption) {
        auto* box = new QGroupBox(caption, container(parent));
        box->setObjectName(name);
        c[name] = box;
        return box;
    };
    auto label = [&](const char* name, const char* parent, const char* caption) {
        auto* l = new QLabel(caption, container(parent));
        l->setObjectName(name);
        c[name] = l;
        return l;
    };
    auto button = [&](const char* name, const char* parent, const char* caption) {
        auto* b = new QPushButton(caption, container(parent));
        b->setObjectName(name);
        c[name] = b;
        return b;
    };
    auto picture = [&](const char* name, const char* parent) {
        auto* p = new QLabel(container(parent));
        p->setObjectName(name);
        c[name] = p;
        return p;
    };

    frame("fraQue", "", "File");
    picture("Picture2", "fraQue")->setScaledContents(true);
    label("lblFilename", "fraQue", "No File Selected")->setWordWrap(true);
    frame("fra1", "", "Title-Copyright ");
    label("lblStyleName", "fra1", "");
    label("lblcopyright", "fra1", "");
    frame("fra6", "", "Instrument-Style");
    auto* instStyle = label("lblInstStyle", "fra6", "");
    instStyle->setToolTip("PSR used to create midi and style employed");
    instStyle->setWordWrap(true);

    frame("Frame1", "", "Setup");
    label("Label4", "Frame1", "Instrument");
    cboInst_ = new QComboBox(c.at("Frame1"));
    cboInst_->setObjectName("cboInst");
    cboInst_->setToolTip("Select the instrument/sound source used to play the file");
    c["cboInst"] = cboInst_;
    label("Label5", "Frame1", "Voice ");
    cboVoice_ = new QComboBox(c.at("Frame1"));
    cboVoice_->setObjectName("cboVoice");
    cboVoice_->setToolTip("Select type of instrument voices");
    c["cboVoice"] = cboVoice_;
    label("Label2", "Frame1", "Midi Device")->setWordWrap(true);
    auto* midiDevice = new QToolButton(c.at("Frame1"));
    midiDevice->setObjectName("cmdMidiDevice");
    // The same icon helper the tool bars use, here called with a size argument.
    midiDevice->setIcon(ToolBarIcon(6, 16));
    c["cmdMidiDevice"] = midiDevice;

    frame("Frame2", "", "Midi/Style Volume");
    hIndicator1_ = new LevelIndicator(c.at("Frame2"));
    hIndicator1_->setObjectName("HIndicator1");
    c["HIndicator1"] = hIndicator1_;
    label("laVolStatus", "Frame2", "");
    button("cmdVolChange", "Frame2", "Manual ")->setToolTip("Manual volume adjust/set auto volume levels");
    button("cmdAutoVol", "Frame2", "AutoVolSet")
        ->setToolTip("Sets volume to preset level. Green=performed as file is loaded.");
    button("cmdAutoVolMix", "Frame2", "AutoMixSet")
        ->setToolTip("Adjusts volumes and instrument/drum mix. Green= performed as file is loaded.");

    frame("fraPcVol", "", "PC  Volume")->setToolTip("Adjust volume of PC sound source");
    sliderVol_ = new QSlider(Qt::Horizontal, c.at("fraPcVol"));
    sliderVol_->setObjectName("sliderVol");
    // A first range only: Form_Load changes it to 1–100 and sets 75 before it connects the change
    // handler.
    sliderVol_->setRange(0, 10);
    c["sliderVol"] = sliderVol_;
    label("lblVol1", "fraPcVol", "0%");
    label("lblVol2", "fraPcVol", "50%");
    label("lblVol3", "fraPcVol", "100%");

    frame("FraViewbar", "", "View");
    BuildToolBar("Viewbar", c.at("FraViewbar"));
    frame("fraActionbar", "", "Play+");
    playBar_ = BuildToolBar("PlayBar", c.at("fraActionbar"));
    auto* picture1 = new QFrame(c.at("fraActionbar"));
    picture1->setObjectName("Picture1");
    picture1->setFrameShape(QFrame::StyledPanel);
    c["Picture1"] = picture1;
    // Kept as a member so SetMainTimeText can write the elapsed text without a lookup.
    lblTime_ = label("lblTime", "Picture1", "0/0 00.00 00:00");
    progressBar1_ = new QProgressBar(picture1);
    progressBar1_->setObjectName("ProgressBar1");
    progressBar1_->setTextVisible(false);
    progressBar1_->setRange(0, 100);
    progressBar1_->setValue(0);
    c["ProgressBar1"] = progressBar1_;
    BuildToolBar("ActionBar", c.at("fraActionbar"));

    frame("fraListview", "", "Play List");
    label("Label1", "fraListview", "PlayList");
    label("lblPlayList", "fraListview", "");
    // The view watches the play list, so it is parented to the central widget and stored for the
    // destructor's explicit delete.
    listView1_ = new PlayListView(playList_, central);
    c["ListView1"] = listView1_;
    BuildToolBar("PlayListBar", central);

    // The status bar is the one docked control: ApplyLayout gives it the full width and a top edge
    // measured from the bottom.
    auto* statusBar = new QFrame(central);
    statusBar->setObjectName("picStatusBar");
    statusBar->setFrameShape(QFrame::StyledPanel);
    c["picStatusBar"] = statusBar;
    lblStatus_ = label("lblStatus", "picStatusBar", "");
    QLabel* warning = label("lblWarning", "picStatusBar", "");
    QPalette redText = warning->palette();
    redText.setColor(QPalette::WindowText, Qt::red);
    warning->setPalette(redText);
    label("lblClock", "picStatusBar", "");
    progressBar2_ = new QProgressBar(statusBar);
    progressBar2_->setObjectName("ProgressBar2");
    progressBar2_->setTextVisible(false);
    progressBar2_->setValue(0);
    c["ProgressBar2"] = progressBar2_;

    // Beyond the right edge: never seen, their captions give Alt+> and Alt+<.
    button("cmdPlay", "", "&>");
    // Both are connected below to the play and stop handlers, so their mnemonics run the same bar
    // commands as the Play and Stop buttons.
    button("cmdStop", "", "&<");

    // Both timers are created stopped; only the intervals are set here.
    timer1_ = new QTimer(this);
    timer1_->setObjectName("Timer1");
    timer1_->setInterval(kElapsedInterval);
    timer2_ = new QTimer(this);
    timer2_->setObjectName("Timer2");
    timer2_->setInterval(kMailboxInterval);

    // Every main-menu command goes through the same bar-command dispatcher as the tool bars; the
    // function's return value is the right-click menu shown over the play list.
    trackMenu_ = BuildMainMenu(menuBar(), [this](const BarCommand& command) { RunBarCommand(m_, *context_, command); });
    // Found by object name; Form_Load, ApplyOptions, CurrentOptionsControls and PlaceWindow all
    // use this pointer afterwards.
    mnuPosition_ = menuBar()->findChild<QAction*>("mnuPosition");
    mnuHideFileDetails_ = menuBar()->findChild<QAction*>("mnuHideFileDetails");
    if (auto* exit = menuBar()->findChild<QAction*>("mnuExit"))
        connect(exit, &QAction::triggered, this, [this] {
            // Stop, then close the device, before close(); closeEvent sends Stop again and then
            // unloads.
            services_.player.SendCommand(PlayerCommand::Stop);
            services_.player.SendCommand(PlayerCommand::Close);
            close();
        });
    ConnectMenuCommands();
    if (auto* options = menuBar()->findChild<QAction*>("mnuOption"))
        connect(options, &QAction::triggered, this, [this] { Registry().Show("frmOptions"); });
    // One handler per help entry. Whether the entry is the manual is worked out once, when the
    // connection is made, and captured by value.
    for (const char* name : {"mnuPopUPManual", "mnuQuickStart", "mnuQuick"})
        if (auto* help = menuBar()->findChild<QAction*>(name))
            connect(help, &QAction::triggered, this, [this, manual = std::string(name) == "mnuPopUPManual"] {
                if (manual) OpenManual();
                else OpenInformation("QuickStartGuide.rtf", true);
            });

    // activated fires only on the user's choice. Code that sets an index goes through
    // ShowModelEntry or ShowVoiceModeEntry, which block signals, and calls the click handler
    // itself when it needs to.
    connect(cboInst_, &QComboBox::activated, this, &frmKantibo::cboInst_Click);
    connect(cboVoice_, &QComboBox::activated, this, &frmKantibo::cboVoice_Click);
    // c.at throws if the name was never registered; qobject_cast gives null if the widget there is
    // not a push button.
    connect(qobject_cast<QPushButton*>(c.at("cmdAutoVol")), &QPushButton::clicked, this, &frmKantibo::cmdAutoVol_Click);
    connect(qobject_cast<QPushButton*>(c.at("cmdAutoVolMix")), &QPushButton::clicked, this,
            &frmKantibo::cmdAutoVolMix_Click);
    connect(qobject_cast<QPushButton*>(c.at("cmdVolChange")), &QPushButton::clicked, this,
            &frmKantibo::cmdVolChange_Click);
    connect(midiDevice, &QToolButton::clicked, this, &frmKantibo::cmdMidiDevice_Click);
    connect(qobject_cast<QPushButton*>(c.at("cmdPlay")), &QPushButton::clicked, this, &frmKantibo::cmdPlay_Click);
    connect(qobject_cast<QPushButton*>(c.at("cmdStop")), &QPushButton::clicked, this, &frmKantibo::cmdStop_Click);
    connect(listView1_, &PlayListView::rowClicked, this, &frmKantibo::ListView1_ItemClick);
    connect(listView1_, &PlayListView::rowDoubleClicked, this, &frmKantibo::ListView1_DblClick);
    connect(listView1_, &PlayListView::columnClicked, this, &frmKantibo::ListView1_ColumnClick);
    connect(listView1_, &PlayListView::rightButtonPressed, this, &frmKantibo::ListView1_MouseDown);
    connect(listView1_, &PlayListView::itemsDropped, this, &frmKantibo::ListView1_OLEDragDrop);
    // These actions are found by name inside the returned menu, so the menu must create actions
    // with exactly these names.
    connect(trackMenu_->findChild<QAction*>("mnuTrackMenuOpen"), &QAction::triggered, this,
            &frmKantibo::mnuTrackMenuOpen_Click);
    connect(trackMenu_->findChild<QAction*>("mnuTrackMenuPlay"), &QAction::triggered, this,
            &frmKantibo::mnuTrackMenuPlay_Click);
    connect(trackMenu_->findChild<QAction*>("mnuTrackMenuStop"), &QAction::triggered, this,
            &frmKantibo::mnuTrackMenuStop_Click);
    connect(timer1_, &QTimer::timeout, this, &frmKantibo::Timer1_Timer);
    connect(timer2_, &QTimer::timeout, this, &frmKantibo::Timer2_Timer);

    // Runs last, because it places only the controls already in the map.
    ApplyLayout();
}

QToolBar* frmKantibo::BuildToolBar(const char* name, QWidget* parent) {
    auto* bar = new QToolBar(parent);
    bar->setObjectName(name);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(16, 16));
    bar->setStyle(CompactToolBarStyle());
    bar->setMovable(false);
    bar->setFloatable(false);
    controls_[name] = bar;

    // A bar name not in kToolBars leaves places at 0, so the bar stays empty.
    int places = 0;
    for (const auto& entry : kToolBars)
        if (entry.name == name) places = entry.places;
    // Every place from 1 to places gets one action, either a button or a separator, so an action's
    // index is its place minus one; PlayBarButtonAction depends on this. If a place has more than
    // one table entry, the last one wins.
    for (int position = 1; position <= places; ++position) {
        const ToolBarButtonEntry* button = nullptr;
        for (const auto& entry : kToolBarButtons)
            if (entry.bar == name && entry.position == position) button = &entry;
        if (!button) {
            bar->addSeparator();
            continue;
        }
        QAction* action = bar->addAction(Text(button->caption));
        // The button widget gets the compact style as well, so its own width comes from
        // CompactStyle::sizeFromContents.
        if (QWidget* widget = bar->widgetForAction(action)) widget->setStyle(CompactToolBarStyle());
        // The key is kept as the action's data; DressToolBars matches icons to buttons by it.
        action->setData(Text(button->key));
        action->setObjectName(QString("%1_%2").arg(name, Text(button->key)));
        if (!button->tooltip.empty()) action->setToolTip(Text(button->tooltip));
        else if (QWidget* widget = bar->widgetForAction(action)) widget->setProperty(kNoToolTip, true);
        std::string barName = name;
        // Only Play, Pause and Repeat on the PlayBar toggle; SetPlayBarButtonPressed changes only
        // checkable actions.
        bool twoState = barName == "PlayBar" &&
                        (button->key == "Play" || button->key == "Pause" || button->key == "Repeat");
        action->setCheckable(twoState);
        const std::optional<BarCommand> command = ToolBarButtonCommand(barName, button->key);
        // A table entry with no command fails while the window is being built, not when the button
        // is first clicked.
        if (!command) throw std::logic_error("The tool-bar button " + barName + "." + std::string(button->key) +
                                             " names no command");
        // The command is copied into the handler, so it does not depend on the table entry once
        // the window is built.
        connect(action, &QAction::triggered, this, [this, c = *command] { RunBarCommand(m_, *context_, c); });
    }
    return bar;
}

// Icons are added in Form_Load, after construction; each action is matched to its table entry by
// bar name and the key held in its data.
void frmKantibo::DressToolBars() {
    for (const auto& bar : kToolBars) {
        auto* toolBar = qobject_cast<QToolBar*>(Control(std::string(bar.name)));
        if (!toolBar) continue;
        for (QAction* action : toolBar->actions()) {
            if (action->isSeparator()) continue;
            for (const auto& entry : kToolBarButtons)
                if (entry.bar == bar.name && Text(entry.key) == action->data().toString())
                    action->setIcon(ToolBarIcon(entry.picture));
        }
    }
}

void frmKantibo::ApplyLayout() {
    QWidget* inner = centralWidget();
    if (!inner) return;
    // Before the window is shown its size can be zero, so the design size stands in.
    int innerWidth = inner->width() > 0 ? inner->width() : ToPixels(kDesignInnerWidth);
    int innerHeightTwips = (inner->height() > 0 ? inner->height() : ToPixels(kDesignInnerHeight)) * kTwipsPerPixel;
    // The design layout is copied only once; after that each resize step changes the stored layout
    // for the current height.
    if (layout_.places.empty()) layout_ = DesignLayout();
    ApplyResizeStep(layout_, innerHeightTwips);
    // The status bar is docked along the bottom edge across the whole width.
    layout_.places["picStatusBar"].top = innerHeightTwips - kStatusBarHeight;

    // Scales horizontally by the current width against the design width in twips, giving pixels;
    // vertical places are only converted to pixels. With an inner width of 800 pixels, a control
    // whose left edge is half the design width goes to x = 400.
    auto scale = [&](int twips) { return twips * innerWidth / kDesignInnerWidth; };
    for (const auto& control : MainWindowDesign()) {
        QWidget* widget = Control(control.name);
        if (!widget) continue;
        const TwipsRect& place = layout_.places[control.name];
        // Placed at x = 0 across the full width, whatever its designed left edge and width.
        bool docked = std::string_view(control.name) == "picStatusBar";
        widget->setGeometry(docked ? 0 : scale(place.left), ToPixels(place.top),
                            docked ? innerWidth : scale(place.width), ToPixels(place.height));
        // Only controls with a font size in the layout get one; the rest keep the condensed font
        // they inherit.
        if (auto font = layout_.fontPoints.find(control.name); font != layout_.fontPoints.end()) {
            QFont f = widget->font();
            f.setPointSize(font->second);
            widget->setFont(f);
        }
    }
    // Raised above their siblings, which would otherwise paint over them where they overlap.
    for (const char* name : {"ListView1", "PlayListBar"})
        if (QWidget* widget = Control(name)) widget->raise();
    // This text is set on every call, resizes included.
    lblStatus_->setText("Click Add or Drag files to the PlayList window");
}

CommandLineOutcome frmKantibo::Form_Load(const std::vector<std::string>& arguments) {
    // The menu item is never checked this early: the options come later.
    if (!mnuPosition_->isChecked()) LoadFormPosition(*this, services_.settings);

    // Falls back to the primary screen when the window has none yet; it resizes only when the
    // placement's height differs from the current one, compared in twips.
    if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        QRect area = screen->geometry();
        LoadPlacement placement = PlacementForScreen(area.width() * kTwipsPerPixel, area.height() * kTwipsPerPixel,
                                                     height() * kTwipsPerPixel);
        if (placement.height != height() * kTwipsPerPixel) resize(width(), ToPixels(placement.height));
        if (placement.maximise) setWindowState(windowState() | Qt::WindowMaximized);
    }

    // No mixer or no volume control: the slider still works as a setting
    // (it goes to the options file) and sets nothing.
    volumeControlFound_ = services_.masterVolume.Open() && services_.masterVolume.FindVolumeControl();
    sliderVol_->setRange(1, 100);

    DressToolBars();
    const QString noIconPath = QString::fromStdString(JoinPath(services_.programFolder, "NoIcon.bmp"));
    // Only a plain file: reading a pipe would wait for a writer.
    const QPixmap noIcon = QFileInfo(noIconPath).isFile() ? QPixmap(noIconPath) : QPixmap();
    // The picture is set only when the file is a plain file that loads as an image.
    if (!noIcon.isNull()) qobject_cast<QLabel*>(Control("Picture2"))->setPixmap(noIcon);
    // The headers must exist before the columns are sized to fit.
    listView1_->addHeaders();
    listView1_->AutoSizeColumns();

    // Set before the change handler is connected, so this value does not reach the mixer through
    // it. The mixer is set to 75% of its maximum instead, rounded: a maximum of 1000 gives 750.
    sliderVol_->setValue(75);
    if (volumeControlFound_)
        services_.masterVolume.Set(static_cast<int32_t>(std::lround(services_.masterVolume.Maximum() * 0.75)));
    connect(sliderVol_, &QSlider::valueChanged, this, &frmKantibo::sliderVol_Change);

    services_.player.SetWait(true);
    services_.player.SetNotify(false);
    // The mailbox timer starts here and runs until Unload.
    timer2_->start();
    torvane1_->Load();

    CommandLineOutcome outcome = TakeCommandLineFile(m_, *ui_, arguments);
    // With several files on the command line the window exits before any options are read, so
    // Unload leaves the stored options file alone.
    if (outcome == CommandLineOutcome::SeveralFiles) ActionBarAction(m_, *context_, ActionBarCommand::Exit);
    return outcome;
}

void frmKantibo::LoadInstrumentList() {
    // Signals are blocked, so filling and clearing the list never runs cboInst_Click; each item
    // holds its index as data, and -1 leaves nothing selected.
    QSignalBlocker quiet(cboInst_);
    cboInst_->clear();
    for (size_t i = 0; i < kInstrumentModels.size(); ++i)
        cboInst_->addItem(kInstrumentModels[i], static_cast<int>(i));
    cboInst_->setCurrentIndex(-1);
}

void frmKantibo::LoadVoiceModes() {
    {
        // The default is set with signals blocked; the explicit call that follows applies it
        // exactly once.
        QSignalBlocker quiet(cboVoice_);
        cboVoice_->clear();
        for (size_t i = 0; i < kVoiceModes.size(); ++i) cboVoice_->addItem(kVoiceModes[i], static_cast<int>(i));
        cboVoice_->setCurrentIndex(kDefaultVoiceModeIndex);
    }
    cboVoice_Click();
}

void frmKantibo::ApplyOptions(const OptionsControls& controls) {
    // ShowVoiceModeEntry blocks signals, so the voice mode is applied by calling the click handler
    // directly; the model is applied the same way, and only if the options name one.
    ShowVoiceModeEntry(controls.voiceModeIndex);
    cboVoice_Click();
    if (controls.modelIndex) {
        ShowModelEntry(*controls.modelIndex);
        cboInst_Click();
    }
    // sliderVol_Change is connected by now, so a new value also goes to the mixer.
    if (controls.volumeSlider) sliderVol_->setValue(*controls.volumeSlider);
    if (controls.restoreDefaultPositions) mnuPosition_->setChecked(*controls.restoreDefaultPositions);
    auto colour = [&](const char* name, bool on) {
        // Paints only: an option that is off leaves the button's style sheet as it is.
        if (!on) return;
        QWidget* button = Control(name);
        button->setStyleSheet(QString("background-color: #%1;").arg(kAutoOnColour, 6, 16, QChar('0')));
    };
    colour("cmdAutoVol", m_.options.AutoSet == 1);
    colour("cmdAutoVolMix", m_.options.AutoSetVolandMix == 1);
    // Unload writes the options file only once this flag is set.
    optionsRead_ = true;
}

OptionsControls frmKantibo::CurrentOptionsControls() const {
    OptionsControls controls;
    controls.voiceModeIndex = cboVoice_->currentIndex();
    // With no instrument selected (index -1) the model stays empty, and ApplyOptions will then
    // leave the list as it is.
    if (cboInst_->currentIndex() >= 0) controls.modelIndex = cboInst_->currentIndex();
    controls.volumeSlider = sliderVol_->value();
    controls.restoreDefaultPositions = mnuPosition_->isChecked();
    return controls;
}

void frmKantibo::PlaceWindow() {
    // The stored place is loaded first; when restore-defaults is checked, a default place for the
    // current screen width replaces it. With no screen, the design width stands in.
    LoadFormPosition(*this, services_.settings);
    if (!mnuPosition_->isChecked()) return;
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    int screenWidth = screen ? screen->geometry().width() * kTwipsPerPixel : kDesignInnerWidth;
    TwipsRect place = DefaultWindowPlace(screenWidth);
    resize(ToPixels(place.width), ToPixels(place.height));
    PlaceWindowFrame(*this, QPoint(ToPixels(place.left), ToPixels(place.top)));
}

// MainWindowPort

QAction* frmKantibo::PlayBarButtonAction(PlayBarButton button) const {
    // Place 0 or a place past the end gives null, so every caller can pass any button.
    int position = PlayBarPosition(button);
    QList<QAction*> actions = playBar_->actions();
    return position >= 1 && position <= actions.size() ? actions[position - 1] : nullptr;
}

void frmKantibo::SetPlayBarButtonPressed(PlayBarButton button, bool pressed) {
    if (QAction* action = PlayBarButtonAction(button)) {
        // The pressed state changes only on toggle buttons; on the others the call does nothing.
        if (action->isCheckable()) action->setChecked(pressed);
    }
    // Only Play and Repeat are mirrored on the compact player, and only when that window is
    // registered and has its bar.
    if (button != PlayBarButton::Play && button != PlayBarButton::Repeat) return;
    // The compact player's bar: button 1 is Play, button 8 Repeat.
    QWidget* compact = registry_.Get("frmminiKantibo");
    auto* bar = compact ? compact->findChild<QToolBar*>("PlayBarNoTxt") : nullptr;
    if (!bar) return;
    int position = button == PlayBarButton::Play ? 1 : 8;
    QList<QAction*> actions = bar->actions();
    // The place is checked against the bar's length before it is indexed.
    if (position <= actions.size() && actions[position - 1]->isCheckable()) actions[position - 1]->setChecked(pressed);
}

bool frmKantibo::IsPlayBarButtonPressed(PlayBarButton button) const {
    QAction* action = PlayBarButtonAction(button);
    // A missing action reads as not pressed.
    return action && action->isChecked();
}

void frmKantibo::SetPlayBarButtonEnabled(PlayBarButton button, bool enabled) {
    if (QAction* action = PlayBarButtonAction(button)) action->setEnabled(enabled);
}

void frmKantibo::SetMainTimeText(const std::string& text) { lblTime_->setText(QString::fromStdString(text)); }

void frmKantibo::SetCompactTimeText(const std::string& text) {
    QWidget* compact = registry_.Get("frmminiKantibo");
    // Does nothing while the compact player is not loaded or has no such label.
    if (auto* label = compact ? compact->findChild<QLabel*>("lblTime") : nullptr)
        label->setText(QString::fromStdString(text));
}

void frmKantibo::SetCompactFileText(const std::string& text) {
    QWidget* compact = registry_.Get("frmminiKantibo");
    if (auto* label = compact ? compact->findChild<QLabel*>("lblFile") : nullptr)
        label->setText(QString::fromStdString(text));
}

int frmKantibo::ProgressMax() const { return progressBar1_->maximum(); }

void frmKantibo::SetElapsedTimerRunning(bool running) {
    if (running) timer1_->start();
    else timer1_->stop();
}

bool frmKantibo::IsElapsedTimerRunning() const { return timer1_->isActive(); }

void frmKantibo::ShowModelEntry(int index) {
    QSignalBlocker quiet(cboInst_);
    // An index past the end clears the selection; signals are blocked, so the click handler does
    // not run.
    cboInst_->setCurrentIndex(index < cboInst_->count() ? index : -1);
}

void frmKantibo::ShowVoiceModeEntry(int index) {
    QSignalBlocker quiet(cboVoice_);
    cboVoice_->setCurrentIndex(index < cboVoice_->count() ? index : -1);
}

void frmKantibo::ScrollPlayListRowIntoView(size_t index) {
    // An index with no row gives a null item, and the view does not scroll.
    if (QTreeWidgetItem* item = listView1_->topLevelItem(static_cast<int>(index))) listView1_->scrollToItem(item);
}

void frmKantibo::CloseMainWindow() { close(); }

void frmKantibo::Repaint() { repaint(); }

void frmKantibo::HideMainWindow() { hide(); }

void frmKantibo::HideCaptionedWindows() {
    // The windows as they are when the command starts, taken once.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (window->isWindow() && !window->windowTitle().isEmpty() && !qobject_cast<QMenu*>(window)) window->hide();
}

// Handlers

void frmKantibo::cboInst_Click() {
    // The voice view's combo box is passed along with the index, and the voice catalogue is
    // refreshed afterwards.
    ChooseTargetModel(m_, *context_, cboInst_->currentIndex(), voiceViewCombo_);
    ShowVoiceCatalogue(registry_);
}

void frmKantibo::cboVoice_Click() { ChooseVoiceMode(m_, *context_, cboVoice_->currentIndex()); }

void frmKantibo::cmdAutoVol_Click() { AutoVolumeClicked(m_, *context_, false); }

void frmKantibo::cmdAutoVolMix_Click() { AutoVolumeClicked(m_, *context_, true); }

void frmKantibo::cmdVolChange_Click() { ManualVolumeClicked(m_, *context_); }

void frmKantibo::cmdMidiDevice_Click() {
    // The sound output (synthesizer or a keyboard on a MIDI port) is chosen
    // in the player's own settings window.
    registry_.Show("frmMidiDevice");
}

// The hidden mnemonic buttons run the same commands as the PlayBar's Play and Stop.
void frmKantibo::cmdPlay_Click() { kantibo::PlayBarAction(m_, *context_, PlayBarCommand::Play); }

void frmKantibo::cmdStop_Click() { kantibo::PlayBarAction(m_, *context_, PlayBarCommand::Stop); }

void frmKantibo::sliderVol_Change(int value) {
    // With no volume control, the value stays only on the slider, from which the options file
    // takes it.
    if (volumeControlFound_) services_.masterVolume.Set(MixerValueFromSlider(value));
}

void frmKantibo::ListView1_ItemClick(int index) {
    // A negative index means no row was hit and is ignored.
    if (index >= 0) PlayListRowClicked(m_, *context_, static_cast<size_t>(index));
}

void frmKantibo::ListView1_DblClick(int index) {
    if (index >= 0) PlayListRowDoubleClicked(m_, *context_, static_cast<size_t>(index));
}

void frmKantibo::ListView1_ColumnClick(int column) {
    // The cursor is saved, shown as busy and put back, and repaints are off while the rows are
    // sorted, so the view redraws once at the end.
    QCursor previous = listView1_->cursor();
    listView1_->setCursor(Qt::WaitCursor);
    listView1_->setUpdatesEnabled(false);
    // The column's tag picks the sort kind; cells are read with the locale readers.
    SortPlayListByColumn(playList_, column, SortKindForTag(listView1_->columnTag(column).toStdString()),
                         LocaleCellReaders());
    listView1_->setUpdatesEnabled(true);
    listView1_->setCursor(previous);
}

void frmKantibo::ListView1_MouseDown(const QPoint& globalPosition) { trackMenu_->popup(globalPosition); }

void frmKantibo::mnuTrackMenuOpen_Click() { PlayListAction(m_, *context_, PlayListCommand::Add); }

void frmKantibo::mnuTrackMenuPlay_Click() { TrackMenuPlay(m_, *context_); }

void frmKantibo::mnuTrackMenuStop_Click() { TrackMenuStop(m_, *context_); }

// Called through the done handler set in the constructor.
void frmKantibo::mmc1_Done(int notifyCode) { OnPlayerDone(m_, *context_, notifyCode); }

void frmKantibo::Timer1_Timer() { ElapsedTimerTick(m_, *context_); }

void frmKantibo::Timer2_Timer() { MailboxTick(m_, *context_); }

void frmKantibo::OpenManual() { OpenInformation("Kantibo.rtf", false); }

void frmKantibo::OpenInformation(const std::string& document, bool quickStartSize) {
    const QString missing = QString::fromStdString("Cannot find the Information File named " + document);
    QString path = QString::fromStdString(JoinPath(services_.programFolder, document));
    // The whole file is read only to show that it can be read; its content is not kept, and any
    // failure shows the missing-file message.
    try {
        // Whole, as the viewer reads it: a pipe in its place is refused, not
        // waited on.
        ReadWholeFile(JoinPath(services_.programFolder, document));
    } catch (const std::exception&) {
        ui_->ShowMessage(missing.toStdString());
        return;
    }
    QWidget* viewer = registry_.Get("frmInfo");
    if (!viewer) return;
    // The viewer loads the document itself, indented 600 twips on the left
    // and on the right 400 for the manual, 300 for the narrower guide.
    const int rightIndentTwips = quickStartSize ? 300 : 400;
    bool loaded = false;
    // Called by name at run time: if the viewer has no such method, or it returns false, the same
    // missing-file message is shown.
    if (!QMetaObject::invokeMethod(viewer, "LoadDocument", Q_RETURN_ARG(bool, loaded), Q_ARG(QString, path),
                                   Q_ARG(int, 600), Q_ARG(int, rightIndentTwips)) ||
        !loaded) {
        ui_->ShowMessage(missing.toStdString());
        return;
    }
    // Only the quick-start guide gets the fixed 6000-twip width; both documents take the main
    // window's height, and the text area is 1000 twips shorter, never below zero.
    if (quickStartSize) viewer->resize(ToPixels(6000), viewer->height());
    viewer->resize(viewer->width(), height());
    if (QWidget* text = viewer->findChild<QWidget*>("rtfInfo")) {
        text->resize(text->width(), std::max(0, height() - ToPixels(1000)));
        if (quickStartSize) text->resize(std::max(0, viewer->width() - ToPixels(300)), text->height());
    }
    registry_.Show("frmInfo");
}

// Window events

void frmKantibo::closeEvent(QCloseEvent* event) {
    // The close request: the player stops; the close is never refused.
    services_.player.SendCommand(PlayerCommand::Stop);
    // Unload runs before the close is accepted, so options and window places are saved while the
    // widgets still exist.
    Unload();
    event->accept();
}

void frmKantibo::Unload() {
    // Guarded, so reaching it twice does nothing more.
    if (unloaded_) return;
    unloaded_ = true;
    // The timers stop first, so no tick runs on collections that are released below.
    timer1_->stop();
    timer2_->stop();
    // A run that ended before the options were read (several files on the
    // command line) keeps the user's stored options.
    if (optionsRead_) WriteOptionsFile(m_, *ui_, CurrentOptionsControls(), services_.programFolder);
    // From here on a step that fails is passed over and the next one runs:
    // nothing keeps the window open or leaves its close.
    PassingOverFailure([this] { registry_.UnloadAll(); });
    PassingOverFailure([this] {
        if (browsers_) browsers_->CloseAll();
    });
    PassingOverFailure([this] { ClosePrintPreview(); });
    PassingOverFailure([this] { ReleaseCollections(m_); });
    PassingOverFailure([this] {
        // A minimised window's place is not stored.
        if (!isMinimized()) SaveFormPosition(*this, services_.settings);
    });
}

void frmKantibo::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Every resize lays the controls out again at the new size.
    ApplyLayout();
}

void frmKantibo::mousePressEvent(QMouseEvent* event) {
    // A press that reaches the window itself starts a drag. A second button pressed during the
    // drag keeps the first starting point.
    if (!dragging_) {
        dragging_ = true;
        dragStart_ = event->position().toPoint();
    }
    QMainWindow::mousePressEvent(event);
}

void frmKantibo::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) {
        // Measured in the window's own coordinates, so the grabbed spot stays
        // under the pointer.
        if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
            move(pos() + event->position().toPoint() - dragStart_);
        repaint();
    }
    QMainWindow::mouseMoveEvent(event);
}

void frmKantibo::mouseReleaseEvent(QMouseEvent* event) {
    // Any button released ends the drag.
    dragging_ = false;
    QMainWindow::mouseReleaseEvent(event);
}

bool frmKantibo::eventFilter(QObject* watched, QEvent* event) {
    // The filter is installed on the whole application, so it sees every object's events. Only the
    // flagged tool buttons lose their tooltips; returning true swallows the event.
    if (event->type() == QEvent::ToolTip && watched->property(kNoToolTip).toBool()) return true;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Once per key press: a key the focus widget ignores passes to its
        // parents, and the filter sees each of them.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : this;
        // Only the focus widget, or this window when nothing has focus, and only inside this
        // window: F1 in a browser or any other top-level window does not open the manual. An
        // object that is not a widget never matches.
        if (widget == target && widget->window() == this) OpenManual();
    }
    // Never consumes the event, so F1 still reaches the focus widget after the manual opens.
    return false;
}

}  // namespace kantibo
