/*
 * Shows four numbered pad options and a Play button. Play disables the options, auditions the
 * chosen pad through playPads, and enables them again only if the window still exists afterwards.
 */
#include "playback/windows/PadWindow.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "playback/PadAudition.h"

namespace kantibo {

frmPad::frmPad(KantiboModule1& m, CommandContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window), m_(m), ctx_(ctx) {
    setObjectName(kPadWindowName);
    setWindowTitle("Select Pad and Play");
    auto* layout = new QHBoxLayout(this);
    // Pad n is stored at index n - 1 and named "optPad" followed by n.
    for (int pad = 1; pad <= 4; ++pad) {
        auto* option = new QRadioButton(QString::number(pad), this);
        option->setObjectName(QString("optPad%1").arg(pad));
        layout->addWidget(option);
        optPad_[static_cast<size_t>(pad - 1)] = option;
    }
    layout->addSpacing(12);
    auto* play = new QPushButton(style()->standardIcon(QStyle::SP_MediaPlay), QString(), this);
    play->setObjectName("cmdPlay");
    play->setToolTip("Click to start play");
    play->setIconSize(QSize(24, 24));
    play->setMinimumSize(48, 36);
    layout->addWidget(play);
    connect(play, &QPushButton::clicked, this, &frmPad::cmdPlay_Click);
}

// The first checked option wins. No option is checked at construction, so 0 stays possible until
// one is clicked.
int frmPad::ChosenPad() const {
    for (size_t i = 0; i < optPad_.size(); ++i)
        if (optPad_[i]->isChecked()) return static_cast<int>(i) + 1;
    return 0;
}

void frmPad::SetPadsEnabled(bool enabled) {
    for (QRadioButton* option : optPad_) option->setEnabled(enabled);
}

void frmPad::cmdPlay_Click() {
    SetPadsEnabled(false);
    // The wait for the end of the play runs the event loop: a timer's work
    // may unload the views meanwhile.
    QPointer<frmPad> self(this);
    // ChosenPad may be 0 here, because Play is not held back while no pad is chosen.
    playPads(m_, ctx_.ui, ctx_.player, ctx_.programFolder, ChosenPad());
    // Without this check, a window unloaded during the play would be touched after it was
    // destroyed.
    if (self) SetPadsEnabled(true);
}

}  // namespace kantibo
