#pragma once

#include "FontObject.h"
#include "Picture.h"
#include "SystemColors.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

namespace torvane {

// One menu position that the control draws. The host reads everything and
// may change the picture, its transparent colour, the tooltip text, the
// language, the Unicode flag and the attributes of the two fonts; the rest
// is filled by the control.
class CMenuItem : public QObject {
    Q_OBJECT
public:
    CMenuItem();

    // Public interface, in slot order.
    FontObject* CaptionFont() const { return m_CaptionFont.get(); }
    FontObject* ShortcutFont() const { return m_ShortcutFont.get(); }
    bool HasSubMenus() const { return hasSubMenus_; }
    bool IsTopLevel() const { return isTopLevel_; }
    bool IsSeparator() const { return isSeparator_; }
    const QString& ShortcutText() const { return shortcutText_; }
    const QString& Caption() const { return caption_; }
    bool Disabled() const { return disabled_; }
    bool Checked() const { return checked_; }
    QObject* hwnd() const { return hwnd_; }
    QObject* hMenu() const { return hMenu_; }
    int MenuId() const { return menuId_; }
    int ParentMenuId() const { return parentMenuId_; }
    const PicturePtr& Picture() const { return picture_; }
    void SetPicture(const PicturePtr& new_picture);
    OleColor PictureBackColor() const { return pictureBackColor_; }
    void SetPictureBackColor(OleColor new_color);
    const QString& MenuText() const { return menuText_; }
    int ShortcutTextWidth() const { return shortcutTextWidth_; }
    int ShortcutTextHeight() const { return shortcutTextHeight_; }
    int CaptionTextWidth() const { return captionTextWidth_; }
    int CaptionTextHeight() const { return captionTextHeight_; }
    int Position() const { return position_; }
    bool IsFirst() const { return isFirst_; }
    bool IsLast() const { return isLast_; }
    const QString& TooltTipText() const { return tooltipText_; }
    void SetTooltTipText(const QString& sText);
    int Language() const { return language_; }
    void SetLanguage(int New_Language);
    bool Unicode() const { return unicode_; }
    void SetUnicode(bool bUnicode) { unicode_ = bUnicode; }

    // Filled by the control.
    void SetHasSubMenus(bool v) { hasSubMenus_ = v; }
    void SetIsTopLevel(bool v) { isTopLevel_ = v; }
    void SetIsSeparator(bool v) { isSeparator_ = v; }
    void SetDisabled(bool v) { disabled_ = v; }
    void SetChecked(bool v) { checked_ = v; }
    void SetHwnd(QObject* v) { hwnd_ = v; }
    void SetHMenu(QObject* v) { hMenu_ = v; }
    void SetMenuId(int v) { menuId_ = v; }
    void SetParentMenuId(int v) { parentMenuId_ = v; }
    void SetShortcutTextWidth(int v) { shortcutTextWidth_ = v; }
    void SetShortcutTextHeight(int v) { shortcutTextHeight_ = v; }
    void SetCaptionTextWidth(int v) { captionTextWidth_ = v; }
    void SetCaptionTextHeight(int v) { captionTextHeight_ = v; }
    void SetPosition(int v) { position_ = v; }
    void SetIsFirst(bool v) { isFirst_ = v; }
    void SetIsLast(bool v) { isLast_ = v; }
    void SetCaptionFont(const FontPtr& font);
    void SetShortcutFont(const FontPtr& font);
    const FontPtr& CaptionFontObject() const { return m_CaptionFont; }
    const FontPtr& ShortcutFontObject() const { return m_ShortcutFont; }
    void SetMenuText(const QString& text);
    int AccessKeyCode() const { return accessKeyCode_; }
    int AppliedFlags() const { return appliedFlags_; }
    void SetAppliedFlags(int v) { appliedFlags_ = v; }
    int ItemNumber() const { return itemNumber_; }
    void SetItemNumber(int v);
    bool NeedsRefresh() const { return needsRefresh_; }
    void SetNeedsRefresh(bool v) { needsRefresh_ = v; }

private:
    void AttachFont(FontPtr& slot, const FontPtr& font);

    QString menuText_;
    PicturePtr picture_;
    OleColor pictureBackColor_ = Rgb(192, 192, 192);
    int position_ = 0;
    bool isFirst_ = false;
    bool isLast_ = false;
    int parentMenuId_ = 0;
    int menuId_ = 0;
    QPointer<QObject> hMenu_;
    QPointer<QObject> hwnd_;
    bool checked_ = false;
    bool disabled_ = false;
    QString caption_;
    QString shortcutText_;
    int shortcutTextWidth_ = 0;
    int shortcutTextHeight_ = 0;
    int captionTextWidth_ = 0;
    int captionTextHeight_ = 0;
    int accessKeyCode_ = 0;
    bool isTopLevel_ = false;
    bool hasSubMenus_ = false;
    bool isSeparator_ = false;
    QString tooltipText_;
    int appliedFlags_ = 0;
    int itemNumber_ = 0;
    bool needsRefresh_ = false;
    int language_ = 0;
    bool unicode_ = false;
    FontPtr m_CaptionFont;
    FontPtr m_ShortcutFont;
};

using MenuItemPtr = std::shared_ptr<CMenuItem>;

}  // namespace torvane
