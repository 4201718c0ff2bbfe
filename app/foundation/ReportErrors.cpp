/*
 * Builds the message box text for an error from its number, description and label: fixed wording
 * for some numbers, a generic report with all three for the rest. ReportErrors shows that text
 * through the UiPort and shows nothing when there is no text.
 */
#include "foundation/ReportErrors.h"

namespace kantibo {

std::optional<std::string> ErrorReportText(int32_t number, const std::string& description, const std::string& label) {
    switch (number) {
    case 57: return "Internal disk error.";
    case 61: return "Disk is full.";
    case 67: return "Too Many Files For Directory. Use Save Style, create subdirectory, and place style there";
    case 68: return "That device appears unavailable.";
    case 70:
        return "Error writing to file- make sure it is not being used by another program and that the media is "
               "available.";
    case 71: return "Insert a disk in the drive ";
    case 75: return "File may have read-only attribute. Change attribute or choose another name.";
    // Number 384 yields no text, so ReportErrors stays silent for it.
    case 384: return std::nullopt;
    default:
        return "Error #: " + std::to_string(number) + ", " + description + ", encountered in Function " + label +
               ". If the solution is not obvious, please report this to the author.";
    }
}

void ReportErrors(UiPort& ui, const RuntimeError& error, const std::string& label) {
    if (auto text = ErrorReportText(error.number(), error.description(), label)) ui.ShowMessage(*text);
}

void ReportErrors(UiPort& ui, const std::exception& error, const std::string& label) {
    // Any exception that is not a RuntimeError is reported as number 0, which falls to the generic
    // text carrying what().
    if (const auto* numbered = dynamic_cast<const RuntimeError*>(&error)) {
        ReportErrors(ui, *numbered, label);
        return;
    }
    if (auto text = ErrorReportText(0, error.what(), label)) ui.ShowMessage(*text);
}

}  // namespace kantibo
