/*
 * Declares the printer's error numbers and the exception that carries one together with its text,
 * which StandardDescription fills in when no text is given.
 */
#pragma once

#include <QString>
#include <stdexcept>

namespace orvik {

// The numbered run-time errors the printer raises to its caller.
enum PrintErrorNumber : int {
    kPrintOverflow = 6,
    kPrintSubscript = 9,
    kPrintTypeMismatch = 13,
    kPrintInvalidValue = 380,
    kPrinterFailure = 482,
    kPrintCancelled = 32755,
};

class PrintError : public std::runtime_error {
public:
    // The text is kept as the runtime_error message, and description() converts it back from
    // std::string.
    PrintError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number) {}
    explicit PrintError(int number);

    int number() const { return number_; }
    QString description() const { return QString::fromStdString(what()); }

private:
    int number_;
};

}  // namespace orvik
