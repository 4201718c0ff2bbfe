#include "styles/windows/frmMarkerView.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/ProgramFolder.h"
#include "foundation/ReportErrors.h"
#include "platform/Player.h"
#include "platform/windows/FormPositionWindow.h"
#include "styles/MarkerViewRows.h"

namespace kantibo {
namespace {

constexpr int kPlainWidthTwips = 4290;
constexpr int kStyleWidthTwips = 7020;
constexpr int kBesideMainWindowTwips = 7000;
constexpr std::array<const char*, kStyleParts> kPartCaptions{"Sub Rhythm", "Rhythm", "Bass",     "Chord 1",
                                                             "Chord 2",    "Pad",    "Phrase 1", "Phrase 2"};

void Colour(QCheckBox* box, const char* colourWhenTicked) {
    box->setStyleSheet(box->isChecked() ? QString("QCheckBox { background-color: %1; }").arg(colourWhenTicked)
                                        : QString());
}

}  // namespace

frmMarkerView::frmMarkerView(StyleWindowServices services, QWidget* parent)
    : ReloadingView(std::move(services), kMarkerViewName, true, parent) {
    setWindowTitle(" Marker View");
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* label1 = new QLabel("To Play a section, double click it, or click once and depress the Play button below", this);
    label1->setObjectName("Label1");
    label1->setWordWrap(true);
    left->addWidget(label1);
    listView1_ = MakeReportList(this, "ListView1", "Double click to play a section");
    listView1_->header()->setSectionsClickable(true);
    left->addWidget(listView1_, 1);

    auto* buttons = new QGridLayout;
    cmdPlay_ = new QPushButton(style()->standardIcon(QStyle::SP_MediaPlay), "", this);
    cmdPlay_->setObjectName("cmdPlay");
    cmdPlay_->setToolTip("Play selected section");
    cmdExit_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), "", this);
    cmdExit_->setObjectName("cmdExit");
    cmdExit_->setToolTip("Exit this window");
    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName("lblStatus");
    // "Loading and Playing...." wraps between the buttons and the captions
    // under them rather than widening the window.
    lblStatus_->setWordWrap(true);
    lblStatus_->setAlignment(Qt::AlignCenter);
    auto* label2 = new QLabel(" &Play Selected Section", this);
    label2->setObjectName("Label2");
    label2->setBuddy(cmdPlay_);
    auto* label3 = new QLabel("&Close", this);
    label3->setObjectName("Label3");
    label3->setBuddy(cmdExit_);
    buttons->addWidget(cmdPlay_, 0, 0, Qt::AlignHCenter);
    buttons->addWidget(lblStatus_, 0, 1, 2, 1, Qt::AlignCenter);
    buttons->addWidget(cmdExit_, 0, 2, Qt::AlignHCenter);
    buttons->addWidget(label2, 1, 0, Qt::AlignHCenter);
    buttons->addWidget(label3, 1, 2, Qt::AlignHCenter);
    left->addLayout(buttons);
    outer->addLayout(left, 1);
    fraPlayControl_ = BuildPlayControl();
    outer->addWidget(fraPlayControl_);

    connect(cmdPlay_, &QPushButton::clicked, this, &frmMarkerView::cmdPlay_Click);
    connect(cmdExit_, &QPushButton::clicked, this, &frmMarkerView::cmdExit_Click);
    connect(listView1_, &QTreeWidget::itemDoubleClicked, this, [this] { cmdPlay_->click(); });
    connect(listView1_->header(), &QHeaderView::sectionClicked, this, &frmMarkerView::ListView1_ColumnClick);
    resize(Px(kPlainWidthTwips), Px(4800));
    Form_Load();
}

QWidget* frmMarkerView::BuildPlayControl() {
    auto* frame = new QGroupBox("Single Section Play Control", this);
    frame->setObjectName("fraPlayControl");
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel("Mute", frame), 0, 1, Qt::AlignHCenter);
    grid->addWidget(new QLabel("Solo", frame), 0, 2, Qt::AlignHCenter);
    for (int i = 0; i < kStyleParts; ++i) {
        const auto slot = static_cast<size_t>(i);
        grid->addWidget(new QLabel(kPartCaptions[slot], frame), i + 1, 0);
        chkMute_[slot] = new QCheckBox(frame);
        chkMute_[slot]->setObjectName(QString("chkMute_%1").arg(i));
        chkSolo_[slot] = new QCheckBox(frame);
        chkSolo_[slot]->setObjectName(QString("chkSolo_%1").arg(i));
        grid->addWidget(chkMute_[slot], i + 1, 1, Qt::AlignHCenter);
        grid->addWidget(chkSolo_[slot], i + 1, 2, Qt::AlignHCenter);
        connect(chkMute_[slot], &QCheckBox::toggled, this, [this, i] { chkMute_Click(i); });
        connect(chkSolo_[slot], &QCheckBox::toggled, this, [this, i] { chkSolo_Click(i); });
    }
    grid->setRowStretch(kStyleParts + 1, 1);
    chkMute_[0]->setToolTip("Mute the sound from this section");
    chkSolo_[0]->setToolTip("Solo the sound from this section");
    return frame;
}

void frmMarkerView::ClearPartBoxes() {
    for (auto* boxes : {&chkMute_, &chkSolo_})
        for (QCheckBox* box : *boxes) box->setChecked(false);
    for (QCheckBox* box : chkMute_) Colour(box, "red");
}

void frmMarkerView::Form_Load() {
    const bool isStyle = services_.m.file.IsStyle;
    // A window loaded afresh has no box ticked.
    ClearPartBoxes();
    fraPlayControl_->setVisible(isStyle);
    resize(Px(isStyle ? kStyleWidthTwips : kPlainWidthTwips), height());
    if (services_.hooks.restoreDefaultPositions && services_.hooks.restoreDefaultPositions()) {
        if (services_.hooks.mainWindowPlace) {
            const auto [left, top, width] = services_.hooks.mainWindowPlace();
            PlaceWindowFrame(*this, QPoint(left + width - Px(kBesideMainWindowTwips), top));
        }
    } else {
        RestorePlace(*this, services_);
    }
    raise();
    FillRows();
    if (isStyle) setWindowTitle("Play Style Sections");
}

void frmMarkerView::FillRows() {
    SetReportColumns(*listView1_, {{"#", 500}, {"Measure:Beat:Tick", 1600, Qt::AlignHCenter}, {"Marker", 1500}});
    sortedColumn_ = -1;
    sections_.clear();
    for (const MarkerViewRow& row : LoadMarkerView(services_.m, services_.ui)) {
        auto* item = new QTreeWidgetItem(QStringList{QString::fromStdString(row.number),
                                                     QString::fromStdString(row.position),
                                                     QString::fromStdString(row.marker)});
        item->setTextAlignment(1, Qt::AlignHCenter | Qt::AlignVCenter);
        listView1_->addTopLevelItem(item);
        sections_.push_back(row.marker);
    }
    const int rows = listView1_->topLevelItemCount();
    if (rows > 0) listView1_->setCurrentItem(listView1_->topLevelItem(rows < 4 ? 0 : 2));
}

void frmMarkerView::ShowRestoredFile() {
    const std::vector<std::string> before = sections_;
    const int sorted = sortedColumn_;
    const Qt::SortOrder order = listView1_->header()->sortIndicatorOrder();
    FillRows();
    if (sorted >= 0) {
        sortedColumn_ = sorted;
        listView1_->sortItems(sorted, order);
    }
    // The ticks were made for these sections; other sections start unticked.
    if (sections_ != before) ClearPartBoxes();
}

PartChecks frmMarkerView::Checks() const {
    PartChecks checks;
    for (size_t i = 0; i < chkMute_.size(); ++i) {
        checks.mute[i] = chkMute_[i]->isChecked();
        checks.solo[i] = chkSolo_[i]->isChecked();
    }
    return checks;
}

void frmMarkerView::chkMute_Click(int index) { Colour(chkMute_[static_cast<size_t>(index)], "red"); }

void frmMarkerView::chkSolo_Click(int index) { Colour(chkSolo_[static_cast<size_t>(index)], "yellow"); }

void frmMarkerView::cmdPlay_Click() {
    if (listView1_->topLevelItemCount() == 0) return;
    if (services_.hooks.releaseRepeat) services_.hooks.releaseRepeat();
    const QTreeWidgetItem* selected = listView1_->currentItem();
    const std::string section = selected ? selected->text(2).toStdString() : std::string();
    services_.m.player.SectionLoaded = true;
    cmdExit_->setEnabled(false);
    cmdPlay_->setEnabled(false);
    if (services_.hooks.stopPlayback) services_.hooks.stopPlayback();
    lblStatus_->setText("Loading and Playing....");
    repaint();
    if (services_.player)
        playSingleSection(services_.m, services_.ui, *services_.player, services_.programFolder, section, Checks());
    lblStatus_->clear();
    cmdExit_->setEnabled(true);
    cmdPlay_->setEnabled(true);
    repaint();
}

void frmMarkerView::ListView1_ColumnClick(int column) {
    try {
        const Qt::SortOrder order = column == sortedColumn_ && listView1_->header()->sortIndicatorOrder() == Qt::AscendingOrder
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder;
        sortedColumn_ = column;
        listView1_->header()->setSortIndicatorShown(true);
        listView1_->header()->setSortIndicator(column, order);
        listView1_->sortItems(column, order);
    } catch (const std::exception& error) {
        ReportErrors(services_.ui, error, "Column sort");
    }
}

void frmMarkerView::closeEvent(QCloseEvent* event) {
    // The closed window stays loaded; the quick audition reads its boxes,
    // which nobody sees now.
    ClearPartBoxes();
    ReloadingView::closeEvent(event);
}

void frmMarkerView::cmdExit_Click() {
    hide();
    if (services_.hooks.repaintMainWindow) services_.hooks.repaintMainWindow();
    if (services_.m.player.SectionLoaded && services_.player) {
        // The player gets the whole prepared file back.
        if (services_.hooks.stopPlayback) services_.hooks.stopPlayback();
        Player& player = *services_.player;
        player.SendCommand(PlayerCommand::Close);
        player.SetFileName(JoinPath(services_.programFolder, "Player.tmp"));
        player.SetWait(true);
        player.SendCommand(PlayerCommand::Open);
    }
    close();
}

}  // namespace kantibo
