#pragma once

#include <string>
#include <vector>

#include "foundation/UiPort.h"
#include "platform/DesktopServices.h"
#include "platform/ProcessRunner.h"

namespace kantibo {

inline constexpr const char* kProgramNotFound =
    "The program file can not be found. Please check the name and location under Options";

// The desktop's result codes: above 32 the document was opened.
inline constexpr int kShellOpened = 42;
inline constexpr int kShellFileNotFound = 2;
inline constexpr int kShellNoAssociation = 31;

// Runs an outside program on its arguments and returns once it has ended.
// A program that is not there shows kProgramNotFound; one that cannot be
// started is reported with the label "Shell". True when it ran.
bool Shell(UiPort& ui, ProcessRunner& runner, const std::string& program, const std::vector<std::string>& arguments);

// Opens a document with the desktop: kShellFileNotFound for a file that is
// not there, kShellNoAssociation when the desktop would not take it,
// kShellOpened otherwise. Reports nothing itself.
int ShellOpenDocument(DesktopServices& desktop, const std::string& path);

// Hands a link to the desktop; the result is not used.
void ShellOpenLink(DesktopServices& desktop, const std::string& link);

// Percent-encodes a text for a link's query: letters, digits and "-._~"
// stay, every other byte becomes "%" and two upper-case hex digits.
std::string PercentEncode(const std::string& text);

// A mail link to `address` whose subject is `subject`, encoded.
std::string MailLink(const std::string& address, const std::string& subject);

}  // namespace kantibo
