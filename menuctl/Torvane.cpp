/*
 * Holds the menu control's state and applies property changes. Each setter compares the new value
 * with the stored one, does its side work through the host services and then calls Notify. Colours
 * come from scheme_, built from the highlight style and the system colours, with custom_
 * overriding it when custom colours are on. CurrentPaintSettings gathers everything into a fresh
 * snapshot for measuring and painting. Signals let the host resize or draw items itself. The
 * environment supplies folders, colours, fonts, language detection and whether the control runs in
 * user mode.
 */
#include "Torvane.h"

#include "CleanCaption.h"
#include "ColorUtils.h"
#include "ControlError.h"
#include "Languages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontInfo>

namespace torvane {

ControlEnvironment ControlEnvironment::ForApplication()
{
    ControlEnvironment e;
    // Without an application instance the program folder is empty, so no resource library opens.
    e.programFolder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    // Palette and font are read only under a widget application; otherwise system colours stay at
    // their default table and readSystemColors stays empty.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        e.readSystemColors = [] { return SystemColors::FromPalette(QApplication::palette("QMenu")); };
        e.systemColors = e.readSystemColors();
        e.ambientFont = QApplication::font("QMenu");
    }
    e.userLangId = [] { return LangIdFromLocale(QLocale::system()); };
    return e;
}

Torvane::Torvane(ControlEnvironment environment, QObject* parent)
    : cSubclassListener(parent), environment_(std::move(environment))
{
    // Start-up: the resource library, the user's language and its strings,
    // the check mark of the icon set.
    library_ = ResourceLibrary::Open(environment_.programFolder);
    // The order matters: the library opens first, and the picture loader and the language strings
    // both read from it.
    pictures_.SetLibrary(library_.get());
    language_ = DetectUserLanguage();
    helpStrings_ = LoadLanguageStrings(library_.get(), language_);
    // Uses the icon set held at construction; SetMenuIconSet reloads it.
    builtinCheckMark_ = pictures_.LoadDefaultCheckMark(menuIconSet_);
}

Torvane::~Torvane() = default;

int Torvane::DetectUserLanguage() const
{
    // Without a language detector a fixed id stands in for the user's language.
    return DetectLanguage(environment_.userLangId ? environment_.userLangId() : 0x0409);
}

void Torvane::SetHostServices(HostServices* services)
{
    // A null services pointer falls back to noHost_, so every later hostServices_ call can skip a
    // null check.
    hostServices_ = services ? services : &noHost_;
}

QString Torvane::GetCleanCaption(const QString& sCaption) const
{
    return torvane::GetCleanCaption(sCaption);
}

FontObject* Torvane::SystemMenuFont()
{
    // Built once, on first demand, from the ambient font and kept for the control's life.
    if (!systemMenuFont_) {
        const QFont& f = environment_.ambientFont;
        // A font sized in pixels reports a point size of -1, so 8 points is used instead.
        systemMenuFont_ = std::make_shared<FontObject>(f.family(), f.pointSizeF() > 0 ? f.pointSizeF() : 8.0);
        systemMenuFont_->SetWeight(f.weight());
        systemMenuFont_->SetItalic(f.italic());
        systemMenuFont_->SetUnderline(f.underline());
        systemMenuFont_->SetStrikethrough(f.strikeOut());
    }
    return systemMenuFont_.get();
}

FontObject* Torvane::GetMenuCaptionFont()
{
    // Falls back to the system font only while no caption font is set; the shortcut font works the
    // same way.
    return captionFont_ ? captionFont_.get() : SystemMenuFont();
}

void Torvane::SetMenuCaptionFont(const FontPtr& aFont)
{
    captionFont_ = aFont;
    hostServices_->RequestMenuBarRefresh();
}

FontObject* Torvane::GetMenuShortcutFont()
{
    return shortcutFont_ ? shortcutFont_.get() : SystemMenuFont();
}

void Torvane::SetMenuShortcutFont(const FontPtr& aFont)
{
    shortcutFont_ = aFont;
    hostServices_->RequestMenuBarRefresh();
}

void Torvane::SetAutoShowHelp(bool value)
{
    autoShowHelp_ = value;
    Notify("AutoShowHelp");
}

void Torvane::SetCheckMark(const PicturePtr& picture)
{
    checkMark_ = picture;
    Notify("CheckMark");
}

void Torvane::SetHighlightStyle(int value)
{
    // An unchanged style skips the scheme rebuild and the notification.
    if (value == highlightStyle_) {
        return;
    }
    highlightStyle_ = value;
    // The scheme depends on the highlight style, so it is rebuilt before listeners hear of the
    // change.
    InitColorScheme();
    Notify("HighlightStyle");
}

void Torvane::SetMenuBorder(int value)
{
    if (value == menuBorder_) {
        return;
    }
    menuBorder_ = value;
    InitColorScheme();
    Notify("MenuBorder");
}

PicturePtr Torvane::GetDefaultPicture(const QString& sCaption)
{
    return pictures_.LoadDefaultPicture(sCaption, unicode_, language_, menuIconSet_);
}

PicturePtr Torvane::GetDefaultPictureEx(const QString& sCaption, int eLanguage)
{
    return pictures_.LoadDefaultPicture(sCaption, unicode_, eLanguage, menuIconSet_);
}

PicturePtr Torvane::GetDefaultPictureEx2(const QString& sCaption, int eLanguage, int eMenuIconSet)
{
    return pictures_.LoadDefaultPicture(sCaption, unicode_, eLanguage, eMenuIconSet);
}

PicturePtr Torvane::CaptureScreen() const
{
    // Always throws; no picture is ever returned.
    throw ControlError(kObjectErrorBase, QStringLiteral("Call to undocumented function CaptureScreen"),
                       QStringLiteral("Torvane"));
}

OleColor Torvane::GetMeanColor(OleColor aColor1, OleColor aColor2) const
{
    return torvane::GetMeanColor(aColor1, aColor2);
}

void Torvane::InitColorScheme()
{
    scheme_ = torvane::InitColorScheme(highlightStyle_, environment_.systemColors, environment_.os);
}

void Torvane::ReadSystemColors()
{
    if (environment_.readSystemColors) {
        environment_.systemColors = environment_.readSystemColors();
    }
}

OleColor Torvane::Color(ColorEntry entry) const
{
    OleColor value = At(scheme_, entry);
    // On legacy NT the menu bar colour always comes from the scheme, even with custom colours on.
    const bool schemeOnly = entry == ColorEntry::MenuBarBackground && environment_.os.legacyNt;
    // A custom colour wins only when custom colours are on and that entry is not kColorNotSet
    // (-1).
    if (useCustomColors_ && !schemeOnly && At(custom_, entry) != kColorNotSet) {
        value = At(custom_, entry);
    }
    // In user mode the value passes through Resolve; otherwise it is returned raw.
    return environment_.userMode ? Resolve(value) : value;
}

void Torvane::SetUseCustomColors(bool value)
{
    if (value == useCustomColors_) {
        return;
    }
    useCustomColors_ = value;
    // The tooltip colours depend on useCustomColors_, so a live tooltip is updated before the
    // refresh.
    if (hostServices_->TooltipExists()) {
        hostServices_->SetTooltipTextColor(Resolve(Color(ColorEntry::TootipTextColor)));
        hostServices_->SetTooltipBackColor(Resolve(Color(ColorEntry::TootipBackground)));
    }
    RefreshGdiCache(host_);
    Notify("UseCustomColors");
}

void Torvane::SetColor(ColorEntry entry, OleColor value)
{
    // The reference lets the comparison and the store act on the same custom_ slot.
    OleColor& stored = custom_[static_cast<size_t>(entry)];
    if (value == stored) {
        return;
    }
    stored = value;
    // Each entry refreshes only what draws with it; entries not listed are just stored and
    // notified.
    switch (entry) {
        case ColorEntry::MenuBackground: UpdateMenuBackgroundBrush(); break;
        case ColorEntry::MenuBarBackground: {
            SetMenuBarBrushFrom(value);
            RefreshGdiCache(host_);
            break;
        }
        case ColorEntry::TextColor:
        case ColorEntry::DisabledTextColor: RefreshGdiCache(host_); break;
        case ColorEntry::MenuHighlightBorder: UpdateHighlightBorderPen(); break;
        case ColorEntry::TootipBackground:
            // Outside user mode the tooltip is left alone even when one exists.
            if (environment_.userMode && hostServices_->TooltipExists()) {
                hostServices_->SetTooltipBackColor(Resolve(value));
            }
            break;
        case ColorEntry::TootipTextColor:
            if (environment_.userMode && hostServices_->TooltipExists()) {
                hostServices_->SetTooltipTextColor(Resolve(value));
            }
            break;
        default: break;
    }
    Notify(ColorEntryName(entry));
}

void Torvane::SetMenuBarBrushFrom(OleColor value)
{
    // Not set, or a reference to the system menu colour, clears the brush, so the bar draws with
    // its normal colour.
    if (value == kColorNotSet || value == SystemColorRef(COLOR_MENU)) {
        menuBarBrush_.reset();
    } else {
        menuBarBrush_ = Resolve(value);
    }
}

void Torvane::UpdateMenuBackgroundBrush()
{
    menuBackgroundBrush_ = Resolve(Color(ColorEntry::MenuBackground));
}

void Torvane::UpdateHighlightBorderPen()
{
    highlightBorderPen_ = Resolve(Color(ColorEntry::MenuHighlightBorder));
}

void Torvane::RefreshGdiCache(QWidget* window)
{
    // Skipped outside user mode, while disabled or while refresh is locked; SetLockRefresh runs it
    // again on unlock.
    if (!environment_.userMode || !enabled_ || lockRefresh_) {
        return;
    }
    UpdateMenuBackgroundBrush();
    UpdateHighlightBorderPen();
    hostServices_->RedrawMenuBar(window);
}

void Torvane::SetRightToLeft(bool value)
{
    if (value == rightToLeft_) {
        return;
    }
    rightToLeft_ = value;
    hostServices_->RefreshMenuBar(host_);
    // The host window is refreshed first, then each registered window.
    for (const auto& window : registered_) {
        hostServices_->RefreshMenuBar(window);
    }
    Notify("RightToLeft");
}

void Torvane::SetLanguage(int value)
{
    // The check sees Auto itself, so setting Auto reloads the strings even when the detected
    // language is already the current one.
    if (value == language_) {
        return;
    }
    // Auto is replaced before storing, so language_ holds the detected language, never Auto.
    if (value == Auto) {
        value = DetectUserLanguage();
    }
    language_ = value;
    helpStrings_ = LoadLanguageStrings(library_.get(), language_);
    Notify("Language");
}

void Torvane::SetShowTooltip(bool value)
{
    if (value == showTooltip_) {
        return;
    }
    showTooltip_ = value;
    if (hostServices_->TooltipExists()) {
        hostServices_->SetTooltipActive(value);
    }
    Notify("ShowTooltip");
}

void Torvane::SetTootipStyle(int value)
{
    if (value == tooltipStyle_) {
        return;
    }
    tooltipStyle_ = value;
    if (hostServices_->TooltipExists()) {
        hostServices_->SetTooltipBalloon(value == tnBalloon);
    }
    Notify("TootipStyle");
}

void Torvane::SetShowTootipTitle(bool value)
{
    if (value == showTooltipTitle_) {
        return;
    }
    showTooltipTitle_ = value;
    Notify("ShowTootipTitle");
}

void Torvane::SetBackgroundPicture(const PicturePtr& picture)
{
    if (picture == backgroundPicture_) {
        return;
    }
    // A picture that cannot be tiled is refused before the one held is let
    // go, so a bad set leaves the menus as they were.
    if (picture) {
        // Only bitmaps and icons can be tiled.
        if (picture->kind != PictureKind::Bitmap && picture->kind != PictureKind::Icon) {
            throw ControlError(kObjectErrorBase, QStringLiteral("Invalid picture type"));
        }
        // Checked before anything held is released, so a throw leaves the old picture and tile in
        // place.
        if (PictureWidthPixels(picture) <= 0 || PictureHeightPixels(picture) <= 0 || picture->image.isNull()) {
            throw ControlError(kObjectErrorBase, QStringLiteral("Invalid picture size"));
        }
    }
    backgroundPicture_.reset();
    backgroundTile_ = QImage();
    if (picture) {
        backgroundPicture_ = picture;
        const int w = PictureWidthPixels(picture);
        const int h = PictureHeightPixels(picture);
        // The tile is drawn over black, so transparent parts of an icon come out black in the
        // tile.
        QImage tile(w, h, QImage::Format_RGB32);
        tile.fill(Qt::black);
        QPainter p(&tile);
        p.drawImage(0, 0, picture->image);
        p.end();
        backgroundTile_ = tile;
    }
    Notify("BackgroundPicture");
}

namespace {

template <typename T>
bool Change(T& field, T value)
{
    // Returns whether the field changed, so callers skip side work and notification when a value
    // is set to what it already holds.
    if (field == value) {
        return false;
    }
    field = value;
    return true;
}

}  // namespace

// Shared by the three delay setters: field names the stored delay, which tells the host tooltip
// which delay to change.
void Torvane::SetTooltipDelay(int16_t& field, TooltipDelay which, int16_t value, const char* name)
{
    if (!Change(field, value)) {
        return;
    }
    if (hostServices_->TooltipExists()) {
        hostServices_->SetTooltipDelay(which, value);
    }
    Notify(name);
}

void Torvane::SetTooltipInitialDelay(int16_t value)
{
    SetTooltipDelay(initialDelay_, TooltipDelay::Initial, value, "TooltipInitialDelay");
}

void Torvane::SetTooltipReshowDelay(int16_t value)
{
    SetTooltipDelay(reshowDelay_, TooltipDelay::Reshow, value, "TooltipReshowDelay");
}

void Torvane::SetTooltipAutopopDelay(int16_t value)
{
    SetTooltipDelay(autopopDelay_, TooltipDelay::Autopop, value, "TooltipAutopopDelay");
}

void Torvane::SetEnabled(bool value)
{
    if (!Change(enabled_, value)) {
        return;
    }
    if (value) {
        // Registered windows are walked from the last added to the first.
        for (auto it = registered_.crbegin(); it != registered_.crend(); ++it) {
            hostServices_->RefreshMenuBar(*it);
        }
        RefreshGdiCache(host_);
    } else {
        // Disabling hands the menu background brush back through the host services, for the host
        // window and then each registered window.
        hostServices_->SetMenuBackgroundBrush(host_);
        for (auto it = registered_.crbegin(); it != registered_.crend(); ++it) {
            hostServices_->SetMenuBackgroundBrush(*it);
            RefreshGdiCache(*it);
        }
        RefreshGdiCache(host_);
    }
    Notify("Enabled");
}

void Torvane::SetHighlightAppearance(int value)
{
    if (Change(highlightAppearance_, value))
        Notify("HighlightAppearance");
}

void Torvane::SetUnicode(bool value)
{
    if (Change(unicode_, value))
        Notify("Unicode");
}

void Torvane::SetHighlightOverBitmap(int value)
{
    if (Change(highlightOverBitmap_, value))
        Notify("HighlightOverBitmap");
}

void Torvane::SetMenuIconSet(int value)
{
    if (!Change(menuIconSet_, value)) {
        return;
    }
    // The built-in check mark follows the icon set, so it is reloaded on each change.
    builtinCheckMark_ = pictures_.LoadDefaultCheckMark(menuIconSet_);
    Notify("MenuIconSet");
}

void Torvane::SetLockRefresh(bool value)
{
    // Only unlocking does work: held menu bars are released and the cache refreshed once.
    if (Change(lockRefresh_, value) && !value) {
        hostServices_->ReleaseHeldMenuBars();
        RefreshGdiCache(host_);
    }
}

void Torvane::AttachToHost()
{
    InitColorScheme();
    // Every custom colour is reset to the scheme, dropping any set before.
    custom_ = scheme_;
    unicode_ = false;
    if (environment_.userMode) {
        // The host window is attached only in user mode.
        hostServices_->AttachToHostWindow();
    }
}

PaintSettings Torvane::CurrentPaintSettings() const
{
    PaintSettings s;
    // Every colour goes through Color, then Resolve, so the snapshot follows custom colours and
    // the legacy NT rule.
    auto color = [this](ColorEntry e) { return Resolve(Color(e)); };
    s.colors.menuBackground = color(ColorEntry::MenuBackground);
    s.colors.bitmapBackground = color(ColorEntry::BitmapBackground);
    s.colors.menuBarBackground = color(ColorEntry::MenuBarBackground);
    s.colors.textColor = color(ColorEntry::TextColor);
    s.colors.disabledTextColor = color(ColorEntry::DisabledTextColor);
    s.colors.highlightedTextColor = color(ColorEntry::HighlightedTextColor);
    s.colors.menuHighlight = color(ColorEntry::MenuHighlight);
    s.colors.menuHighlightBorder = color(ColorEntry::MenuHighlightBorder);
    s.highlightStyle = highlightStyle_;
    s.highlightAppearance = highlightAppearance_;
    s.highlightOverBitmap = highlightOverBitmap_;
    s.menuBorder = menuBorder_;
    s.rightToLeft = rightToLeft_;
    s.useCustomColors = useCustomColors_;
    s.menuIconSet = menuIconSet_;
    s.checkMark = checkMark_;
    s.builtinCheckMark = builtinCheckMark_;
    s.backgroundTile = backgroundTile_;
    s.inMenuLoop = inMenuLoop_;
    s.system = environment_.systemColors;
    s.ambientFont = environment_.ambientFont;
    return s;
}

QSize Torvane::MeasureItem(CMenuItem* item)
{
    // The lambda lets a host handler change the measured width and height through the signal's
    // reference arguments.
    return MeasureMenuItem(item, items_, CurrentPaintSettings(), environment_.metrics,
                           [this](CMenuItem& i, int& w, int& h) { emit SetMenuItemSize(&i, w, h); });
}

ItemGeometry Torvane::GeometryFor(const CMenuItem& item, int cx, int cy) const
{
    ItemGeometry g;
    g.cx = cx;
    g.cy = cy;
    // The picture column and shortcut widths are measured across items_, not from this item alone.
    g.picW = GetPictureColumnWidth(items_, item, CurrentPaintSettings(), environment_.metrics);
    g.scW = GetWidestShortcut(items_, item);
    g.checkW = environment_.metrics.cxMenuCheck;
    return g;
}

QImage Torvane::PaintItem(CMenuItem& item, const ItemGeometry& geometry,
                          const std::function<void(CMenuItem&, int, int, int)>& drawMenuBorder)
{
    ItemPaintHooks hooks;
    hooks.drawMenuBorder = drawMenuBorder;
    // userDrawn and doDefault come back by reference from the signal handlers, so the host can
    // take over drawing.
    hooks.drawMenuItem = [this](CMenuItem& i, QPainter& dc, bool selected, int cx, int cy, bool& userDrawn) {
        emit DrawMenuItem(&i, &dc, selected, cx, cy, userDrawn);
    };
    hooks.drawMenuItemEx = [this](CMenuItem& i, QPainter& dc, bool selected, int cx, int cy, int stage,
                                  bool& doDefault) {
        emit DrawMenuItemEx(&i, &dc, selected, cx, cy, stage, doDefault);
    };
    return PaintMenuItem(item, CurrentPaintSettings(), geometry, hooks);
}

}  // namespace torvane
