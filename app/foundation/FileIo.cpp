#include "foundation/FileIo.h"

#include <cerrno>
#include <system_error>

#include "foundation/RuntimeError.h"
#include "system/FileAccess.h"

namespace kantibo {
namespace {

// Runs a file operation, turning the system's failure into the numbered error.
template <class Operation>
auto Numbered(const std::string& path, Operation operation) {
    try {
        return operation();
    } catch (const std::system_error& error) {
        throw ErrorFromErrno(error.code().value(), path);
    } catch (const NotAPlainFile&) {
        throw RuntimeError(kErrFileNotFound, "Not a file: " + path);
    }
}

std::span<const uint8_t> BytesOf(const std::string& text) {
    return std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

}  // namespace

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    return Numbered(path, [&] { return ReadFileBytes(path); });
}

// A target the user may not write in place (read-only, another user's, or
// no write permission for anyone) is refused as read-only (error 75), as
// the system refuses a write in place: the rename would otherwise replace
// it silently. A target that is no plain file (a folder, a device, a pipe)
// is refused with the same number: the user has to choose another name.
// So is a name whose symbolic links run in a loop: no file can be written
// there, and the link stays as it is. Every writer goes through here, so
// songs, styles, play lists and the options file are refused alike.
void WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
    try {
        ReplaceFileAtomically(path, bytes);
    } catch (const NotAPlainFile&) {
        throw RuntimeError(kErrPathAccess, StandardErrorDescription(kErrPathAccess) + ": not a plain file: " + path);
    } catch (const std::system_error& error) {
        if (error.code().value() == ELOOP)
            throw RuntimeError(kErrPathAccess,
                               StandardErrorDescription(kErrPathAccess) + ": symbolic links in a loop: " + path);
        throw ErrorFromErrno(error.code().value(), path);
    }
}

void WriteFileAtomically(const std::string& path, const std::string& text) {
    WriteFileAtomically(path, BytesOf(text));
}

void AppendToFile(const std::string& path, const std::string& text) {
    Numbered(path, [&] { AppendToFileEnd(path, BytesOf(text)); });
}

}  // namespace kantibo
