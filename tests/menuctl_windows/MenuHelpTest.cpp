/*
 * Checks how help texts for menu items are stored and found. MenuHelpStore keys texts by caption,
 * and the shown cases find them without regard to case, ampersands or a trailing ellipsis. The
 * store trims the text and rejects a second text for the same key with a ControlError. GetHelpText
 * tries the store first, then the language's strings, then English. FindAccessKeyPosition gives
 * the menu position of the first item of a menu whose access key matches.
 */
#include "ControlError.h"
#include "MenuHelp.h"
#include "MenuTestSupport.h"

#include <gtest/gtest.h>

using namespace torvane;

namespace {

TEST(MenuHelpStore, CompositeDuplicateAndRemove)
{
    MenuHelpStore store;
    // A composite message is split at its first bar: the caption before it, and everything after
    // it kept as the text, further bars included.
    store.AddCompositeMessage(QStringLiteral("&Open...|Opens a file|or two"));
    EXPECT_EQ(store.Find(QStringLiteral("OPEN")), QStringLiteral("Opens a file|or two"));
    store.AddCompositeMessage(QStringLiteral("Open"));
    EXPECT_EQ(store.Count(), 1) << "no bar, nothing stored";

    store.AddMessage(QStringLiteral("&Save"), QStringLiteral("  Closes  "));
    EXPECT_EQ(store.Find(QStringLiteral("Save")), QStringLiteral("Closes"));
    try {
        store.AddMessage(QStringLiteral("Save"), QStringLiteral("again"));
        FAIL() << "a second text for SAVE";
    } catch (const ControlError& e) {
        // The duplicate throws kDuplicateKey and leaves the first text in place.
        EXPECT_EQ(e.Number(), kDuplicateKey);
    }
    EXPECT_EQ(store.Find(QStringLiteral("SAVE")), QStringLiteral("Closes"));
    store.RemoveMessage(QStringLiteral("save"));
    EXPECT_TRUE(store.Find(QStringLiteral("SAVE")).isEmpty());
    // Removing a key that is no longer present changes nothing; Count stays 1, the Open entry.
    store.RemoveMessage(QStringLiteral("save"));
    EXPECT_EQ(store.Count(), 1);
}

TEST(MenuHelpText, HostTextThenLanguageThenEnglish)
{
    std::map<int, LanguageStrings> languages;
    languages[English].help.insert(QStringLiteral("OPEN"), QStringLiteral("Opens a file"));
    languages[English].help.insert(QStringLiteral("EXIT"), QStringLiteral("Ends"));
    languages[German].help.insert(QStringLiteral("OPEN"), QStringLiteral("Öffnet eine Datei"));
    // Returns a language's strings by reference; operator[] creates an empty entry for a language
    // not yet in the map.
    const LanguageLookup lookup = [&languages](int language) -> const LanguageStrings& { return languages[language]; };

    MenuHelpStore store;
    struct Case {
        const char* caption;
        int language;
        const char* expected;
    } cases[] = {
        {"&Open...", German, "Öffnet eine Datei"},
        {"E&xit", German, "Ends"},
        {"&Open", English, "Opens a file"},
        {"&Save", English, ""},
    };
    // German has no EXIT, so English's text is returned for it; Save is in no table and gives an
    // empty string.
    for (const Case& c : cases) {
        EXPECT_EQ(GetHelpText(store, QString::fromUtf8(c.caption), c.language, false, lookup),
                  QString::fromUtf8(c.expected))
            << c.caption;
    }
    // Once the store has its own Open text, it wins over the German table.
    store.AddMessage(QStringLiteral("Open"), QStringLiteral("The host's own"));
    EXPECT_EQ(GetHelpText(store, QStringLiteral("&Open"), German, false, lookup), QStringLiteral("The host's own"));
}

TEST(MenuAccessKey, FirstItemOfTheMenuAtItsRealPosition)
{
    menutest::App();
    QObject menu;
    QObject other;
    MenuItemCollection items;
    // Created in the order Open, Exit, then Save inserted between them:
    // the collection's order is no longer the menu's.
    const auto add = [&items](const char* text, QObject* owner, int number, int position) {
        MenuItemPtr item = menutest::PopupItem(QString::fromLatin1(text), owner, number);
        item->SetPosition(position);
        items.Add(item);
    };
    add("&Open", &menu, 1001, 0);
    add("E&xit", &menu, 1002, 2);
    add("&Save", &menu, 1003, 1);
    add("&Xylophone", &other, 1004, 0);
    add("Se&xtet", &menu, 1005, 3);
    // The position comes from SetPosition, not from the collection's order: Exit at 2 wins over
    // Sextet at 3, Xylophone belongs to another menu, and lowercase x matches the key.
    EXPECT_EQ(FindAccessKeyPosition(items, &menu, QLatin1Char('x')), 2) << "Exit, the first X of the menu";
    EXPECT_EQ(FindAccessKeyPosition(items, &menu, QLatin1Char('S')), 1);
    // The result is -1 when no item of the menu has the key.
    EXPECT_EQ(FindAccessKeyPosition(items, &menu, QLatin1Char('q')), -1);
    EXPECT_EQ(FindAccessKeyPosition(items, &other, QLatin1Char('X')), 0);
}

}  // namespace
