#include "voices/windows/frmSearch.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "foundation/FormPosition.h"
#include "foundation/ReportErrors.h"
#include "platform/windows/FormPositionWindow.h"
#include "platform/windows/KeyPreview.h"
#include "voices/VoiceCatalogueSearch.h"
#include "voices/windows/frmVoiceView.h"

namespace kantibo {
namespace {

constexpr int kRightOfVoiceViewTwips = 6000;
constexpr int kBelowVoiceViewTwips = 2200;
constexpr const char* kEnterSomething = "please enter something to search for";

}  // namespace

frmSearch::frmSearch(VoiceWindowServices services, frmVoiceView* voiceView, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), voiceView_(voiceView) {
    setObjectName(kVoiceSearchName);
    setWindowTitle("Voice Search");
    auto* grid = new QGridLayout(this);
    auto* label1 = new QLabel("Enter Text to search for", this);
    label1->setObjectName("Label1");
    txtFind_ = new QLineEdit(this);
    txtFind_->setObjectName("txtFind");
    cmdFind_ = new QPushButton("Find First", this);
    cmdFind_->setObjectName("cmdFind");
    cmdFind_->setToolTip("Find first occurance");
    cmdAgain_ = new QPushButton("Find Next", this);
    cmdAgain_->setObjectName("cmdAgain");
    cmdAgain_->setToolTip("Find next occurance");
    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName("lblStatus");
    cmdExit_ = new QPushButton("&Close", this);
    cmdExit_->setObjectName("cmdExit");
    cmdExit_->setToolTip("Exit this window");
    grid->addWidget(label1, 0, 0, 1, 3);
    grid->addWidget(txtFind_, 1, 0, 1, 3);
    grid->addWidget(cmdFind_, 2, 0);
    grid->addWidget(cmdAgain_, 2, 1);
    grid->addWidget(cmdExit_, 2, 2);
    grid->addWidget(lblStatus_, 3, 0, 1, 3);

    connect(cmdFind_, &QPushButton::clicked, this, &frmSearch::cmdFind_Click);
    connect(cmdAgain_, &QPushButton::clicked, this, &frmSearch::cmdAgain_Click);
    connect(cmdExit_, &QPushButton::clicked, this, &frmSearch::cmdExit_Click);
    new KeyPreview(*this, [this](const QKeyEvent& key) {
        if (KeyPreview::Is(key, Qt::Key_F, Qt::ControlModifier) || KeyPreview::Is(key, Qt::Key_Return) ||
            KeyPreview::Is(key, Qt::Key_Enter)) {
            cmdFind_->click();
            return true;
        }
        if (KeyPreview::Is(key, Qt::Key_F3)) {
            cmdAgain_->click();
            return true;
        }
        return false;
    });

    if (voiceView_) {
        const QPoint corner = voiceView_->frameGeometry().topLeft();
        PlaceWindowFrame(*this, QPoint(corner.x() + TwipsToPixels(kRightOfVoiceViewTwips),
                                       corner.y() + TwipsToPixels(kBelowVoiceViewTwips)));
    }
    raise();
}

bool frmSearch::TakeSearchText() {
    searchText_ = txtFind_->text().toStdString();
    if (!searchText_.empty()) return true;
    services_.ui.ShowMessage(kEnterSomething);
    return false;
}

void frmSearch::SearchOn() {
    if (!voiceView_) return;
    QComboBox& choice = voiceView_->VoiceChoice();
    for (; position_ < choice.count(); ++position_) {
        if (ContainsIgnoringCase(choice.itemText(position_).toStdString(), searchText_)) {
            choice.setCurrentIndex(position_);
            lblStatus_->setText("Item found");
            return;
        }
        lblStatus_->setText("Item not found");
    }
}

void frmSearch::cmdFind_Click() {
    try {
        if (!TakeSearchText()) return;
        lblStatus_->clear();
        position_ = 0;
        SearchOn();
    } catch (const std::exception& error) {
        ReportErrors(services_.ui, error, "Find");
    }
}

void frmSearch::cmdAgain_Click() {
    try {
        if (!TakeSearchText()) return;
        ++position_;
        SearchOn();
    } catch (const std::exception& error) {
        ReportErrors(services_.ui, error, "FindAgain");
    }
}

void frmSearch::cmdExit_Click() { close(); }

void frmSearch::closeEvent(QCloseEvent* event) {
    event->accept();
    if (services_.unload) services_.unload(this);
}

}  // namespace kantibo
