#include "foundation/FileIo.h"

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

// A file that exists but has no write permission for anyone is refused as
// read-only (error 75), as the system refuses a write in place: the rename
// would otherwise replace it silently. Every writer goes through here, so a
// read-only song, style, play list or options file is refused alike.
void WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
    if (Numbered(path, [&] { return IsWriteProtected(path); }))
        throw RuntimeError(kErrPathAccess, StandardErrorDescription(kErrPathAccess) + ": " + path);
    Numbered(path, [&] { ReplaceFileAtomically(path, bytes); });
}

void WriteFileAtomically(const std::string& path, const std::string& text) {
    WriteFileAtomically(path, BytesOf(text));
}

void AppendToFile(const std::string& path, const std::string& text) {
    Numbered(path, [&] { AppendToFileEnd(path, BytesOf(text)); });
}

}  // namespace kantibo
