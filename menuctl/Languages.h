#pragma once

#include "Enumerations.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <cstdint>

namespace torvane {

struct LanguageInfo {
    int stringBase;
    int charset;
    int codePage;  // 0: the system's ANSI code page
};

// The table row of a language; values outside the table read as English.
LanguageInfo GetLanguageInfo(int language);
int GetLanguageCharset(int language);
int GetLanguageCodePage(int language);
int GetLanguageStringBase(int language);

// A caption of a Korean, Japanese or Chinese menu whose code page is not
// the system's is converted before it is drawn, and shows its access-key
// markers resolved, nothing underlined.
bool DrawsConvertedCaption(int language, int ansiCodePage);

// The language of a user language id (primary language in the low byte);
// never Auto.
tnLanguage DetectLanguage(uint16_t langId);
// The user language id this platform's locale stands for.
uint16_t LangIdFromLocale(const QLocale& locale);

// A caption read as ANSI text whose bytes begin FF FE (or FE FF) carries
// UTF-16 text, low byte first, in the bytes after the marker.
QByteArray StripUnicodeMarker(const QByteArray& bytes);
QString StripUnicodeMarker(const QString& ansiText);
bool HasUnicodeMarker(const QString& ansiText);
// The UTF-16 text a marked caption carries, up to its first NUL.
QString DecodeUnicodeCaption(const QString& ansiText);
// A Unicode caption in the code page of the language; characters the code
// page lacks become "0". The conversion's terminating NUL is not kept.
QByteArray ToCodePageText(const QString& ansiText, int language);

}  // namespace torvane
