#include "styles/windows/frmIconView.h"

#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>
#include <random>

#include "styles/windows/StyleIconPictures.h"

namespace kantibo {
namespace {

constexpr int kIconWidth = 39;
constexpr int kIconHeight = 36;
constexpr int kProgressMaximum = 999;
constexpr int kProgressStep = 50;
constexpr int kDimmedRole = Qt::UserRole + 1;
constexpr int kPictureRole = Qt::UserRole + 2;

QPushButton* Button(QWidget* parent, const char* name, const char* caption, const char* tip, QStyle::StandardPixmap picture) {
    auto* button = new QPushButton(parent->style()->standardIcon(picture), caption, parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setMinimumHeight(Px(525));
    return button;
}

void SetTextColour(QListWidgetItem* item, const QColor& colour) {
    if (item) item->setForeground(colour);
}

// A dimmed item shows its picture ghosted.
void SetDimmed(QListWidgetItem* item, bool dimmed) {
    if (!item) return;
    const QPixmap picture = item->data(kPictureRole).value<QPixmap>();
    QIcon icon;
    icon.addPixmap(picture, QIcon::Normal);
    icon.addPixmap(picture, QIcon::Selected);
    if (dimmed) {
        QIcon ghost(picture);
        const QPixmap faded = ghost.pixmap(picture.size(), QIcon::Disabled);
        icon = QIcon(faded);
    }
    item->setIcon(icon);
    item->setData(kDimmedRole, dimmed);
}

}  // namespace

frmIconView::frmIconView(StyleWindowServices services, QWidget* parent)
    : ReloadingView(std::move(services), kIconViewName, false, parent) {
    setWindowTitle("Kantibo Icon Selection");
    QFont arial("Arial");
    arial.setPointSize(8);
    setFont(arial);
    auto* layout = new QVBoxLayout(this);
    auto* label1 = new QLabel("Click to select or use the search functions below", this);
    label1->setObjectName("Label1");
    layout->addWidget(label1);

    auto* icons = new QGroupBox("Icons", this);
    auto* iconsLayout = new QVBoxLayout(icons);
    listView1_ = new QListWidget(icons);
    listView1_->setObjectName("ListView1");
    listView1_->setViewMode(QListView::IconMode);
    listView1_->setIconSize(QSize(kIconWidth, kIconHeight));
    listView1_->setGridSize(QSize(96, 68));
    listView1_->setResizeMode(QListView::Adjust);
    listView1_->setMovement(QListView::Static);
    listView1_->setWordWrap(true);
    listView1_->setUniformItemSizes(true);
    listView1_->setSortingEnabled(false);
    iconsLayout->addWidget(listView1_);
    layout->addWidget(icons, 1);

    auto* find = new QGroupBox("Find", this);
    auto* findLayout = new QHBoxLayout(find);
    text1_ = new QLineEdit("Search text", find);
    text1_->setObjectName("Text1");
    text1_->setMinimumHeight(Px(525));
    findLayout->addWidget(text1_, 1);
    auto* findFirst = Button(find, "cmdFindItem", "Find First", "Find first occurance of search test in icon name",
                             QStyle::SP_FileDialogContentsView);
    auto* findNext = Button(find, "cmdFindNext", "Find Next", "Find next occurance", QStyle::SP_ArrowForward);
    auto* random = Button(find, "cmdRandom", "Select at Random", "Let the program select an icon at random",
                          QStyle::SP_BrowserReload);
    findLayout->addWidget(findFirst);
    findLayout->addWidget(findNext);
    findLayout->addWidget(random);
    layout->addWidget(find);

    auto* bottom = new QHBoxLayout;
    auto* label2 = new QLabel("Icon ID: ", this);
    label2->setObjectName("Label2");
    lblIconID_ = new QLabel(this);
    lblIconID_->setObjectName("lblIconID");
    lblIconID_->setMinimumWidth(60);
    bottom->addWidget(label2);
    bottom->addWidget(lblIconID_);
    bottom->addStretch();
    auto* ok = Button(this, "cmdOk", "Ok", "Use the selected icon for this file", QStyle::SP_DialogOkButton);
    auto* close = Button(this, "cmdClose", "Close", "Exit this window", QStyle::SP_DialogCloseButton);
    bottom->addWidget(ok);
    bottom->addWidget(close);
    layout->addLayout(bottom);
    statusBar1_ = new QStatusBar(this);
    statusBar1_->setObjectName("StatusBar1");
    statusBar1_->setSizeGripEnabled(false);
    layout->addWidget(statusBar1_);

    connect(findFirst, &QPushButton::clicked, this, &frmIconView::cmdFindItem_Click);
    connect(findNext, &QPushButton::clicked, this, &frmIconView::cmdFindNext_Click);
    connect(random, &QPushButton::clicked, this, &frmIconView::cmdRandom_Click);
    connect(ok, &QPushButton::clicked, this, &frmIconView::cmdOk_Click);
    connect(close, &QPushButton::clicked, this, &frmIconView::cmdClose_Click);
    connect(listView1_, &QListWidget::itemClicked, this, &frmIconView::ListView1_ItemClick);
    random_ = [generator = std::mt19937(static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch()))]() mutable {
        return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
    };
    resize(Px(9600), Px(7800));
    Form_Load();
}

void frmIconView::Form_Load() {
    listView1_->clear();
    items_.clear();
    text1_->setText("Search text");
    lblIconID_->clear();
    statusBar1_->clearMessage();
    lastFoundIndex_ = 0;
    nextSearchIndex_ = 0;
    const QCursor pointer = listView1_->cursor();
    listView1_->setCursor(Qt::WaitCursor);
    listView1_->hide();
    if (services_.hooks.setProgress2) services_.hooks.setProgress2(0, kProgressMaximum);
    int reported = 0;
    int j = 1;
    for (IconChoice& choice : IconChoices(services_.m, services_.ui, services_.programFolder)) {
        if (j / kProgressStep > reported) {
            if (services_.hooks.setProgress2) services_.hooks.setProgress2(j, kProgressMaximum);
            ++reported;
        }
        ++j;
        // An icon without a picture gets no item; the others still come.
        const QPixmap picture = StyleIconPicture(choice.id);
        if (picture.isNull()) continue;
        auto* item = new QListWidgetItem(QString::fromStdString(choice.description), listView1_);
        item->setData(Qt::UserRole, QString::fromStdString(choice.id));
        item->setData(kPictureRole, picture);
        item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        SetDimmed(item, false);
        items_.push_back(std::move(choice));
    }
    listView1_->show();
    listView1_->setCursor(pointer);
}

QListWidgetItem* frmIconView::Item(int index) const {
    return index >= 1 && index <= listView1_->count() ? listView1_->item(index - 1) : nullptr;
}

void frmIconView::ClearMarks() {
    if (lastFoundIndex_ > 0) SetDimmed(Item(lastFoundIndex_), false);
    SetTextColour(listView1_->currentItem(), Qt::black);
}

void frmIconView::Select(int index, Mark mark) {
    QListWidgetItem* item = Item(index);
    if (!item) return;
    listView1_->setCurrentItem(item);
    listView1_->scrollToItem(item);
    lastFoundIndex_ = index;
    lblIconID_->setText(item->data(Qt::UserRole).toString());
    SetTextColour(item, mark == Mark::Found ? QColor(255, 0, 0) : QColor(0, 0, 255));
    SetDimmed(item, mark == Mark::Picked);
}

void frmIconView::Find(int from) {
    const std::string text = text1_->text().toStdString();
    if (text.empty()) {
        services_.ui.ShowMessage("please enter something to search for");
        return;
    }
    statusBar1_->clearMessage();
    const auto found = FindIcon(items_, text, from);
    if (!found) {
        statusBar1_->showMessage("Item not found");
        return;
    }
    Select(*found, Mark::Found);
    nextSearchIndex_ = *found + 1;
}

void frmIconView::cmdFindItem_Click() {
    nextSearchIndex_ = 1;
    if (text1_->text().isEmpty()) {
        services_.ui.ShowMessage("please enter something to search for");
        return;
    }
    statusBar1_->clearMessage();
    ClearMarks();
    Find(1);
}

void frmIconView::cmdFindNext_Click() {
    if (lastFoundIndex_ == 0) return;
    ClearMarks();
    if (listView1_->count() < nextSearchIndex_) {
        statusBar1_->showMessage("Item not found");
        return;
    }
    if (nextSearchIndex_ == 0) return;
    Find(nextSearchIndex_);
}

void frmIconView::cmdRandom_Click() {
    const int count = listView1_->count();
    if (count == 0) return;
    ClearMarks();
    Select(RandomIconIndex(count, random_()), Mark::Picked);
}

void frmIconView::ListView1_ItemClick(QListWidgetItem* item) {
    if (lastFoundIndex_ > 0) {
        SetDimmed(Item(lastFoundIndex_), false);
        SetTextColour(Item(lastFoundIndex_), Qt::black);
    }
    if (item) lblIconID_->setText(item->data(Qt::UserRole).toString());
}

void frmIconView::cmdOk_Click() {
    const std::string id = lblIconID_->text().toStdString();
    // Without a choice the file keeps its icon: the id stays as it was.
    if (id.empty()) {
        services_.ui.ShowMessage("You have not selected an icon. Please depress Close to exit.");
        return;
    }
    services_.m.style.IconId = id;
    if (services_.hooks.showIcon) services_.hooks.showIcon(id);
    close();
}

void frmIconView::cmdClose_Click() { close(); }

}  // namespace kantibo
