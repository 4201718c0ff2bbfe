/*
 * Supplies the standard message for an error number when a PrintError is built from the number
 * alone.
 */
#include "PrintError.h"

namespace orvik {
namespace {

QString StandardDescription(int number) {
    switch (number) {
        case kPrintOverflow: return "Overflow";
        case kPrintSubscript: return "Subscript out of range";
        case kPrintTypeMismatch: return "Type mismatch";
        case kPrintInvalidValue: return "Invalid property value";
        case kPrinterFailure: return "Printer error";
        case kPrintCancelled: return "Cancel was selected.";
        // Any number not listed here gets this generic text.
        default: return QString("Application-defined or object-defined error");
    }
}

}  // namespace

PrintError::PrintError(int number) : PrintError(number, StandardDescription(number)) {}

}  // namespace orvik
