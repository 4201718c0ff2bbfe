#include "voices/windows/frmFixes.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/FormPosition.h"

namespace kantibo {
namespace {

constexpr int kHeightTwips = 9050;
constexpr int kWidthTwips = 9600;

}  // namespace

frmFixes::frmFixes(VoiceWindowServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), restored_(services_.m.ImageRestored, [this] { WLCheck1_Click(); }) {
    setObjectName(kCorrectionsReportName);
    setWindowTitle("Kantibo Diagnostic Corrections");
    auto* layout = new QVBoxLayout(this);
    auto* label1 = new QLabel(
        "As Kantibo opens and processes a file, it fixes problems that it encounters. The following is a report on "
        "the conditions detected in the current file.",
        this);
    label1->setObjectName("Label1");
    label1->setWordWrap(true);
    layout->addWidget(label1);
    // Two columns of boxes, so all 29 fit the report's height.
    auto* grid = new QGridLayout;
    const int perColumn = (kReportedCorrections + 1) / 2;
    for (size_t i = 0; i < boxes_.size(); ++i) {
        auto* box = new QCheckBox(kEditFlagCaptions[i], this);
        box->setObjectName(QString("WLCheck1_%1").arg(i));
        if (*kEditFlagToolTips[i]) box->setToolTip(kEditFlagToolTips[i]);
        connect(box, &QCheckBox::clicked, this, &frmFixes::WLCheck1_Click);
        const int at = static_cast<int>(i);
        grid->addWidget(box, at % perColumn, at / perColumn);
        boxes_[i] = box;
    }
    layout->addLayout(grid);
    layout->addStretch(1);
    auto* cmdClose = new QPushButton("&Close", this);
    cmdClose->setObjectName("cmdClose");
    cmdClose->setToolTip("Exit this window");
    connect(cmdClose, &QPushButton::clicked, this, &frmFixes::cmdClose_Click);
    layout->addWidget(cmdClose, 0, Qt::AlignRight);

    resize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));
    PlaceWindow(*this, services_, false);
    resize(width(), TwipsToPixels(kHeightTwips));
    WLCheck1_Click();
}

void frmFixes::WLCheck1_Click() {
    for (size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->setChecked(services_.m.EditFlags[i]);
}

void frmFixes::cmdClose_Click() { close(); }

void frmFixes::closeEvent(QCloseEvent* event) {
    if (isVisible()) StorePlace(*this, services_);
    event->accept();
    if (services_.unload) services_.unload(this);
}

}  // namespace kantibo
