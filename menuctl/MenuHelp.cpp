#include "MenuHelp.h"

#include "CleanCaption.h"
#include "ControlError.h"
#include "Languages.h"

namespace torvane {

void MenuHelpStore::AddMessage(const QString& sCaption, const QString& sHelpMessage)
{
    const QString key = GetCleanCaption(sCaption);
    if (texts_.contains(key)) {
        throw ControlError(kDuplicateKey, QStringLiteral("This key is already associated with an element of this collection"));
    }
    texts_.insert(key, sHelpMessage.trimmed());
}

void MenuHelpStore::AddCompositeMessage(const QString& sComposite)
{
    const qsizetype bar = sComposite.indexOf(QLatin1Char('|'));
    if (bar < 0) {
        return;
    }
    AddMessage(sComposite.left(bar), sComposite.mid(bar + 1));
}

void MenuHelpStore::RemoveMessage(const QString& sCaption)
{
    texts_.remove(GetCleanCaption(sCaption));
}

QString MenuHelpStore::Find(const QString& caption) const
{
    return texts_.value(GetCleanCaption(caption));
}

QString GetDefaultHelpText(const QString& caption, int language, const LanguageLookup& strings)
{
    if (!strings) {
        return {};
    }
    const QString key = GetCleanCaption(caption);
    QString text = strings(language).help.value(key);
    if (text.isEmpty()) {
        text = strings(English).help.value(key);
    }
    return text;
}

QString GetHelpText(const MenuHelpStore& store, const QString& caption, int language, bool unicodeFlag,
                    const LanguageLookup& strings)
{
    QString t = store.Find(caption);
    if (t.isEmpty()) {
        t = GetDefaultHelpText(caption, language, strings);
    }
    if (t.isEmpty() && unicodeFlag) {
        const QString c = GetCleanCaption(QString::fromLatin1(ToCodePageText(caption, language)));
        t = GetDefaultHelpText(c, language, strings);
    }
    if (t.isEmpty() && unicodeFlag) {
        t = GetDefaultHelpText(caption, English, strings);
    }
    return t;
}

int FindAccessKeyPosition(const MenuItemCollection& items, const QObject* menu, QChar typed)
{
    const QString wanted = QString(typed);
    for (const auto& item : items.Items()) {
        if (item->hMenu() != menu || item->AccessKeyCode() == 0) {
            continue;
        }
        const QString key = QString::fromLatin1(QByteArray(1, static_cast<char>(item->AccessKeyCode())));
        if (key.compare(wanted, Qt::CaseInsensitive) == 0) {
            return item->Position();
        }
    }
    return -1;
}

}  // namespace torvane
