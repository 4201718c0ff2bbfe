#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "foundation/MessagePort.h"
#include "platform/SettingsStore.h"
#include "platform/windows/WebBrowserControl.h"

class QAction;
class QComboBox;
class QGroupBox;
class QPushButton;
class QTimer;
class QToolBar;

namespace kantibo {

inline constexpr const char* kBrowserWindowName = "frmBrowser";

// What a browser window works with; all of it outlives the window.
struct BrowserServices {
    std::string programFolder;  // holds Favorites.txt
    SettingsStore& settings;    // window place, home and search addresses
    MessagePort& messages;
    WebBrowserControlFactory makeControl;
    std::function<bool()> restoreDefaultPositions;
};

// A small web browser: an address box that remembers the addresses visited
// in this window, a tool bar (Back, Next, Stop, Refresh, Home, Search,
// Exit), a caption that follows the page, and the favourites shared by all
// browser windows. Each opening makes a window of its own.
class frmBrowser : public QWidget {
    Q_OBJECT
public:
    // `startingAddress`: this window's home; empty opens no page.
    frmBrowser(BrowserServices services, std::string startingAddress, QWidget* parent = nullptr);

    WebBrowserControl& Browser() const { return *brwWebBrowser_; }
    // The address list, most recent first, and the favourites as listed.
    std::vector<std::string> AddressHistory() const;
    std::vector<std::string> FavoritesList() const;

public slots:
    void cboAddress_Click();
    void cboFavoritesList_Click();
    void tbToolBar_ButtonClick(QAction* button);
    void cmdAddFavorite_Click();
    void cmdDeleteFavorite_Click();
    void brwWebBrowser_NavigateComplete2(const QString& address);
    void brwWebBrowser_DownloadComplete();
    void timTimer_Timer();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void BuildControls();
    void LoadFavorites(bool selectFirst);
    void StartNavigation(const QString& address);
    void ShowLocationName();

    BrowserServices services_;
    std::string StartingAddress;
    std::string FavoritesPath;
    bool DontNavigateNow = false;

    QWidget* picAddress_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QGroupBox* frame2_ = nullptr;
    QComboBox* cboAddress_ = nullptr;
    QComboBox* cboFavoritesList_ = nullptr;
    QPushButton* cmdAddFavorite_ = nullptr;
    QPushButton* cmdDeleteFavorite_ = nullptr;
    QToolBar* tbToolBar_ = nullptr;
    WebBrowserControl* brwWebBrowser_ = nullptr;
    QTimer* timTimer_ = nullptr;
};

}  // namespace kantibo
