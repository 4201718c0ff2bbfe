// The hosting layer's menu-bar tracking and refresh, and the painting of
// single items for the style.

#include "Canvas.h"
#include "ColorUtils.h"
#include "LayerPainters.h"
#include "MenuBorder.h"
#include "MenuHost.h"
#include "Torvane.h"

#include <QMenuBar>
#include <QPainter>
#include <QStyle>

namespace torvane {

// Converts the window's menu bar into the control's items only while the control is enabled.
// Unless refresh is locked, it then hands the bar to the converter's ReleaseHeldBar and repaints
// it. A null window, or a window without a menu bar, does nothing.
void MenuHost::RefreshMenuBar(QWidget* window)
{
    if (!window) {
        return;
    }
    QMenuBar* bar = MenuBarOf(window);
    if (control_.Enabled() && bar) {
        converter_.ProcessMenuBar(bar);
    }
    if (bar && !control_.LockRefresh()) {
        converter_.ReleaseHeldBar(bar);
        bar->update();
    }
}

void MenuHost::RedrawMenuBar(QWidget* window)
{
    // A null window falls back to the host window.
    RefreshMenuBar(window ? window : host_.data());
}

void MenuHost::RequestMenuBarRefresh()
{
    // host_ is a QPointer, so after the host is destroyed it yields null and RefreshMenuBar
    // returns at once.
    RefreshMenuBar(host_);
}

void MenuHost::SetMenuBackgroundBrush(QWidget* window)
{
    // With no items there is nothing of the control's on the bar, so the bar is left as it is.
    if (control_.Items().Count() == 0) {
        return;
    }
    QMenuBar* bar = MenuBarOf(window);
    if (!bar) {
        return;
    }
    // The bar background is cleared first, then the bar is restored, and only then repainted.
    converter_.ClearBarBackground();
    converter_.RestoreMenuBar(bar);
    converter_.RepaintBar(bar);
}

void MenuHost::ReleaseHeldMenuBars()
{
    converter_.ReleaseHeldBars();
}

void MenuHost::OnNcMouseMove(QWidget* window)
{
    if (inMenuLoop_) {
        return;
    }
    TrackMenuBarHot(window);
}

void MenuHost::TrackMenuBarHot(QWidget* window)
{
    if (!control_.Enabled()) {
        return;
    }
    // Stopping the poll timer first keeps a pending tick from running alongside this pass.
    // Tracking happens only when the profile sets legacyNt or hotTracking.
    ncTimer_.stop();
    const bool tracking = profile_.os.legacyNt || profile_.hotTracking;
    if (!tracking) {
        return;
    }
    QMenuBar* bar = MenuBarOf(window);
    if (!bar) {
        return;
    }
    // Without a cursor source the pointer is (-1, -1), which lies inside no item, so whatever was
    // hot ends up unhighlighted.
    const QPoint pointer = profile_.cursorPos ? profile_.cursorPos() : QPoint(-1, -1);
    bool hot = false;
    if (!inMenuLoop_) {
        const QList<QAction*> positions = MenuConverter::Positions(bar);
        for (int p = 0; p < positions.size(); ++p) {
            // Items with an empty caption are never hot.
            if (MenuConverter::GetMenuCaptionText(bar, p).isEmpty()) {
                continue;
            }
            const QRect local = bar->actionGeometry(positions[p]);
            if (local.isEmpty()) {
                continue;
            }
            // The item rectangle is mapped to global coordinates, the same frame as the cursor
            // position.
            const QRect r(bar->mapToGlobal(local.topLeft()), local.size());
            const int right = r.left() + r.width();
            const int bottom = r.top() + r.height();
            // The comparisons are strict, so the edges do not count. An item at global left 100
            // with width 40 has right = 140: pointer x 100 or 140 misses, and 101 to 139 hits.
            // Only the first matching item is highlighted.
            if (!hot && r.left() < pointer.x() && pointer.x() < right && r.top() < pointer.y() && pointer.y() < bottom) {
                HighlightMenuBarItem(window, bar, positions[p]);
                hot = true;
            } else if (hotAction_ == positions[p]) {
                hotAction_ = nullptr;
                bar->update(local);
            }
        }
    }
    // Inside a menu loop, or when no item matched, the bar is unhighlighted.
    if (!hot) {
        UnhighlightMenuBar(window);
    }
}

void MenuHost::HighlightMenuBarItem(QWidget* window, QMenuBar* bar, QAction* action)
{
    ncTimer_.stop();
    // The bar is repainted only when the hot item or bar actually changes. The 50 ms poll restarts
    // on every call, so it keeps checking while the pointer stays over the item.
    if (hotAction_ != action || hotBar_ != bar) {
        hotBar_ = bar;
        hotAction_ = action;
        bar->update();
    }
    hotWindow_ = window;
    ncTimer_.start(50);
}

void MenuHost::UnhighlightMenuBar(QWidget* window)
{
    QMenuBar* bar = MenuBarOf(window);
    if (!bar) {
        return;
    }
    // The hot item is cleared only when it belongs to this window's bar, so another window's
    // highlight survives.
    if (hotBar_ == bar && hotAction_) {
        hotAction_ = nullptr;
        bar->update();
    }
}

int MenuHost::PopupFrameWidth(const QWidget* menu) const
{
    (void)menu;
    // Every menu gets the same frame width; the menu argument is ignored.
    return kPopupFrameWidth;
}

bool MenuHost::PaintPopupItem(QPainter& painter, const QWidget* menu, QAction* action, const QRect& rect,
                              bool selected)
{
    // Returning false for an action without a control item, or for an empty rect, leaves painting
    // to the style.
    const MenuItemPtr item = converter_.ItemOf(action);
    if (!item || rect.isEmpty()) {
        return false;
    }
    // The item's state as the menu has it now.
    item->SetChecked(action->isChecked());
    item->SetDisabled(!action->isEnabled());
    item->SetIsSeparator(action->isSeparator() && !action->menu());
    const int frame = menu->style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, menu);
    ItemGeometry g = control_.GeometryFor(*item, rect.width(), rect.height());
    // The item offsets lose the panel width. With a panel width of 3, an item at (3, 10) becomes
    // (0, 7).
    g.x = rect.x() - frame;
    g.y = rect.y() - frame;
    g.selected = selected && !item->IsSeparator();
    g.noAccel = hideAccelerators_;
    g.subMenu = action->menu() != nullptr;
    const PaintSettings settings = control_.CurrentPaintSettings();
    // The border callback draws the frame of the whole menu with clipping off. It passes the
    // screen capture, when there is one, so the shadow can be drawn over it.
    const auto border = [&](CMenuItem& it, int, int cy, int y) {
        const MenuFrame f{menu->width(), menu->height(), frame, frame, frame, frame, menu->height() - 2 * frame};
        const BorderColors colors{settings.colors.menuBackground, settings.colors.menuHighlightBorder};
        painter.save();
        painter.setClipping(false);
        DrawMenuBorder(painter, f, it, cy, y, colors, control_.MenuBorder() == FlatWithShadow,
                       {screen_.isNull() ? nullptr : &screen_, menu->mapToGlobal(QPoint(0, 0))});
        painter.restore();
    };
    const QImage image = control_.PaintItem(*item, g, border);
    painter.drawImage(rect.topLeft(), image);
    return true;
}

bool MenuHost::PaintMenuBarItem(QPainter& painter, const QWidget* bar, QAction* action, const QRect& rect,
                                bool selected)
{
    (void)bar;
    const MenuItemPtr item = converter_.ItemOf(action);
    if (!item || rect.isEmpty()) {
        return false;
    }
    // Only the disabled state is copied for bar items.
    item->SetDisabled(!action->isEnabled());
    ItemGeometry g = control_.GeometryFor(*item, rect.width(), rect.height());
    g.selected = selected;
    g.noAccel = hideAccelerators_;
    QImage image = control_.PaintItem(*item, g);
    // The hot item under the pointer is framed with flat borders.
    const int border = control_.MenuBorder();
    // The flat frame is drawn only on the hot item outside a menu loop, and only with a Flat or
    // FlatWithShadow border.
    if (action == hotAction_ && !inMenuLoop_ && (border == Flat || border == FlatWithShadow)) {
        Canvas canvas(image);
        // The frame rectangle uses inclusive right and bottom, hence width - 1 and height - 1.
        DrawMenuBarItemFrame(canvas, control_.CurrentPaintSettings(), {0, 0, rect.width() - 1, rect.height() - 1});
    }
    painter.drawImage(rect.topLeft(), image);
    return true;
}

}  // namespace torvane
