/*
 * Names the ten colour entries and derives the default scheme. InitColorScheme first sets each
 * entry to a system colour reference or to the current menu colour. Only the XP and Office 2003
 * highlight styles then adjust the background, bitmap strip and highlight colours. Those
 * comparisons go through TranslateColor, so a reference and a plain colour count as equal when
 * they resolve alike.
 */
#include "ColorScheme.h"

#include "ColorUtils.h"

namespace torvane {

const char* ColorEntryName(ColorEntry entry)
{
    // Indexed by the enum value, so the names must follow ColorEntry's order.
    static constexpr std::array<const char*, kColorEntryCount> kNames = {
        "MenuBackground",       "BitmapBackground", "MenuBarBackground",   "TextColor",        "DisabledTextColor",
        "HighlightedTextColor", "MenuHighlight",    "MenuHighlightBorder", "TootipBackground", "TootipTextColor",
    };
    return kNames[static_cast<size_t>(entry)];
}

ColorSet InitColorScheme(int highlightStyle, const SystemColors& system, const OsProfile& os)
{
    ColorSet s{};
    auto resolve = [&](OleColor c) { return TranslateColor(c, system); };
    auto same = [&](OleColor a, OleColor b) { return resolve(a) == resolve(b); };

    At(s, ColorEntry::TextColor) = SystemColorRef(COLOR_MENUTEXT);
    At(s, ColorEntry::HighlightedTextColor) = SystemColorRef(COLOR_HIGHLIGHTTEXT);
    At(s, ColorEntry::DisabledTextColor) = SystemColorRef(COLOR_GRAYTEXT);

    // The three backgrounds take the menu colour as resolved now, not a reference as the other
    // entries do.
    const OleColor menu = system.Get(COLOR_MENU);
    At(s, ColorEntry::MenuBackground) = menu;
    At(s, ColorEntry::MenuBarBackground) = menu;
    At(s, ColorEntry::BitmapBackground) = menu;

    At(s, ColorEntry::MenuHighlight) = SystemColorRef(COLOR_HIGHLIGHT);
    At(s, ColorEntry::MenuHighlightBorder) = SystemColorRef(COLOR_BTNSHADOW);
    At(s, ColorEntry::TootipBackground) = SystemColorRef(COLOR_INFOBK);
    At(s, ColorEntry::TootipTextColor) = SystemColorRef(COLOR_INFOTEXT);

    // Only a version above 5.0 with flat menus switches the bar to COLOR_MENUBAR.
    if (os.version > 5.0 && os.flatMenus) {
        At(s, ColorEntry::MenuBarBackground) = system.Get(COLOR_MENUBAR);
    }

    const bool office = highlightStyle == Office2003;
    // Every other style keeps the plain system scheme built so far.
    if (highlightStyle != XP && !office) {
        return s;
    }

    OleColor& background = At(s, ColorEntry::MenuBackground);
    OleColor& bitmap = At(s, ColorEntry::BitmapBackground);
    // A background of 212,208,200 turns to the highlight text colour; if that matches the text
    // colour, the next step restores the menu colour.
    if (same(background, Rgb(212, 208, 200))) {
        background = system.Get(COLOR_HIGHLIGHTTEXT);
    }
    if (same(background, At(s, ColorEntry::TextColor))) {
        background = system.Get(COLOR_MENU);
    }
    // A white background gives a button-face strip; any other is darkened to 80%, e.g. 240,240,240
    // becomes 192,192,192.
    if (same(background, Rgb(255, 255, 255))) {
        bitmap = SystemColorRef(COLOR_BTNFACE);
    } else {
        bitmap = DarkenColor(resolve(background));
    }
    if (office) {
        At(s, ColorEntry::HighlightedTextColor) = SystemColorRef(COLOR_MENUTEXT);
        // Office 2003 overrides the strip just computed with the resolved button face.
        bitmap = system.Get(COLOR_BTNFACE);
    }
    // Only a strip of 212,208,200 gets the fixed highlight pair; otherwise the border is the
    // system highlight and the fill lies halfway to the window colour.
    if (same(bitmap, Rgb(212, 208, 200))) {
        At(s, ColorEntry::MenuHighlight) = Rgb(181, 190, 214);
        At(s, ColorEntry::MenuHighlightBorder) = Rgb(8, 36, 107);
    } else {
        const OleColor border = system.Get(COLOR_HIGHLIGHT);
        At(s, ColorEntry::MenuHighlightBorder) = border;
        At(s, ColorEntry::MenuHighlight) = GetMeanColor(system.Get(COLOR_WINDOW), border);
        // If the highlighted text would match its new fill, it falls back to menu text.
        if (same(At(s, ColorEntry::MenuHighlight), At(s, ColorEntry::HighlightedTextColor))) {
            At(s, ColorEntry::HighlightedTextColor) = SystemColorRef(COLOR_MENUTEXT);
        }
    }
    if (office) {
        const OleColor white = Rgb(255, 255, 255);
        // Mixing with white twice leaves one quarter of the system menu colour (not the adjusted
        // background): 212,208,200 gives about 244,244,242.
        background = GetMeanColor(GetMeanColor(system.Get(COLOR_MENU), white), white);
    }
    return s;
}

}  // namespace torvane
