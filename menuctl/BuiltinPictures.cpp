#include "BuiltinPictures.h"

#include "CleanCaption.h"
#include "CodePages.h"
#include "Enumerations.h"
#include "Languages.h"

namespace torvane {

QString IconSetSuffix(int iconSet)
{
    switch (iconSet) {
        case tnOffice2003: return QStringLiteral("_3");
        case tnSkyline: return QStringLiteral("_B");
        case tnSunrise: return QStringLiteral("_O");
        case tnSnowflakes: return QStringLiteral("_P");
        default: return QStringLiteral("_I");
    }
}

PictureKind IconSetKind(int iconSet)
{
    return IconSetSuffix(iconSet) == QLatin1String("_I") ? PictureKind::Icon : PictureKind::Bitmap;
}

OleColor IconSetTransparentColor(int iconSet)
{
    switch (iconSet) {
        case tnOffice2003: return Rgb(255, 0, 255);
        case tnSkyline:
        case tnSunrise:
        case tnSnowflakes: return Rgb(255, 255, 0);
        default: return kColorNotSet;
    }
}

const LanguageStrings& BuiltinPictures::Strings(int language)
{
    LanguageStrings& strings = languages_[language];
    // A language whose strings name no icons asks again next time; without
    // a library that costs nothing.
    if (strings.icons.isEmpty()) {
        strings = LoadLanguageStrings(library_, language);
    }
    return strings;
}

PicturePtr BuiltinPictures::LoadDefaultPicture(const QString& caption, bool unicode, int language, int iconSet)
{
    if (!library_) {
        return nullptr;
    }
    const QHash<QString, QString>& icons = Strings(language).icons;
    const QString name = caption.trimmed();
    QString base;
    if (name == QLatin1String("CHECKMARK")) {
        base = name;
    } else {
        base = icons.value(GetCleanCaption(name));
        if (base.isEmpty() && unicode) {
            const int codePage = GetLanguageCodePage(language);
            const QString key = GetCleanCaption(DecodeFromCodePage(ToCodePageText(name, language), codePage));
            if (!key.isEmpty()) {
                base = icons.value(key);
            }
        }
        if (base.isEmpty()) {
            base = name;
        }
        base.replace(QLatin1Char(' '), QLatin1Char('_'));
    }
    const QString resourceName = base + IconSetSuffix(iconSet);
    if (const auto it = cache_.constFind(resourceName); it != cache_.constEnd()) {
        return it.value();
    }
    const QImage image = library_->LoadImage(resourceName);
    if (image.isNull()) {
        return nullptr;
    }
    PicturePtr picture = IconSetKind(iconSet) == PictureKind::Icon ? IconToPicture(image) : BitmapToPicture(image);
    cache_.insert(resourceName, picture);
    return picture;
}

}  // namespace torvane
