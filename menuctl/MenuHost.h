#pragma once

#include "CTooltip.h"
#include "HostProfile.h"
#include "HostServices.h"
#include "MenuConversion.h"
#include "SubclassWnd.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <memory>
#include <optional>

namespace torvane {

class Torvane;
class TorvaneStyle;

// Puts the control on a window: it watches the window, its menu bar and
// every menu of both (event filters through the subclassing layer, and a
// proxy style that measures and paints the items), converts the menus to
// items the control draws, tracks the menu bar's hot item, paints flat
// frames and shadows, and shows menu help in the status bar and tooltips.
// Terminate (or the destructor) gives every window and menu back as it
// was.
class MenuHost : public cSubclassListener, public HostServices {
    Q_OBJECT
public:
    MenuHost(Torvane& control, QWidget* host, HostProfile profile = HostProfile::ForPlatform());
    ~MenuHost() override;

    void Terminate();
    bool IsAttached() const { return attached_; }
    // Have the control draw the menus of another window of the program
    // (bStop false), or stop that.
    void RegisterWindowMenu(QWidget* hWindow, bool bStop = false);
    const QList<QPointer<QWidget>>& RegisteredWindows() const { return registered_; }

    // The dispatcher of every hooked event.
    long WindowMsgListener(QObject* hThisWnd, QEvent* event, bool& bRouteToOriginal) override;

    // Handlers, by the situation they answer.
    void OnActivate();
    void OnActivateApp(bool active);
    void OnSettingChange(QWidget* window);
    void OnMenuAboutToShow(QMenu* menu);
    void OnMenuSelect(QMenu* menu, QAction* action);
    void OnMenuClosed();
    bool OnMenuChar(QMenu* menu, QChar typed);
    void OnEnterMenuLoop(QWidget* window);
    void OnExitMenuLoop();
    void OnNcMouseMove(QWidget* window);
    void TrackMenuBarHot(QWidget* window);
    void UnhighlightMenuBar(QWidget* window);
    // Drops the items of menus that no longer exist.
    void RecheckMenus();

    // HostServices.
    void AttachToHostWindow() override;
    void RefreshMenuBar(QWidget* window) override;
    void RedrawMenuBar(QWidget* window) override;
    void RequestMenuBarRefresh() override;
    void SetMenuBackgroundBrush(QWidget* window) override;
    void ReleaseHeldMenuBars() override;
    bool TooltipExists() const override { return tooltip_ != nullptr; }
    void SetTooltipActive(bool active) override;
    void SetTooltipBalloon(bool balloon) override;
    void SetTooltipDelay(TooltipDelay which, int16_t milliseconds) override;
    void SetTooltipTextColor(OleColor resolved) override;
    void SetTooltipBackColor(OleColor resolved) override;

    // For the style.
    Torvane& Control() { return control_; }
    MenuConverter& Converter() { return converter_; }
    bool InMenuLoop() const { return inMenuLoop_; }
    bool HideAccelerators() const { return hideAccelerators_; }
    QAction* HotItem() const { return hotAction_.data(); }
    bool IsHooked(const QWidget* widget) const;
    // Paints one item of a menu or menu bar; false: the item is not the
    // control's, the style paints it.
    bool PaintPopupItem(QPainter& painter, const QWidget* menu, QAction* action, const QRect& rect, bool selected);
    bool PaintMenuBarItem(QPainter& painter, const QWidget* bar, QAction* action, const QRect& rect, bool selected);
    int PopupFrameWidth(const QWidget* menu) const;

    // What tests look at.
    QTimer& NcTimer() { return ncTimer_; }
    QTimer& MdiTimer() { return mdiTimer_; }
    CTooltip* Tooltip() const { return tooltip_.get(); }
    QStatusBar* StatusBar() const { return statusBar_.data(); }
    QStyle* Style() const;
    bool HasScreenCapture() const { return !screen_.isNull(); }
    bool SavedMenuAnimation() const { return menuAnimation_; }
    QList<QWidget*> HookedWidgets() const;

private:
    void HookHostMessages(QObject* window);
    void UnhookHostMessages(QObject* window);
    // Hooks a window, bar or menu that belongs to window.
    void Watch(QWidget* widget, QWidget* window);
    void HookWindowMenus(QWidget* window);
    void HookMenuBar(QMenuBar* bar, QWidget* window);
    void HookMenu(QMenu* menu, QWidget* window);
    void Unhook(QWidget* widget);
    void RegisterWindow(QWidget* hwnd, bool bStop, bool bQuiet, bool& bRefresh);
    QWidget* OwnerOf(const QWidget* widget) const;
    static QMenuBar* MenuBarOf(QWidget* window);
    void SetStatusBarText(const QString& text);
    void HighlightMenuBarItem(QWidget* window, QMenuBar* bar, QAction* action);
    void ClearTools();

    Torvane& control_;
    QPointer<QWidget> host_;
    HostProfile profile_;
    MenuConverter converter_;
    std::unique_ptr<TorvaneStyle> style_;
    bool attached_ = false;
    bool terminated_ = false;
    bool menuAnimation_ = true;
    bool hideAccelerators_ = false;
    bool inMenuLoop_ = false;
    bool byMouse_ = false;
    QImage screen_;
    QPointer<QStatusBar> statusBar_;
    std::unique_ptr<CTooltip> tooltip_;
    QPointer<QObject> tipWindow_;
    QList<QPointer<QWidget>> registered_;
    // Every watched widget (windows, bars, menus) with the window it
    // belongs to, and the signal connections made for it.
    QHash<QWidget*, QPointer<QWidget>> hooked_;
    QHash<QWidget*, QList<QMetaObject::Connection>> connections_;
    QList<QPointer<QMenu>> openMenus_;
    QTimer mdiTimer_;
    QTimer ncTimer_;
    // Windows whose menu bar changed its titles, converted again together
    // once the changes have settled.
    QTimer barChanged_;
    QList<QPointer<QWidget>> changedBars_;
    QPointer<QWidget> hotWindow_;
    QPointer<QMenuBar> hotBar_;
    QPointer<QAction> hotAction_;
    QMetaObject::Connection appState_;
};

}  // namespace torvane
