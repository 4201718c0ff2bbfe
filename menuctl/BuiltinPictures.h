#pragma once

#include "Picture.h"
#include "ResourceLibrary.h"
#include "SystemColors.h"

#include <QHash>
#include <QString>
#include <map>

namespace torvane {

// Resource-name suffix and kind of an icon set; sets the enumeration does
// not list take the icons.
QString IconSetSuffix(int iconSet);
PictureKind IconSetKind(int iconSet);
// The transparent colour the bitmaps of a set are drawn with; -1 for the
// icons, which carry their own.
OleColor IconSetTransparentColor(int iconSet);

// The built-in pictures, found by caption in a language's icon-name table
// and the chosen icon set, and cached by resource name for the control's
// lifetime.
class BuiltinPictures {
public:
    void SetLibrary(const ResourceLibrary* library) { library_ = library; }
    const ResourceLibrary* Library() const { return library_; }

    PicturePtr LoadDefaultPicture(const QString& caption, bool unicode, int language, int iconSet);
    PicturePtr LoadDefaultCheckMark(int iconSet)
    {
        return LoadDefaultPicture(QStringLiteral("CHECKMARK"), false, 0, iconSet);
    }

    // A language's strings, loaded on first use.
    const LanguageStrings& Strings(int language);

private:
    const ResourceLibrary* library_ = nullptr;
    std::map<int, LanguageStrings> languages_;
    QHash<QString, PicturePtr> cache_;
};

}  // namespace torvane
