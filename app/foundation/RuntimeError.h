#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace kantibo {

// The numbered run-time errors the program raises and reports. The numbers
// are the ones the error reporter and its users know.
enum ErrorNumber : int32_t {
    kErrInvalidCall = 5,          // "Invalid procedure call or argument"
    kErrOverflow = 6,             // "Overflow"
    kErrSubscript = 9,            // "Subscript out of range"
    kErrTypeMismatch = 13,        // "Type mismatch"
    kErrFileNotFound = 53,        // "File not found"
    kErrDeviceIo = 57,            // "Device I/O error"
    kErrDiskFull = 61,            // "Disk full"
    kErrInputPastEnd = 62,        // "Input past end of file"
    kErrTooManyFiles = 67,        // "Too many files"
    kErrDeviceUnavailable = 68,   // "Device unavailable"
    kErrPermissionDenied = 70,    // "Permission denied" (file busy or locked)
    kErrDiskNotReady = 71,        // "Disk not ready"
    kErrPathAccess = 75,          // "Path/File access error" (read-only)
    kErrPathNotFound = 76,        // "Path not found"
    kErrNoSuchKey = 35601,        // "Element not found" (collection look-up)
    kErrKeyExists = 457,          // "This key is already associated with an element of this collection"
};

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int32_t number, const std::string& description)
        : std::runtime_error(description), number_(number) {}
    explicit RuntimeError(int32_t number);

    int32_t number() const { return number_; }
    std::string description() const { return what(); }

private:
    int32_t number_;
};

// The standard description of a numbered error ("Subscript out of range").
std::string StandardErrorDescription(int32_t number);

// Turns an errno value from a file operation into the matching numbered
// error: disk full 61, read-only or access 75, busy 70, not found 53,
// anything else 57.
RuntimeError ErrorFromErrno(int errnoValue, const std::string& path);

}  // namespace kantibo
