/*
 * Builds the 31-slot system colour table, either from fixed classic values or from a Qt palette,
 * and reads or writes single slots by index. Set masks each value to plain RGB, so the table never
 * holds a system colour reference. Slots that neither builder fills stay 0.
 */
#include "SystemColors.h"

namespace torvane {

namespace {

OleColor FromQColor(const QColor& c)
{
    // Alpha is dropped: QColor(255, 0, 0, 128) gives 0x0000FF.
    return Rgb(c.red(), c.green(), c.blue());
}

}  // namespace

SystemColors SystemColors::Classic()
{
    SystemColors s;
    // One grey serves menu, menu bar, button face and 3D light.
    const OleColor grey = Rgb(212, 208, 200);
    s.Set(COLOR_MENU, grey);
    s.Set(COLOR_MENUBAR, grey);
    s.Set(COLOR_BTNFACE, grey);
    s.Set(COLOR_WINDOW, Rgb(255, 255, 255));
    s.Set(COLOR_MENUTEXT, Rgb(0, 0, 0));
    s.Set(COLOR_HIGHLIGHT, Rgb(10, 36, 106));
    s.Set(COLOR_HIGHLIGHTTEXT, Rgb(255, 255, 255));
    s.Set(COLOR_BTNSHADOW, Rgb(128, 128, 128));
    s.Set(COLOR_GRAYTEXT, Rgb(128, 128, 128));
    s.Set(COLOR_BTNHIGHLIGHT, Rgb(255, 255, 255));
    s.Set(COLOR_3DDKSHADOW, Rgb(64, 64, 64));
    s.Set(COLOR_3DLIGHT, grey);
    s.Set(COLOR_INFOTEXT, Rgb(0, 0, 0));
    s.Set(COLOR_INFOBK, Rgb(255, 255, 225));
    return s;
}

SystemColors SystemColors::FromPalette(const QPalette& p)
{
    SystemColors s;
    // The menu and the menu bar both take the palette's Window colour.
    s.Set(COLOR_MENU, FromQColor(p.color(QPalette::Window)));
    s.Set(COLOR_MENUBAR, FromQColor(p.color(QPalette::Window)));
    s.Set(COLOR_WINDOW, FromQColor(p.color(QPalette::Base)));
    s.Set(COLOR_MENUTEXT, FromQColor(p.color(QPalette::WindowText)));
    s.Set(COLOR_HIGHLIGHT, FromQColor(p.color(QPalette::Highlight)));
    s.Set(COLOR_HIGHLIGHTTEXT, FromQColor(p.color(QPalette::HighlightedText)));
    s.Set(COLOR_BTNFACE, FromQColor(p.color(QPalette::Button)));
    s.Set(COLOR_BTNSHADOW, FromQColor(p.color(QPalette::Dark)));
    // Grey text comes from the Disabled group's Text colour; the other slots use the palette's
    // current group.
    s.Set(COLOR_GRAYTEXT, FromQColor(p.color(QPalette::Disabled, QPalette::Text)));
    s.Set(COLOR_BTNHIGHLIGHT, FromQColor(p.color(QPalette::Light)));
    s.Set(COLOR_3DDKSHADOW, FromQColor(p.color(QPalette::Shadow)));
    s.Set(COLOR_3DLIGHT, FromQColor(p.color(QPalette::Midlight)));
    s.Set(COLOR_INFOTEXT, FromQColor(p.color(QPalette::ToolTipText)));
    s.Set(COLOR_INFOBK, FromQColor(p.color(QPalette::ToolTipBase)));
    return s;
}

OleColor SystemColors::Get(int index) const
{
    // An index outside 0 to 30 gives 0, which reads as black, rather than failing.
    return (index >= 0 && index < kCount) ? colors_[static_cast<size_t>(index)] : 0;
}

void SystemColors::Set(int index, OleColor rgb)
{
    if (index >= 0 && index < kCount) {
        // The top byte is masked off, so SystemColorRef(5), 0x80000005, is stored as 0x000005; an
        // index outside the table is ignored.
        colors_[static_cast<size_t>(index)] = rgb & 0x00FFFFFF;
    }
}

}  // namespace torvane
