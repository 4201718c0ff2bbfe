#pragma once

#include <QString>
#include <string>

namespace kantibo {

// The logic keeps file texts (names, meta events, lyrics) as bytes; the
// windows show them as Windows-1252, the character set the files are written
// in.
QString FromWindows1252(const std::string& bytes);
// Characters outside Windows-1252 become "?".
std::string ToWindows1252(const QString& text);

}  // namespace kantibo
