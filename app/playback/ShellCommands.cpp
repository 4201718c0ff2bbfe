/*
 * Runs outside programs and hands documents and links to the desktop, turning each outcome into a
 * message, a report or a result code. It also builds mail links whose subject is percent-encoded
 * byte by byte.
 */
#include "playback/ShellCommands.h"

#include <filesystem>
#include <stdexcept>

#include "foundation/ReportErrors.h"

namespace kantibo {

// The outcome's start kind picks the result: Ran gives true, NotFound shows kProgramNotFound, and
// FailedToRun is reported under "Shell".
bool Shell(UiPort& ui, ProcessRunner& runner, const std::string& program, const std::vector<std::string>& arguments) {
    const ProcessOutcome outcome = runner.RunAndWait(program, arguments);
    switch (outcome.start) {
    case ProcessStart::Ran: return true;
    case ProcessStart::NotFound: ui.ShowMessage(kProgramNotFound); return false;
    case ProcessStart::FailedToRun:
        // An empty error text from the runner is replaced so the report still has something to
        // say.
        ReportErrors(ui, std::runtime_error(outcome.error.empty() ? "The program could not be started" : outcome.error),
                     "Shell");
        return false;
    }
    // Reached only for a start value that none of the cases names.
    return false;
}

int ShellOpenDocument(DesktopServices& desktop, const std::string& path) {
    std::error_code ec;
    // The error_code form does not throw: a missing path, a folder or a path that cannot be
    // examined all count as not found.
    if (!std::filesystem::is_regular_file(path, ec)) return kShellFileNotFound;
    return desktop.OpenDocument(path) ? kShellOpened : kShellNoAssociation;
}

void ShellOpenLink(DesktopServices& desktop, const std::string& link) { desktop.OpenLink(link); }

// Each byte is tested as unsigned, so a space gives "%20" and the two UTF-8 bytes of "é" give
// "%C3%A9".
std::string PercentEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            // The high four bits pick the first digit and the low four bits pick the second.
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0F];
        }
    }
    return encoded;
}

std::string MailLink(const std::string& address, const std::string& subject) {
    return "mailto:" + address + "?subject=" + PercentEncode(subject);
}

}  // namespace kantibo
