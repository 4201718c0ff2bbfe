#pragma once

#include "MenuItemCollection.h"
#include "ResourceLibrary.h"

#include <QChar>
#include <QHash>
#include <QString>
#include <functional>

namespace torvane {

// The host's help texts, each under the clean caption of the caption it was
// added for.
class MenuHelpStore {
public:
    // Fails with the duplicate-key error 457 when the clean caption is held
    // already; the store is then unchanged.
    void AddMessage(const QString& sCaption, const QString& sHelpMessage);
    // "caption|help": everything after the first "|" is the help text; a
    // text without "|" is ignored.
    void AddCompositeMessage(const QString& sComposite);
    void RemoveMessage(const QString& sCaption);
    // Empty when none is held.
    QString Find(const QString& caption) const;
    int Count() const { return static_cast<int>(texts_.size()); }

private:
    QHash<QString, QString> texts_;
};

inline constexpr int kDuplicateKey = 457;

// A language's default strings, loaded on first use.
using LanguageLookup = std::function<const LanguageStrings&(int language)>;

// The default help of a caption in the language, else in English.
QString GetDefaultHelpText(const QString& caption, int language, const LanguageLookup& strings);
// The host's text, else the default one; a Unicode caption is looked up
// once more by its code-page text and in English.
QString GetHelpText(const MenuHelpStore& store, const QString& caption, int language, bool unicodeFlag,
                    const LanguageLookup& strings);

// The position in its menu of the first item of `menu` whose access key is
// the typed character (compared without case); -1 when none has it. The
// item's own position is used, so an item inserted later in the menu does
// not shift the answer.
int FindAccessKeyPosition(const MenuItemCollection& items, const QObject* menu, QChar typed);

}  // namespace torvane
