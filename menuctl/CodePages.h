#pragma once

#include <QByteArray>
#include <QString>

namespace torvane {

// The ANSI code page that captions read as bytes are taken in on this
// platform (Western European, as the program's files are).
inline constexpr int kSystemAnsiCodePage = 1252;

// Text in a Windows code page; code page 0 stands for the system's ANSI
// code page. A character the code page cannot hold becomes replacement.
QByteArray EncodeToCodePage(const QString& text, int codePage, char replacement = '?');
QString DecodeFromCodePage(const QByteArray& bytes, int codePage);

}  // namespace torvane
