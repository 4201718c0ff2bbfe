/*
 * Checks the language tables and caption conversions the menu uses. DetectLanguage maps a language
 * id to a tnLanguage, and LangIdFromLocale turns a QLocale into such an id. The table functions
 * give each language a string base, charset and code page, with English's values for anything
 * outside the table. The Unicode tests build captions as the menu holds them, a marker followed by
 * UTF-16 bytes read back as ANSI text. They check that the marker is found and stripped, and that
 * the caption decodes to its text and converts into a language's code page.
 */
#include "CodePages.h"
#include "Languages.h"

#include <gtest/gtest.h>

using namespace torvane;

namespace {

TEST(MenuLanguages, DetectedFromUserLanguageId)
{
    // Each id is paired with the language DetectLanguage must return; two different ids map to
    // ChineseSimplified, and 0x0413 is expected as English.
    const struct {
        uint16_t id;
        tnLanguage expected;
    } cases[] = {
        {0x0409, English},
        {0x0411, Japanese},
        {0x0404, ChineseTraditional},
        {0x0804, ChineseSimplified},
        {0x0C04, ChineseSimplified},
        {0x0419, Russian},
        {0x0413, English},
        {0x0407, German},
        {0x040C, French},
        {0x0410, Italian},
        {0x0C0A, Spanish},
        {0x0412, Korean},
    };
    for (const auto& c : cases) {
        // std::hex prints a failing id in hexadecimal, the way the table lists it.
        EXPECT_EQ(DetectLanguage(c.id), c.expected) << std::hex << c.id;
    }
}

TEST(MenuLanguages, LocaleMapsToTheLanguageIdOfItsLanguage)
{
    EXPECT_EQ(DetectLanguage(LangIdFromLocale(QLocale(QLocale::German, QLocale::Germany))), German);
    EXPECT_EQ(DetectLanguage(LangIdFromLocale(QLocale(QLocale::Chinese, QLocale::Taiwan))), ChineseTraditional);
    EXPECT_EQ(DetectLanguage(LangIdFromLocale(QLocale(QLocale::Chinese, QLocale::China))), ChineseSimplified);
    // Dutch is expected to detect as English.
    EXPECT_EQ(DetectLanguage(LangIdFromLocale(QLocale(QLocale::Dutch, QLocale::Netherlands))), English);
}

TEST(MenuLanguages, TableRowsAndFallback)
{
    const struct {
        int language;
        int base;
        int charset;
        int codePage;
    } rows[] = {
        {English, 1000, 0, 0},
        {Korean, 2000, 129, 949},
        {Japanese, 3000, 128, 932},
        {ChineseTraditional, 8000, 136, 950},
        {ChineseSimplified, 9000, 134, 936},
        {Auto, 1000, 0, 0},
        {Russian, 10000, 204, 1251},
        {42, 1000, 0, 0},
        {-1, 1000, 0, 0},
    };
    // Auto, 42 and -1 all get the same row as English, base 1000 with charset and code page 0, so
    // any value outside the table falls back to it.
    for (const auto& r : rows) {
        EXPECT_EQ(GetLanguageStringBase(r.language), r.base) << r.language;
        EXPECT_EQ(GetLanguageCharset(r.language), r.charset) << r.language;
        EXPECT_EQ(GetLanguageCodePage(r.language), r.codePage) << r.language;
    }
}

TEST(MenuUnicodeCaptions, MarkerNeedsThreeBytes)
{
    // Two bytes are only a marker and come back unchanged; from four bytes the leading pair is
    // removed in either byte order, and unmarked text passes through untouched.
    EXPECT_EQ(StripUnicodeMarker(QByteArray("\xFF\xFE", 2)), QByteArray("\xFF\xFE", 2));
    EXPECT_EQ(StripUnicodeMarker(QByteArray("\xFF\xFE\x41\x00", 4)), QByteArray("\x41\x00", 2));
    EXPECT_EQ(StripUnicodeMarker(QByteArray("\xFE\xFF\x41\x00", 4)), QByteArray("\x41\x00", 2));
    EXPECT_EQ(StripUnicodeMarker(QByteArray("abc")), QByteArray("abc"));
}

// A caption as the menu holds it: the marker and the UTF-16 units as bytes,
// read back as ANSI text.
QString MarkedCaption(const QString& text)
{
    // The marker comes first, then each UTF-16 unit as two bytes in the machine's order; decoding
    // through kSystemAnsiCodePage turns them into the ANSI string the menu stores.
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return DecodeFromCodePage(bytes, kSystemAnsiCodePage);
}

TEST(MenuUnicodeCaptions, MarkedCaptionDecodesToItsText)
{
    const QString japanese = QStringLiteral("\u4FDD\u5B58");
    EXPECT_TRUE(HasUnicodeMarker(MarkedCaption(japanese)));
    EXPECT_EQ(DecodeUnicodeCaption(MarkedCaption(japanese)), japanese);
    EXPECT_FALSE(HasUnicodeMarker(QStringLiteral("Open")));
}

TEST(MenuCodePages, UnicodeCaptionConvertedToTheLanguagesCodePage)
{
    // "Save" in Japanese, in Shift-JIS: 95 DB 91 B6; no terminating NUL.
    EXPECT_EQ(ToCodePageText(MarkedCaption(QStringLiteral("\u4FDD\u5B58")), Japanese), QByteArray("\x95\xDB\x91\xB6"));
    // Cyrillic in code page 1251.
    EXPECT_EQ(ToCodePageText(MarkedCaption(QStringLiteral("\u0414\u0430")), Russian), QByteArray("\xC4\xE0"));
    // What the code page cannot hold becomes the digit 0.
    EXPECT_EQ(ToCodePageText(MarkedCaption(QStringLiteral("A\u4FDDB")), Russian), QByteArray("A0B"));
}

TEST(MenuCodePages, AnsiRoundTripKeepsEveryByte)
{
    QByteArray all;
    // Every byte from 1 to 255, leaving out 0, must survive decoding and re-encoding through code
    // page 0 unchanged.
    for (int b = 1; b < 256; ++b) {
        all.append(static_cast<char>(b));
    }
    EXPECT_EQ(EncodeToCodePage(DecodeFromCodePage(all, 0), 0), all);
    EXPECT_EQ(DecodeFromCodePage(QByteArray("\x80"), 1252), QStringLiteral("\u20AC"));
    EXPECT_EQ(DecodeFromCodePage(QByteArray("\x95\xDB"), 932), QStringLiteral("\u4FDD"));
}

}  // namespace
