#include "ItemMeasure.h"

#include "ItemPainter.h"
#include "Languages.h"
#include "Rounding.h"

#include <QFontMetrics>
#include <algorithm>

namespace torvane {

namespace {

template <typename Fn>
int WidestInMenu(const MenuItemCollection& items, const CMenuItem& item, Fn width)
{
    int widest = 0;
    for (const auto& other : items.Items()) {
        if (other->hMenu() == item.hMenu()) {
            widest = std::max(widest, width(*other));
        }
    }
    return widest;
}

}  // namespace

QSize GetTextRect(const FontObject* font, int language, const QString& text, const PaintSettings& s)
{
    const QFont qfont = font ? font->ToQFont(s.pixelsPerInch) : s.ambientFont;
    const QFontMetrics metrics(qfont);
    // Measured the way the painter draws it, so that the column fits the
    // text exactly.
    if (DrawsConvertedCaption(language, s.ansiCodePage)) {
        return metrics.size(Qt::TextSingleLine, text);
    }
    return metrics.size(Qt::TextSingleLine | Qt::TextShowMnemonic, text);
}

void RemeasureItem(CMenuItem& item, const PaintSettings& s)
{
    const QSize caption =
        GetTextRect(item.CaptionFont(), item.Language(), DisplayText(item.Caption(), item.Unicode()), s);
    item.SetCaptionTextWidth(caption.width());
    item.SetCaptionTextHeight(caption.height());
    const QSize shortcut = GetTextRect(item.ShortcutFont(), item.Language(), item.ShortcutText(), s);
    item.SetShortcutTextWidth(shortcut.width());
    item.SetShortcutTextHeight(shortcut.height());
}

int GetMenuItemHeight(const MenuItemCollection& items, const MenuMetrics& m)
{
    int height = m.cyMenu;
    for (const auto& item : items.Items()) {
        if (item->IsTopLevel()) {
            height = std::max(height, PictureHeightPixels(item->Picture()) + kMeasureMargin);
            height = std::max(height, item->CaptionTextHeight() + kMeasureMargin);
        }
    }
    return height;
}

int GetWidestCaption(const MenuItemCollection& items, const CMenuItem& item)
{
    return WidestInMenu(items, item, [](const CMenuItem& i) { return i.CaptionTextWidth(); });
}

int GetWidestShortcut(const MenuItemCollection& items, const CMenuItem& item)
{
    return WidestInMenu(items, item, [](const CMenuItem& i) { return i.ShortcutTextWidth(); });
}

int GetPictureColumnWidth(const MenuItemCollection& items, const CMenuItem& item, const PaintSettings& s,
                          const MenuMetrics& m)
{
    const int widest = WidestInMenu(items, item, [&s](const CMenuItem& i) {
        if (i.Picture()) {
            return PictureWidthPixels(i.Picture());
        }
        if (i.Checked()) {
            if (s.checkMark) {
                return PictureWidthPixels(s.checkMark);
            }
            if (s.builtinCheckMark) {
                return PictureWidthPixels(s.builtinCheckMark);
            }
            return 10;
        }
        return 0;
    });
    return std::max(widest + kMeasureMargin, m.cyMenu);
}

QSize MeasureMenuItem(CMenuItem* item, const MenuItemCollection& items, const PaintSettings& s, const MenuMetrics& m,
                      const ItemSizeHook& setMenuItemSize)
{
    const int h = m.cyMenu;
    int width = 4 * h;
    int height = h;
    if (item) {
        RemeasureItem(*item, s);
        const PicturePtr picture = ItemPicture(*item, s);
        const int pw = PictureWidthPixels(picture);
        const int ph = PictureHeightPixels(picture);
        height = std::max({h, ph + kMeasureMargin, item->CaptionTextHeight() + kMeasureMargin,
                           item->ShortcutTextHeight() + kMeasureMargin});
        if (item->IsTopLevel()) {
            width = pw + item->CaptionTextWidth() + (item->Picture() ? 6 : 0);
            height = GetMenuItemHeight(items, m);
        } else if (item->IsSeparator()) {
            height = RoundHalfEven(h / 2.0);
            width = 0;
        } else {
            width = GetWidestCaption(items, *item) + GetWidestShortcut(items, *item) +
                    GetPictureColumnWidth(items, *item, s, m) + m.cxMenuCheck;
        }
        if (setMenuItemSize) {
            setMenuItemSize(*item, width, height);
        }
    }
    if (s.menuBorder == FlatWithShadow) {
        width += 2;
        if (!item || item->IsLast()) {
            height += 2;
        }
    }
    return {width, height};
}

}  // namespace torvane
