/*
 * A frameless, fixed-size compact player strip that stands in for the main window. Its play bar is
 * built from kCompactPlayBarButtons by place. Each click is routed through the shared command
 * context to the same bar commands the main play bar runs. The return button copies the strip's
 * Repeat state to the main window's play bar before hiding the strip. The strip's place is saved
 * on close and reloaded at construction and on each activation, unless restoreDefaultPositions is
 * given and returns true.
 */
#include "mainwindow/windows/frmminiKantibo.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/FormPosition.h"
#include "events/windows/WindowDrag.h"
#include "mainwindow/BarCommandKeys.h"
#include "mainwindow/CompactPlayBarTable.h"
#include "mainwindow/windows/ToolBarPictures.h"
#include "platform/windows/FormPositionWindow.h"
#include "playback/Dispatchers.h"
#include "playback/MainWindowPort.h"

namespace kantibo {
namespace {

constexpr int kExitPicture = 24;   // the action bar's Exit
constexpr int kStripPicture = 39;  // the action bar's Mini

// Converts by length, so the text need not be null-terminated; its bytes are read as Latin-1.
QString Text(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

QToolButton* PictureButton(QWidget* parent, const char* name, const QIcon& picture, const char* tooltip) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(picture);
    button->setToolTip(tooltip);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

frmminiKantibo::frmminiKantibo(CompactPlayerServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), services_(std::move(services)) {
    setObjectName(kCompactPlayerName);
    DragByBackground(*this);
    BuildControls();
    // Whatever size the user drags, the strip keeps its own.
    setFixedSize(kCompactPlayerWidthTwips / kTwipsPerPixel, kCompactPlayerHeightTwips / kTwipsPerPixel);

    // The load step; each step that fails is skipped.
    if (services_.mainFileName) lblFile_->setText(services_.mainFileName());
    // The strip is first centred horizontally on the primary screen, 0 when there is no screen or
    // the strip is wider. For example, a 1920-pixel screen and a 600-pixel strip give left = 660.
    // The saved place then replaces this unless default positions are being restored.
    QScreen* screen = QGuiApplication::primaryScreen();
    int left = screen ? std::max(0, (screen->geometry().width() - width()) / 2) : 0;
    PlaceWindowFrame(*this, QPoint(left, kCompactPlayerTopTwips / kTwipsPerPixel));
    if (!services_.restoreDefaultPositions || !services_.restoreDefaultPositions())
        LoadFormPosition(*this, services_.settings);
}

// One raised panel holds, left to right, the picture, the play bar, the file name over a thin
// progress bar, the time label, a divider, and the return and exit buttons. The name-and-progress
// column is the only part given stretch.
void frmminiKantibo::BuildControls() {
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName("Frame1");
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(frame);

    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);

    auto* picture1 = new QLabel(frame);
    picture1->setObjectName("Picture1");
    picture1->setPixmap(ToolBarPicture(kStripPicture, PictureState::Normal, 24));
    row->addWidget(picture1);

    playBarNoTxt_ = new QToolBar(frame);
    playBarNoTxt_->setObjectName("PlayBarNoTxt");
    playBarNoTxt_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    playBarNoTxt_->setIconSize(QSize(20, 20));
    playBarNoTxt_->setMovable(false);
    playBarNoTxt_->setFloatable(false);
    // Each place from 1 to kCompactPlayBarPlaces gets the button whose position matches, the last
    // match winning, or a separator when none matches. Each place thus owns exactly one action in
    // order.
    for (int position = 1; position <= kCompactPlayBarPlaces; ++position) {
        const CompactPlayBarEntry* entry = nullptr;
        for (const auto& button : kCompactPlayBarButtons)
            if (button.position == position) entry = &button;
        if (!entry) {
            playBarNoTxt_->addSeparator();
            continue;
        }
        // The key stored in the action's data is what PlayBarNoTxt_ButtonClick dispatches on.
        QAction* action = playBarNoTxt_->addAction(ToolBarIcon(entry->picture), QString());
        action->setData(Text(entry->key));
        action->setObjectName(QString("PlayBarNoTxt_%1").arg(Text(entry->key)));
        action->setToolTip(Text(entry->tooltip));
        // Only the Play and Repeat places toggle; the other buttons act once per click.
        action->setCheckable(position == kCompactPlayPosition || position == kCompactRepeatPosition);
    }
    connect(playBarNoTxt_, &QToolBar::actionTriggered, this, &frmminiKantibo::PlayBarNoTxt_ButtonClick);
    row->addWidget(playBarNoTxt_);

    auto* nameAndProgress = new QVBoxLayout;
    nameAndProgress->setSpacing(1);
    lblFile_ = new QLabel(frame);
    lblFile_->setObjectName("lblFile");
    lblFile_->setMinimumWidth(120);
    nameAndProgress->addWidget(lblFile_);
    progressBar1_ = new QProgressBar(frame);
    progressBar1_->setObjectName("ProgressBar1");
    progressBar1_->setTextVisible(false);
    progressBar1_->setRange(0, 100);
    progressBar1_->setValue(0);
    progressBar1_->setFixedHeight(8);
    nameAndProgress->addWidget(progressBar1_);
    row->addLayout(nameAndProgress, 1);

    lblTime_ = new QLabel("0/0 00.00 00:00", frame);
    lblTime_->setObjectName("lblTime");
    lblTime_->setFrameShape(QFrame::StyledPanel);
    lblTime_->setAlignment(Qt::AlignCenter);
    lblTime_->setMinimumWidth(110);
    row->addWidget(lblTime_);

    auto* picture2 = new QFrame(frame);
    picture2->setObjectName("Picture2");
    picture2->setFrameShape(QFrame::VLine);
    picture2->setFrameShadow(QFrame::Sunken);
    row->addWidget(picture2);

    auto* cmdMax = PictureButton(frame, "cmdMax", style()->standardIcon(QStyle::SP_TitleBarMaxButton),
                                 "Return to normal player");
    auto* cmdExit = PictureButton(frame, "cmdExit", ToolBarIcon(kExitPicture, 16), "Exit Kantibo");
    connect(cmdMax, &QToolButton::clicked, this, &frmminiKantibo::cmdMax_Click);
    connect(cmdExit, &QToolButton::clicked, this, &frmminiKantibo::cmdExit_Click);
    row->addWidget(cmdMax);
    row->addWidget(cmdExit);
}

// QToolBar counts separators among its actions, so index position-1 is the action built for that
// place. Places outside 1 to the action count give null.
QAction* frmminiKantibo::BarButton(int position) const {
    QList<QAction*> actions = playBarNoTxt_->actions();
    return position >= 1 && position <= actions.size() ? actions[position - 1] : nullptr;
}

void frmminiKantibo::PlayBarNoTxt_ButtonClick(QAction* button) {
    // If ToolBarButtonCommand maps the key for "PlayBar", that command runs. Any other key goes to
    // PlayBarAction unchanged.
    const std::string key = button->data().toString().toStdString();
    // A click on Play while a file plays or pauses has just released it.
    if (key == "Play" && services_.ctx.window.IsElapsedTimerRunning()) button->setChecked(true);
    // The strip's buttons are the main play bar's, Batch included: it
    // starts the batch run as the main bar's Batch does.
    if (const std::optional<BarCommand> command = ToolBarButtonCommand("PlayBar", key))
        RunBarCommand(services_.m, services_.ctx, *command);
    else
        PlayBarAction(services_.m, services_.ctx, key);
}

void frmminiKantibo::cmdMax_Click() {
    // The completion handler reads only the main bar's Repeat.
    QAction* repeat = BarButton(kCompactRepeatPosition);
    // A missing or unchecked Repeat button leaves the main Repeat unpressed. The strip is hidden
    // before the main window is shown.
    services_.ctx.window.SetPlayBarButtonPressed(PlayBarButton::Repeat, repeat && repeat->isChecked());
    hide();
    if (services_.showMainWindow) services_.showMainWindow();
}

void frmminiKantibo::cmdExit_Click() {
    if (services_.exitProgram) services_.exitProgram();
}

// Activation applies the same rule as the constructor, so the strip returns to its saved place
// each time it comes forward.
bool frmminiKantibo::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate &&
        (!services_.restoreDefaultPositions || !services_.restoreDefaultPositions()))
        LoadFormPosition(*this, services_.settings);
    return QWidget::event(event);
}

// The close is accepted even when storing the place throws.
void frmminiKantibo::closeEvent(QCloseEvent* event) {
    try {
        SaveFormPosition(*this, services_.settings);
    } catch (const std::exception&) {
        // A place that cannot be stored is not worth keeping the window for.
    }
    event->accept();
}

}  // namespace kantibo
