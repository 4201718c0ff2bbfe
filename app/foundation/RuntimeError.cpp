/*
 * Maps error numbers to their standard texts and builds numbered errors, including ones turned
 * from errno after a failed file operation. The one-argument RuntimeError constructor and
 * ErrorFromErrno both take their text from StandardErrorDescription, so a number and its message
 * stay paired.
 */
#include "foundation/RuntimeError.h"

#include <cerrno>

namespace kantibo {

std::string StandardErrorDescription(int32_t number) {
    switch (number) {
    case kErrInvalidCall: return "Invalid procedure call or argument";
    case kErrOverflow: return "Overflow";
    case kErrSubscript: return "Subscript out of range";
    case kErrTypeMismatch: return "Type mismatch";
    case kErrFileNotFound: return "File not found";
    case kErrDeviceIo: return "Device I/O error";
    case kErrDiskFull: return "Disk full";
    case kErrInputPastEnd: return "Input past end of file";
    case kErrTooManyFiles: return "Too many files";
    case kErrDeviceUnavailable: return "Device unavailable";
    case kErrPermissionDenied: return "Permission denied";
    case kErrDiskNotReady: return "Disk not ready";
    case kErrPathAccess: return "Path/File access error";
    case kErrPathNotFound: return "Path not found";
    case kErrNoSuchKey: return "Element not found";
    case kErrKeyExists: return "This key is already associated with an element of this collection";
    // Any number not listed, 0 among them, gets this generic text.
    default: return "Application-defined or object-defined error";
    }
}

// Delegates so that RuntimeError(9) carries "Subscript out of range" as its what() text.
RuntimeError::RuntimeError(int32_t number) : RuntimeError(number, StandardErrorDescription(number)) {}

RuntimeError ErrorFromErrno(int errnoValue, const std::string& path) {
    int32_t number = kErrDeviceIo;
    switch (errnoValue) {
    case ENOSPC:
    case EDQUOT: number = kErrDiskFull; break;
    case EACCES:
    case EPERM:
    case EROFS: number = kErrPathAccess; break;
    // Busy, locked or would-block files give 70.
    case EBUSY:
    case ETXTBSY:
    case EAGAIN: number = kErrPermissionDenied; break;
    case ENOENT: number = kErrFileNotFound; break;
    // ENOTDIR and ELOOP mean the path itself cannot be followed, so they give 76 rather than 53.
    case ENOTDIR:
    case ELOOP: number = kErrPathNotFound; break;
    case EMFILE:
    case ENFILE: number = kErrTooManyFiles; break;
    default: break;
    }
    // ENOENT for "a.sty" gives 53 with the text "File not found: a.sty".
    return RuntimeError(number, StandardErrorDescription(number) + ": " + path);
}

}  // namespace kantibo
