#include "CMenuItem.h"

#include "CodePages.h"
#include "Languages.h"

namespace torvane {

CMenuItem::CMenuItem() = default;

void CMenuItem::SetPicture(const PicturePtr& new_picture)
{
    if (new_picture != picture_) {
        picture_ = new_picture;
        needsRefresh_ = true;
    }
}

void CMenuItem::SetPictureBackColor(OleColor new_color)
{
    if (new_color != pictureBackColor_) {
        pictureBackColor_ = new_color;
        needsRefresh_ = true;
    }
}

void CMenuItem::SetTooltTipText(const QString& sText)
{
    tooltipText_ = sText.trimmed();
}

void CMenuItem::SetLanguage(int New_Language)
{
    language_ = New_Language;
    const int charset = GetLanguageCharset(New_Language);
    if (m_CaptionFont) {
        m_CaptionFont->SetCharset(charset);
    }
    if (m_ShortcutFont) {
        m_ShortcutFont->SetCharset(charset);
    }
}

void CMenuItem::AttachFont(FontPtr& slot, const FontPtr& font)
{
    if (slot) {
        disconnect(slot.get(), nullptr, this, nullptr);
    }
    slot = font;
    if (slot) {
        slot->SetCharset(GetLanguageCharset(language_));
        connect(slot.get(), &FontObject::FontChanged, this, [this](const QString&) { needsRefresh_ = true; });
    }
}

void CMenuItem::SetCaptionFont(const FontPtr& font)
{
    AttachFont(m_CaptionFont, font);
}
void CMenuItem::SetShortcutFont(const FontPtr& font)
{
    AttachFont(m_ShortcutFont, font);
}

void CMenuItem::SetMenuText(const QString& text)
{
    caption_.clear();
    shortcutText_.clear();
    menuText_ = text;
    accessKeyCode_ = 0;
    const qsizetype amp = text.indexOf(QLatin1Char('&'));
    if (amp >= 0 && amp + 1 < text.size()) {
        // The code is that of the character in the system code page.
        const QByteArray bytes = EncodeToCodePage(text.mid(amp + 1, 1).toUpper(), kSystemAnsiCodePage);
        accessKeyCode_ = bytes.isEmpty() ? 0 : static_cast<unsigned char>(bytes[0]);
    }
    caption_ = text;
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
        shortcutText_ = text.mid(tab + 1);
        caption_ = text.left(tab);
    }
}

void CMenuItem::SetItemNumber(int v)
{
    if (v != itemNumber_) {
        itemNumber_ = v;
        needsRefresh_ = true;
    }
}

}  // namespace torvane
