#include "MenuConversion.h"

#include "CleanCaption.h"
#include "ColorUtils.h"
#include "Languages.h"
#include "Torvane.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <algorithm>
#include <utility>

namespace torvane {

namespace {

int FlagsFrom(bool checked, bool disabled, bool separator)
{
    int flags = 0;
    if (checked) {
        flags |= MF_CHECKED;
    }
    if (disabled) {
        flags |= MF_GRAYED | MF_DISABLED;
    }
    if (separator) {
        flags |= MF_SEPARATOR;
    }
    return flags;
}

// Set on a menu the control runs from right to left.
constexpr const char* kMirrored = "torvaneMirrored";

bool IsCjkOrRussian(int language)
{
    return language == Korean || language == Japanese || language == ChineseTraditional ||
           language == ChineseSimplified || language == Russian;
}

}  // namespace

QList<QAction*> MenuConverter::Positions(const QWidget* menu)
{
    QList<QAction*> positions;
    if (!menu) {
        return positions;
    }
    for (QAction* action : menu->actions()) {
        if (action->isVisible()) {
            positions.append(action);
        }
    }
    return positions;
}

QAction* MenuConverter::ActionAt(const QWidget* menu, int position)
{
    const QList<QAction*> positions = Positions(menu);
    return position >= 0 && position < positions.size() ? positions[position] : nullptr;
}

QString MenuConverter::GetMenuCaptionText(const QWidget* menu, int position)
{
    const QAction* action = ActionAt(menu, position);
    if (!action || action->isSeparator()) {
        return {};
    }
    QString text = action->text();
    const QKeySequence shortcut = action->shortcut();
    if (!text.contains(QLatin1Char('\t')) && !shortcut.isEmpty()) {
        text += QLatin1Char('\t') + shortcut.toString(QKeySequence::NativeText);
    }
    return text;
}

bool MenuConverter::HasSubMenu(const QWidget* menu, int position)
{
    const QAction* action = ActionAt(menu, position);
    return action && action->menu();
}

int MenuConverter::GetMenuState(const QWidget* menu, int position)
{
    const QAction* action = ActionAt(menu, position);
    if (!action) {
        return -1;
    }
    int state = FlagsFrom(action->isChecked(), !action->isEnabled(), action->isSeparator());
    if (const QMenu* sub = action->menu()) {
        state |= MF_POPUP | (static_cast<int>(sub->actions().size() & 0xFF) << 8);
    }
    return state;
}

void MenuConverter::Relayout(QWidget* menu)
{
    QEvent changed(QEvent::StyleChange);
    QCoreApplication::sendEvent(menu, &changed);
}

void MenuConverter::Mirror(QWidget* menu, bool rightToLeft)
{
    if (rightToLeft && !menu->property(kMirrored).toBool()) {
        menu->setProperty(kMirrored, true);
        menu->setLayoutDirection(Qt::RightToLeft);
    } else if (!rightToLeft && menu->property(kMirrored).toBool()) {
        menu->setProperty(kMirrored, QVariant());
        menu->unsetLayoutDirection();
    }
}

MenuConverter::HeldBar* MenuConverter::FindHeld(const QWidget* bar)
{
    for (HeldBar& held : heldBars_) {
        if (held.bar == bar) {
            return &held;
        }
    }
    return nullptr;
}

MenuConverter::HeldBar& MenuConverter::Hold(QWidget* bar)
{
    if (HeldBar* held = FindHeld(bar)) {
        return *held;
    }
    std::erase_if(heldBars_, [](const HeldBar& held) { return held.bar.isNull(); });
    heldBars_.push_back({bar, std::nullopt, false, false});
    return heldBars_.back();
}

void MenuConverter::MirrorBar(QWidget* bar, bool rightToLeft)
{
    if (!control_.LockRefresh()) {
        Mirror(bar, rightToLeft);
        if (HeldBar* held = FindHeld(bar)) {
            held->rightToLeft.reset();
        }
        return;
    }
    if (bar->property(kMirrored).toBool() == rightToLeft) {
        // Turned back under the lock: the bar already runs this way.
        if (HeldBar* held = FindHeld(bar)) {
            held->rightToLeft.reset();
        }
        return;
    }
    Hold(bar).rightToLeft = rightToLeft;
}

void MenuConverter::RelayoutBar(QWidget* bar)
{
    if (control_.LockRefresh()) {
        Hold(bar).relayout = true;
        return;
    }
    Relayout(bar);
    if (HeldBar* held = FindHeld(bar)) {
        held->relayout = false;
    }
}

void MenuConverter::RepaintBar(QWidget* bar)
{
    if (control_.LockRefresh()) {
        Hold(bar).repaint = true;
        return;
    }
    bar->update();
}

void MenuConverter::Apply(const HeldBar& held)
{
    // A change undone under the lock leaves nothing to paint.
    if (!held.bar || (!held.rightToLeft && !held.relayout && !held.repaint)) {
        return;
    }
    if (held.rightToLeft) {
        Mirror(held.bar, *held.rightToLeft);
    }
    if (held.relayout) {
        Relayout(held.bar);
    }
    // One paint for all of it: the updates above and this one are merged.
    held.bar->update();
}

void MenuConverter::ReleaseHeldBar(QWidget* bar)
{
    if (control_.LockRefresh()) {
        return;
    }
    const auto it = std::find_if(heldBars_.begin(), heldBars_.end(),
                                 [bar](const HeldBar& held) { return held.bar == bar; });
    if (it == heldBars_.end()) {
        return;
    }
    const HeldBar held = *it;
    heldBars_.erase(it);
    Apply(held);
}

void MenuConverter::ReleaseHeldBars()
{
    if (control_.LockRefresh()) {
        return;
    }
    for (const HeldBar& held : std::exchange(heldBars_, {})) {
        Apply(held);
    }
}

void MenuConverter::ProcessPopupMenu(QObject* window, QWidget* menu, int parentId, bool isTopLevel, bool isSystemMenu)
{
    modified_ = false;
    if (control_.Enabled()) {
        Mirror(menu, control_.RightToLeft());
    }
    const int count = static_cast<int>(Positions(menu).size());
    for (int p = 0; p < count; ++p) {
        FixMenuItemStyle(window, menu, parentId, p, isTopLevel, p == 0, p == count - 1, isSystemMenu);
    }
    if (modified_) {
        Relayout(menu);
    }
}

void MenuConverter::ProcessMenuBar(QWidget* bar)
{
    modified_ = false;
    const int count = static_cast<int>(Positions(bar).size());
    const OsProfile& os = control_.Environment().os;
    if (!os.legacyNt) {
        std::optional<OleColor> background;
        if (control_.MenuBarBrush() && control_.UseCustomColors() && control_.Enabled()) {
            background = control_.MenuBarBrush();
        } else if (!(os.version >= 5.1 && os.version <= 5.2)) {
            background = control_.Environment().systemColors.Get(COLOR_MENU);
        }
        if (count > 0) {
            barBackground_ = background;
        }
    }
    if (control_.Enabled()) {
        MirrorBar(bar, control_.RightToLeft());
    }
    for (int p = 0; p < count; ++p) {
        if (!GetMenuCaptionText(bar, p).isEmpty()) {
            FixMenuItemStyle(&control_, bar, -1, p, true, p == 0, false, false);
        }
    }
    if (modified_) {
        RelayoutBar(bar);
    }
}

MenuItemPtr MenuConverter::FixMenuItemStyle(QObject* window, QWidget* menu, int parentId, int position,
                                            bool isTopLevel, bool isFirst, bool isLast, bool isSystemMenu)
{
    if (!control_.Enabled()) {
        return nullptr;
    }
    QString text = GetMenuCaptionText(menu, position);
    int state = GetMenuState(menu, position);
    const bool subMenu = HasSubMenu(menu, position);
    if (state != -1 && (state & MF_SEPARATOR) && !subMenu) {
        text.clear();
    }
    const bool separator = text.isEmpty() && state != -1 && !subMenu && (state & MF_SEPARATOR);
    if (text.isEmpty() && !separator) {
        return nullptr;
    }
    bool checked = state & MF_CHECKED;
    bool disabled = state & (MF_GRAYED | MF_DISABLED);
    const int identifier = subMenu ? -1 : 0;

    MenuItemPtr item = FindMenuItemAt(menu, position);
    const bool isNew = !item;
    if (isNew) {
        item = std::make_shared<CMenuItem>();
        item->SetItemNumber(++counter_);
        item->SetCaptionFont(std::make_shared<FontObject>());
        item->SetShortcutFont(std::make_shared<FontObject>());
        AddToMenuItemCollection(item);
    }
    item->SetMenuId(identifier);
    item->SetHMenu(menu);
    item->SetPosition(position);
    item->SetIsFirst(isFirst);
    item->SetIsLast(isLast);
    item->SetIsTopLevel(isTopLevel);
    item->SetMenuText(text);
    item->SetChecked(checked);
    item->SetDisabled(disabled);
    item->SetHwnd(window);
    item->SetUnicode(control_.Unicode());
    if (subMenu) {
        item->SetHasSubMenus(true);
    }
    item->SetLanguage(control_.Language());

    PicturePtr picture;
    if (!text.isEmpty()) {
        item->SetTooltTipText(GetHelpText(control_.HelpMessages(), text, item->Language(), item->Unicode(),
                                          [this](int language) -> const LanguageStrings& {
                                              return control_.LanguageStringsFor(language);
                                          }));
        picture = GetItemPicture(*item, item->Language(), !isTopLevel);
    } else {
        item->SetIsSeparator(separator);
    }
    if (parentId == -1) {
        if (const MenuItemPtr held = FindMenuItemAt(menu, position)) {
            parentId = held->ParentMenuId();
        }
    }
    item->SetParentMenuId(parentId);
    item->SetPicture(picture);
    item->CaptionFont()->CopyFrom(*control_.GetMenuCaptionFont());
    item->ShortcutFont()->CopyFrom(*control_.GetMenuShortcutFont());
    item->SetNeedsRefresh(isNew);

    emit control_.SetMenuItemAttributes(item.get());

    if (IsCjkOrRussian(item->Language())) {
        item->CaptionFont()->SetCharset(GetLanguageCharset(item->Language()));
        control_.LanguageStringsFor(item->Language());
    }
    const QSize captionBefore(item->CaptionTextWidth(), item->CaptionTextHeight());
    const QSize shortcutBefore(item->ShortcutTextWidth(), item->ShortcutTextHeight());
    RemeasureItem(*item, control_.CurrentPaintSettings());
    const bool remeasured = captionBefore != QSize(item->CaptionTextWidth(), item->CaptionTextHeight()) ||
                            shortcutBefore != QSize(item->ShortcutTextWidth(), item->ShortcutTextHeight());
    QAction* action = ActionAt(menu, position);
    // The menu measures its positions again only when one may have changed
    // size: a new item, new fonts or picture, other texts. A menu bar laid
    // out again forgets which of its titles is open.
    const bool resized = isNew || item->NeedsRefresh() || remeasured ||
                         (action && action->property(kItemDataProperty) != QVariant(item->ItemNumber()));
    modified_ = modified_ || resized;

    const QString now = GetMenuCaptionText(menu, position);
    state = GetMenuState(menu, position);
    if (now == item->MenuText() && state == item->AppliedFlags() && !item->NeedsRefresh()) {
        return item;
    }
    item->SetMenuText(now);
    checked = state & MF_CHECKED;
    disabled = state & (MF_GRAYED | MF_DISABLED);
    // The system menu is never reached here: Qt does not hand it out.
    (void)isSystemMenu;
    const int flags = MF_OWNERDRAW | FlagsFrom(checked, disabled, item->IsSeparator());
    item->SetAppliedFlags(flags);
    if (action) {
        action->setProperty(kItemDataProperty, item->ItemNumber());
    }
    return item;
}

void MenuConverter::AddToMenuItemCollection(const MenuItemPtr& item)
{
    const QString key = MenuItemCollection::KeyFor(item->ItemNumber());
    if (const MenuItemPtr held = control_.Items().FindMenuItem(key)) {
        control_.Items().Remove(key);
        held->SetCaptionFont(nullptr);
        held->SetShortcutFont(nullptr);
        held->SetPicture(nullptr);
    }
    control_.Items().Add(item);
}

MenuItemPtr MenuConverter::ItemOf(const QAction* action) const
{
    if (!action) {
        return nullptr;
    }
    const QVariant data = action->property(kItemDataProperty);
    if (!data.isValid()) {
        return nullptr;
    }
    return control_.Items().FindMenuItem(data.toInt());
}

MenuItemPtr MenuConverter::FindMenuItemAt(const QWidget* menu, int position) const
{
    return ItemOf(ActionAt(menu, position));
}

void MenuConverter::RestoreMenuItems(QWidget* menu)
{
    if (!menu) {
        return;
    }
    std::erase_if(heldBars_, [menu](const HeldBar& held) { return held.bar.isNull() || held.bar == menu; });
    Mirror(menu, false);
    if (DropItems(menu)) {
        Relayout(menu);
    }
}

void MenuConverter::RestoreMenuBar(QWidget* bar)
{
    if (!bar) {
        return;
    }
    MirrorBar(bar, false);
    if (DropItems(bar)) {
        RelayoutBar(bar);
    }
}

bool MenuConverter::DropItems(QWidget* menu)
{
    bool restored = false;
    // Every action, hidden ones too: an action hidden since its conversion
    // must not keep an item number that no item answers to.
    for (QAction* action : menu->actions()) {
        if (const MenuItemPtr item = ItemOf(action)) {
            control_.Items().Remove(MenuItemCollection::KeyFor(item->ItemNumber()));
            restored = true;
        }
        if (action->property(kItemDataProperty).isValid()) {
            action->setProperty(kItemDataProperty, QVariant());
        }
        if (QMenu* sub = action->menu()) {
            RestoreMenuItems(sub);
        }
    }
    return restored;
}

PicturePtr MenuConverter::GetItemPicture(CMenuItem& item, int language, bool isPopupItem)
{
    PicturePtr picture;
    if (const auto* list = qobject_cast<const MenuImageList*>(control_.GetImageList())) {
        picture = list->Find(item.Caption());
        if (!picture) {
            picture = list->Find(GetCleanCaption(item.Caption()));
        }
    }
    if (!picture && isPopupItem) {
        picture = control_.GetDefaultPictureEx2(item.Caption(), language, control_.MenuIconSet());
        if (!picture) {
            picture = control_.GetDefaultPictureEx2(item.Caption(), English, control_.MenuIconSet());
        }
        if (picture) {
            const int set = control_.MenuIconSet();
            if (set == tnOffice2003) {
                item.SetPictureBackColor(Rgb(255, 0, 255));
            } else if (set == tnSkyline || set == tnSunrise || set == tnSnowflakes) {
                item.SetPictureBackColor(Rgb(255, 255, 0));
            }
        }
    }
    return picture;
}

}  // namespace torvane
