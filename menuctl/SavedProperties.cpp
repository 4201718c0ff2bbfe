/*
 * Saves and restores the control's persistent properties through a PropertyBag, and sets the
 * defaults of a new control. Writing passes each value with a default beside it. Reading asks for
 * each name with a default and converts the answer with one of the To helpers. It then hands the
 * result to a setter or a field, each step wrapped so that a throw is skipped and the next
 * property still loads. Reading begins by rebuilding the colour scheme and ends by pushing tooltip
 * settings and the menu bar brush to the host, then refreshing the drawing cache.
 */
#include "ColorUtils.h"
#include "Languages.h"
#include "Torvane.h"

#include <functional>

namespace torvane {

namespace {

// The eight colours saved and read as one run, in this order; the two tooltip colours are handled
// on their own after RightToLeft.
constexpr ColorEntry kSavedColours[] = {
    ColorEntry::MenuBackground, ColorEntry::BitmapBackground,    ColorEntry::MenuBarBackground,
    ColorEntry::TextColor,      ColorEntry::DisabledTextColor,   ColorEntry::HighlightedTextColor,
    ColorEntry::MenuHighlight,  ColorEntry::MenuHighlightBorder,
};

// A picture and no picture both travel as a QVariant of type PicturePtr, so the bag sees one type
// for every picture property.
QVariant PictureValue(const PicturePtr& picture)
{
    return QVariant::fromValue(picture);
}

// Each saved value is converted on its own; one that cannot be is skipped
// and the property keeps what it had.
bool ToInt(const QVariant& v, int& out)
{
    // A picture value is refused before toInt is tried, so it can never land in a numeric
    // property.
    if (v.metaType() == QMetaType::fromType<PicturePtr>()) {
        return false;
    }
    bool ok = false;
    // A value that converts, such as the string "12", gives 12; one that does not, such as "abc",
    // sets ok false and leaves out as it was.
    const int value = v.toInt(&ok);
    if (ok) {
        out = value;
    }
    return ok;
}

bool ToBool(const QVariant& v, bool& out)
{
    int value = 0;
    // A real bool is taken as it is; anything else must convert to an int, nonzero meaning true,
    // so 2 gives true and 0 gives false.
    if (v.typeId() == QMetaType::Bool) {
        out = v.toBool();
        return true;
    }
    if (!ToInt(v, value)) {
        return false;
    }
    out = value != 0;
    return true;
}

bool ToPicture(const QVariant& v, PicturePtr& out)
{
    // An empty or null variant means no picture: out is cleared and the read counts as a success,
    // so a saved empty picture removes one set before.
    if (!v.isValid() || v.isNull()) {
        out = nullptr;
        return true;
    }
    // Any other type is refused and the property keeps its current picture.
    if (v.metaType() != QMetaType::fromType<PicturePtr>()) {
        return false;
    }
    out = v.value<PicturePtr>();
    return true;
}

// Runs one read step and drops any exception it throws, so one bad property cannot stop the rest
// of ReadProperties.
void Guarded(const std::function<void()>& step)
{
    try {
        step();
    } catch (...) {
    }
}

}  // namespace

// AttachToHost builds the colour scheme and copies it into the custom colours. The -1 delays go
// through the setters, so a host tooltip hears of them only if they differ from the stored ones.
void Torvane::InitProperties()
{
    autoShowHelp_ = true;
    highlightStyle_ = HorizontalLeftToRight;
    menuBorder_ = Normal;
    lockRefresh_ = false;
    AttachToHost();
    SetTooltipAutopopDelay(-1);
    SetTooltipInitialDelay(-1);
    SetTooltipReshowDelay(-1);
    SetEnabled(true);
}

void Torvane::WriteProperties(PropertyBag& bag) const
{
    // Each colour is written with the scheme's current value as its default.
    auto colour = [&](ColorEntry e) {
        bag.WriteProperty(QString::fromLatin1(ColorEntryName(e)), At(custom_, e), At(scheme_, e));
    };
    bag.WriteProperty(QStringLiteral("AutoShowHelp"), autoShowHelp_, true);
    bag.WriteProperty(QStringLiteral("CheckMark"), PictureValue(checkMark_), PictureValue(nullptr));
    bag.WriteProperty(QStringLiteral("HighlightStyle"), highlightStyle_, 1);
    bag.WriteProperty(QStringLiteral("MenuBorder"), menuBorder_, 0);
    bag.WriteProperty(QStringLiteral("UseCustomColors"), useCustomColors_, false);
    for (ColorEntry e : kSavedColours) {
        colour(e);
    }
    // RightToLeft defaults to the container's ambient direction rather than to a constant.
    bag.WriteProperty(QStringLiteral("RightToLeft"), rightToLeft_, environment_.ambientRightToLeft);
    bag.WriteProperty(QStringLiteral("TootipStyle"), tooltipStyle_, 0);
    bag.WriteProperty(QStringLiteral("ShowTootipTitle"), showTooltipTitle_, false);
    colour(ColorEntry::TootipBackground);
    colour(ColorEntry::TootipTextColor);
    // Language is the one property written without a default.
    bag.WriteProperty(QStringLiteral("Language"), language_);
    bag.WriteProperty(QStringLiteral("ShowTooltip"), showTooltip_, true);
    bag.WriteProperty(QStringLiteral("BackgroundPicture"), PictureValue(backgroundPicture_), PictureValue(nullptr));
    // The delays are int16_t fields widened to int for the bag.
    bag.WriteProperty(QStringLiteral("TooltipAutopopDelay"), static_cast<int>(autopopDelay_), -1);
    bag.WriteProperty(QStringLiteral("TooltipInitialDelay"), static_cast<int>(initialDelay_), -1);
    bag.WriteProperty(QStringLiteral("TooltipReshowDelay"), static_cast<int>(reshowDelay_), -1);
    bag.WriteProperty(QStringLiteral("Enabled"), enabled_, true);
    bag.WriteProperty(QStringLiteral("HighlightAppearance"), highlightAppearance_, 0);
    bag.WriteProperty(QStringLiteral("Unicode"), unicode_, false);
    bag.WriteProperty(QStringLiteral("HighlightOverBitmap"), highlightOverBitmap_, 0);
    bag.WriteProperty(QStringLiteral("MenuIconSet"), menuIconSet_, 0);
}

void Torvane::ReadProperties(const PropertyBag& bag)
{
    // Runs before any read: rebuilds the scheme, sets every custom colour to it and clears
    // Unicode, so saved colours are applied over a fresh scheme.
    AttachToHost();
    auto read = [&bag](const char* name, const QVariant& def) {
        return bag.ReadProperty(QString::fromLatin1(name), def);
    };
    // Both helpers start from the default and apply only when conversion succeeds; a value that
    // fails to convert leaves the property as it was rather than setting the default.
    auto readBool = [&](const char* name, bool def, const std::function<void(bool)>& apply) {
        Guarded([&] {
            bool value = def;
            if (ToBool(read(name, def), value))
                apply(value);
        });
    };
    auto readInt = [&](const char* name, int def, const std::function<void(int)>& apply) {
        Guarded([&] {
            int value = def;
            if (ToInt(read(name, def), value))
                apply(value);
        });
    };
    // Custom colours go straight into custom_ without SetColor, so no brush update or notification
    // runs per colour; the end of this method does the host work once.
    auto readColour = [&](ColorEntry e, OleColor def) {
        readInt(ColorEntryName(e), def, [&](int v) { custom_[static_cast<size_t>(e)] = v; });
    };

    readBool("AutoShowHelp", true, [this](bool v) { SetAutoShowHelp(v); });
    readInt("HighlightStyle", 1, [this](int v) { SetHighlightStyle(v); });
    readInt("MenuBorder", 0, [this](int v) { SetMenuBorder(v); });
    Guarded([&] {
        PicturePtr picture;
        if (ToPicture(read("CheckMark", PictureValue(nullptr)), picture))
            checkMark_ = picture;
    });
    readBool("UseCustomColors", false, [this](bool v) { useCustomColors_ = v; });
    for (ColorEntry e : kSavedColours) {
        // TextColor defaults to the system menu text reference; the other colours default to the
        // scheme value just rebuilt.
        readColour(e, e == ColorEntry::TextColor ? SystemColorRef(COLOR_MENUTEXT) : At(scheme_, e));
    }
    readColour(ColorEntry::TootipBackground, SystemColorRef(COLOR_INFOBK));
    readColour(ColorEntry::TootipTextColor, SystemColorRef(COLOR_INFOTEXT));
    readBool("RightToLeft", environment_.ambientRightToLeft, [this](bool v) { SetRightToLeft(v); });
    Guarded([&] {
        PicturePtr picture;
        if (ToPicture(read("BackgroundPicture", PictureValue(nullptr)), picture))
            SetBackgroundPicture(picture);
    });
    readBool("ShowTooltip", true, [this](bool v) { SetShowTooltip(v); });
    readInt("Language", English, [this](int v) { SetLanguage(v); });
    // The status bar uses the user's detected language when Language is Auto, otherwise the chosen
    // one.
    statusBarLanguage_ = language_ == Auto ? DetectUserLanguage() : language_;
    // The cast keeps the low 16 bits: a saved 70000 becomes 4464, and 65535 becomes -1.
    readInt("TooltipAutopopDelay", -1, [this](int v) { SetTooltipAutopopDelay(static_cast<int16_t>(v)); });
    readInt("TooltipInitialDelay", -1, [this](int v) { SetTooltipInitialDelay(static_cast<int16_t>(v)); });
    readInt("TooltipReshowDelay", -1, [this](int v) { SetTooltipReshowDelay(static_cast<int16_t>(v)); });
    readBool("Enabled", true, [this](bool v) { SetEnabled(v); });
    readInt("HighlightAppearance", 0, [this](int v) { SetHighlightAppearance(v); });
    readBool("Unicode", false, [this](bool v) { SetUnicode(v); });
    readInt("HighlightOverBitmap", 0, [this](int v) { SetHighlightOverBitmap(v); });
    readInt("MenuIconSet", 0, [this](int v) { SetMenuIconSet(v); });
    readInt("TootipStyle", 0, [this](int v) { SetTootipStyle(v); });
    readBool("ShowTootipTitle", false, [this](bool v) { SetShowTootipTitle(v); });

    // The setters push to the host tooltip only on a change, and the tooltip colours were stored
    // directly, so the whole tooltip state is sent here once when a tooltip exists.
    if (hostServices_->TooltipExists()) {
        hostServices_->SetTooltipBalloon(tooltipStyle_ == tnBalloon);
        hostServices_->SetTooltipBackColor(Resolve(At(custom_, ColorEntry::TootipBackground)));
        hostServices_->SetTooltipTextColor(Resolve(At(custom_, ColorEntry::TootipTextColor)));
        hostServices_->SetTooltipDelay(TooltipDelay::Autopop, autopopDelay_);
        hostServices_->SetTooltipDelay(TooltipDelay::Initial, initialDelay_);
        hostServices_->SetTooltipDelay(TooltipDelay::Reshow, reshowDelay_);
    }
    const OleColor bar = At(custom_, ColorEntry::MenuBarBackground);
    // The bar brush follows the saved bar colour only when custom colours are on and that colour
    // is set; otherwise it is left as it was.
    if (useCustomColors_ && bar != kColorNotSet) {
        SetMenuBarBrushFrom(bar);
    }
    // Last, so brushes and the menu bar redraw reflect every property read above.
    RefreshGdiCache(host_);
}

}  // namespace torvane
