#include "mainwindow/windows/frmBrowser.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "mainwindow/BrowserAddresses.h"
#include "mainwindow/Favorites.h"
#include "platform/windows/FormPositionWindow.h"

namespace kantibo {
namespace {

constexpr int kTimerInterval = 5;
constexpr int kFavoritesDropHeight = 525;  // pixels
constexpr const char* kWorking = "Working...";

struct ToolBarButton {
    const char* key;
    const char* caption;
    QStyle::StandardPixmap picture;
};
constexpr ToolBarButton kToolBarButtons[] = {
    {"Back", "Back", QStyle::SP_ArrowBack},        {"Forward", "Next", QStyle::SP_ArrowForward},
    {"Stop", "Stop", QStyle::SP_BrowserStop},      {"Refresh", "Refresh", QStyle::SP_BrowserReload},
    {"Home", "Home", QStyle::SP_DirHomeIcon},      {"Search", "Search", QStyle::SP_FileDialogContentsView},
    {"Exit", "Exit", QStyle::SP_DialogCloseButton},
};

QComboBox* AddressList(QWidget* parent, const char* name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setFont(QFont("Arial"));
    list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return list;
}

std::vector<std::string> Entries(const QComboBox& list) {
    std::vector<std::string> entries;
    for (int i = 0; i < list.count(); ++i) entries.push_back(list.itemText(i).toStdString());
    return entries;
}

class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace

frmBrowser::frmBrowser(BrowserServices services, std::string startingAddress, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(std::move(services)), StartingAddress(std::move(startingAddress)) {
    setObjectName(kBrowserWindowName);
    setAttribute(Qt::WA_DeleteOnClose);
    BuildControls();
    Form_Load();
}

void frmBrowser::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 6);

    tbToolBar_ = new QToolBar(this);
    tbToolBar_->setObjectName("tbToolBar");
    tbToolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tbToolBar_->setIconSize(QSize(20, 20));
    for (const ToolBarButton& button : kToolBarButtons) {
        QAction* action = tbToolBar_->addAction(style()->standardIcon(button.picture), button.caption);
        action->setData(QString(button.key));
        action->setObjectName(QString("tbToolBar_%1").arg(button.key));
    }
    connect(tbToolBar_, &QToolBar::actionTriggered, this, &frmBrowser::tbToolBar_ButtonClick);
    layout->addWidget(tbToolBar_);

    picAddress_ = new QWidget(this);
    picAddress_->setObjectName("picAddress");
    auto* address = new QVBoxLayout(picAddress_);
    address->setContentsMargins(0, 0, 0, 0);
    auto group = [this](const char* name, const char* caption, QComboBox*& list, const char* listName,
                        QPushButton*& button, const char* buttonName, const char* buttonCaption,
                        const char* tooltip) {
        auto* box = new QGroupBox(caption, picAddress_);
        box->setObjectName(name);
        auto* row = new QHBoxLayout(box);
        list = AddressList(box, listName);
        button = new QPushButton(buttonCaption, box);
        button->setObjectName(buttonName);
        button->setToolTip(tooltip);
        row->addWidget(list);
        row->addWidget(button);
        return box;
    };
    frame1_ = group("Frame1", "Current address and past history. Or enter an address to visit ", cboAddress_,
                    "cboAddress", cmdAddFavorite_, "cmdAddFavorite", "Add To Favorites",
                    "Adds current address to Favorites List");
    frame2_ = group("Frame2", "Favorites List", cboFavoritesList_, "cboFavoritesList", cmdDeleteFavorite_,
                    "cmdDeleteFavorite", "Delete Favorite", "Deletes selected item from Favorites List");
    // Both buttons as wide as the wider caption, so the two lists line up.
    const int buttonWidth = std::max(cmdAddFavorite_->sizeHint().width(), cmdDeleteFavorite_->sizeHint().width());
    cmdAddFavorite_->setFixedWidth(buttonWidth);
    cmdDeleteFavorite_->setFixedWidth(buttonWidth);
    address->addWidget(frame1_);
    address->addWidget(frame2_);
    layout->addWidget(picAddress_);

    brwWebBrowser_ = services_.makeControl(this);
    brwWebBrowser_->setObjectName("brwWebBrowser");
    layout->addWidget(brwWebBrowser_, 1);

    timTimer_ = new QTimer(this);
    timTimer_->setObjectName("timTimer");
    timTimer_->setInterval(kTimerInterval);

    connect(cboAddress_, &QComboBox::activated, this, &frmBrowser::cboAddress_Click);
    // Keys typed into the box reach the combo box, which passes them on to
    // its line edit directly, past any filter there.
    cboAddress_->installEventFilter(this);
    connect(cboFavoritesList_, &QComboBox::activated, this, &frmBrowser::cboFavoritesList_Click);
    connect(cmdAddFavorite_, &QPushButton::clicked, this, &frmBrowser::cmdAddFavorite_Click);
    connect(cmdDeleteFavorite_, &QPushButton::clicked, this, &frmBrowser::cmdDeleteFavorite_Click);
    connect(brwWebBrowser_, &WebBrowserControl::NavigateComplete, this, &frmBrowser::brwWebBrowser_NavigateComplete2);
    connect(brwWebBrowser_, &WebBrowserControl::DownloadComplete, this, &frmBrowser::brwWebBrowser_DownloadComplete);
    connect(timTimer_, &QTimer::timeout, this, &frmBrowser::timTimer_Timer);
    resize(900, 650);
}

void frmBrowser::Form_Load() {
    FavoritesPath = kantibo::FavoritesPath(services_.programFolder);
    EnsureFavoritesFile(FavoritesPath);
    const int rowHeight = std::max(1, cboFavoritesList_->fontMetrics().height() + 4);
    cboFavoritesList_->setMaxVisibleItems(std::max(1, kFavoritesDropHeight / rowHeight));
    LoadFavorites(true);
    if (!services_.restoreDefaultPositions || !services_.restoreDefaultPositions())
        LoadFormPosition(*this, services_.settings);
    if (StartingAddress.empty()) return;
    cboAddress_->setEditText(QString::fromStdString(StartingAddress));
    cboAddress_->addItem(cboAddress_->currentText());
    StartNavigation(QString::fromStdString(StartingAddress));
}

std::vector<std::string> frmBrowser::AddressHistory() const { return Entries(*cboAddress_); }

std::vector<std::string> frmBrowser::FavoritesList() const { return Entries(*cboFavoritesList_); }

void frmBrowser::StartNavigation(const QString& address) {
    timTimer_->start();
    brwWebBrowser_->Navigate(address);
}

void frmBrowser::ShowLocationName() { setWindowTitle(brwWebBrowser_->LocationName()); }

void frmBrowser::LoadFavorites(bool selectFirst) {
    cboFavoritesList_->clear();
    for (const std::string& entry : FavoriteEntries(ReadFavoritesText(FavoritesPath).value_or(std::string())))
        cboFavoritesList_->addItem(QString::fromStdString(entry));
    cboFavoritesList_->setCurrentIndex(-1);
    if (!selectFirst || cboFavoritesList_->count() == 0) return;
    // Choosing an entry from code acts as the user's choice: it navigates.
    cboFavoritesList_->setCurrentIndex(0);
    cboFavoritesList_Click();
}

void frmBrowser::cboAddress_Click() {
    if (DontNavigateNow) return;
    StartNavigation(cboAddress_->currentText());
}

void frmBrowser::cboFavoritesList_Click() {
    if (DontNavigateNow) return;
    StartNavigation(cboFavoritesList_->currentText());
}

bool frmBrowser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cboAddress_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cboAddress_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmBrowser::brwWebBrowser_NavigateComplete2(const QString&) {
    ShowLocationName();
    std::vector<std::string> history = AddressHistory();
    RecordVisitedAddress(history, brwWebBrowser_->LocationURL().toStdString());
    DontNavigateNow = true;
    cboAddress_->clear();
    for (const std::string& address : history) cboAddress_->addItem(QString::fromStdString(address));
    cboAddress_->setCurrentIndex(0);
    DontNavigateNow = false;
}

void frmBrowser::brwWebBrowser_DownloadComplete() { ShowLocationName(); }

void frmBrowser::timTimer_Timer() {
    if (brwWebBrowser_->Busy()) {
        setWindowTitle(kWorking);
        return;
    }
    timTimer_->stop();
    ShowLocationName();
}

void frmBrowser::tbToolBar_ButtonClick(QAction* button) {
    const QString key = button->data().toString();
    timTimer_->start();
    if (key == "Back") {
        brwWebBrowser_->GoBack();
    } else if (key == "Forward") {
        brwWebBrowser_->GoForward();
    } else if (key == "Refresh") {
        brwWebBrowser_->Refresh();
    } else if (key == "Home") {
        // A window opened without an address goes to the home page setting.
        brwWebBrowser_->Navigate(QString::fromStdString(StartingAddress.empty() ? HomeAddress(services_.settings)
                                                                         : StartingAddress));
    } else if (key == "Search") {
        brwWebBrowser_->Navigate(QString::fromStdString(SearchAddress(services_.settings)));
    } else if (key == "Stop") {
        timTimer_->stop();
        brwWebBrowser_->Stop();
        ShowLocationName();
    } else if (key == "Exit") {
        close();
    }
}

void frmBrowser::cmdAddFavorite_Click() {
    std::optional<std::string> old;
    std::optional<std::string> text;
    {
        BusyPointer busy;
        old = ReadFavoritesText(FavoritesPath);
        if (old) text = TextAfterAdding(*old, FavoritesList(), cboAddress_->currentText().toStdString());
    }
    // Replacing a file that cannot be read would lose every entry in it.
    if (!old) {
        services_.messages.ShowMessage("The Favorites List could not be read from " + FavoritesPath +
                                       "; nothing was added.");
        return;
    }
    if (!text) {
        services_.messages.ShowMessage("Favorites List already has this entry");
        return;
    }
    BusyPointer busy;
    if (!WriteFavoritesText(FavoritesPath, *text)) {
        services_.messages.ShowMessage("The Favorites List could not be saved to " + FavoritesPath);
        return;
    }
    const QString current = brwWebBrowser_->LocationURL();
    LoadFavorites(false);
    const int found = cboFavoritesList_->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0) {
        cboFavoritesList_->setCurrentIndex(found);
        cboFavoritesList_Click();
    }
    brwWebBrowser_->setFocus();
}

void frmBrowser::cmdDeleteFavorite_Click() {
    if (cboFavoritesList_->count() == 0) {
        services_.messages.ShowMessage("No entry in Favorites List yet");
        return;
    }
    // With no entry chosen there is nothing to delete.
    const int selected = cboFavoritesList_->currentIndex();
    if (selected < 0) return;
    BusyPointer busy;
    cboFavoritesList_->removeItem(selected);
    if (!WriteFavoritesText(FavoritesPath, TextOfEntries(FavoritesList())))
        services_.messages.ShowMessage("The Favorites List could not be saved to " + FavoritesPath);
    brwWebBrowser_->setFocus();
}

void frmBrowser::closeEvent(QCloseEvent* event) {
    try {
        SaveFormPosition(*this, services_.settings);
    } catch (const std::exception&) {
        // A place that cannot be stored does not keep the window open.
    }
    event->accept();
}

}  // namespace kantibo
