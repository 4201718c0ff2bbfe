#include "Languages.h"

#include "CodePages.h"
#include "Rounding.h"

#include <array>

namespace torvane {

namespace {

constexpr std::array<LanguageInfo, 11> kLanguages = {{
    {1000, 0, 0},        // English
    {2000, 129, 949},    // Korean
    {3000, 128, 932},    // Japanese
    {4000, 0, 0},        // Italian
    {5000, 0, 0},        // French
    {6000, 0, 0},        // Spanish
    {7000, 0, 0},        // German
    {8000, 136, 950},    // Chinese(Traditional)
    {9000, 134, 936},    // Chinese(Simplified)
    {1000, 0, 0},        // Auto
    {10000, 204, 1251},  // Russian
}};

QByteArray AnsiBytes(const QString& text)
{
    return EncodeToCodePage(text, kSystemAnsiCodePage);
}

}  // namespace

LanguageInfo GetLanguageInfo(int language)
{
    if (language < 0 || language >= static_cast<int>(kLanguages.size())) {
        return kLanguages[0];
    }
    return kLanguages[static_cast<size_t>(language)];
}

int GetLanguageCharset(int language)
{
    return GetLanguageInfo(language).charset;
}
int GetLanguageCodePage(int language)
{
    return GetLanguageInfo(language).codePage;
}
int GetLanguageStringBase(int language)
{
    return GetLanguageInfo(language).stringBase;
}

bool DrawsConvertedCaption(int language, int ansiCodePage)
{
    const bool cjk =
        language == Korean || language == Japanese || language == ChineseTraditional || language == ChineseSimplified;
    return cjk && GetLanguageCodePage(language) != ansiCodePage;
}

tnLanguage DetectLanguage(uint16_t langId)
{
    switch (langId & 0xFF) {
        case 0x04: return RoundHalfEven(langId / 1024.0) == 1 ? ChineseTraditional : ChineseSimplified;
        case 0x07: return German;
        case 0x0A: return Spanish;
        case 0x0C: return French;
        case 0x10: return Italian;
        case 0x11: return Japanese;
        case 0x12: return Korean;
        case 0x19: return Russian;
        default: return English;
    }
}

uint16_t LangIdFromLocale(const QLocale& locale)
{
    auto id = [](int primary, int sub) { return static_cast<uint16_t>((sub << 10) | primary); };
    switch (locale.language()) {
        case QLocale::Chinese:
            switch (locale.territory()) {
                case QLocale::Taiwan: return id(0x04, 1);
                case QLocale::HongKong: return id(0x04, 3);
                case QLocale::Singapore: return id(0x04, 4);
                case QLocale::Macao: return id(0x04, 5);
                default: return id(0x04, 2);
            }
        case QLocale::German: return id(0x07, 1);
        case QLocale::Spanish: return id(0x0A, 1);
        case QLocale::French: return id(0x0C, 1);
        case QLocale::Italian: return id(0x10, 1);
        case QLocale::Japanese: return id(0x11, 1);
        case QLocale::Korean: return id(0x12, 1);
        case QLocale::Russian: return id(0x19, 1);
        case QLocale::Dutch: return id(0x13, 1);
        default: return id(0x09, 1);
    }
}

QByteArray StripUnicodeMarker(const QByteArray& bytes)
{
    if (bytes.size() >= 3) {
        const auto b0 = static_cast<unsigned char>(bytes[0]);
        const auto b1 = static_cast<unsigned char>(bytes[1]);
        if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF)) {
            return bytes.mid(2);
        }
    }
    return bytes;
}

bool HasUnicodeMarker(const QString& ansiText)
{
    const QByteArray bytes = AnsiBytes(ansiText);
    return StripUnicodeMarker(bytes).size() != bytes.size();
}

QString StripUnicodeMarker(const QString& ansiText)
{
    if (!HasUnicodeMarker(ansiText)) {
        return ansiText;
    }
    return DecodeFromCodePage(StripUnicodeMarker(AnsiBytes(ansiText)), kSystemAnsiCodePage);
}

QString DecodeUnicodeCaption(const QString& ansiText)
{
    const QByteArray bytes = StripUnicodeMarker(AnsiBytes(ansiText));
    QString text;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const auto unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                (static_cast<unsigned char>(bytes[i + 1]) << 8));
        if (unit == 0) {
            break;
        }
        text.append(QChar(unit));
    }
    return text;
}

QByteArray ToCodePageText(const QString& ansiText, int language)
{
    return EncodeToCodePage(DecodeUnicodeCaption(ansiText), GetLanguageCodePage(language), '0');
}

}  // namespace torvane
