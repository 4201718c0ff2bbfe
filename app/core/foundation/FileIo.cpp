/*
 * Runs each file read, atomic replacement and append through one wrapper. A system failure reaches
 * callers as the numbered error built from its code and the path, and a path that is not a plain
 * file reports as file-not-found. Any other exception passes through unchanged.
 */
#include "core/foundation/FileIo.h"

#include <system_error>

#include "core/foundation/RuntimeError.h"
#include "platform/system/FileAccess.h"

namespace kantibo {
namespace {

// Runs a file operation, turning the system's failure into the numbered error.
template <class Operation>
auto Numbered(const std::string& path, Operation operation) {
    try {
        return operation();
    } catch (const std::system_error& error) {
        // The value of the system error code picks the error number, and the path goes into its
        // message.
        throw ErrorFromErrno(error.code().value(), path);
    } catch (const NotAPlainFile&) {
        throw RuntimeError(kErrFileNotFound, "Not a file: " + path);
    }
}

// A view over the string's own bytes rather than a copy, so it is only valid while text lives;
// each caller uses it within the same call.
std::span<const uint8_t> BytesOf(const std::string& text) {
    return std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

}  // namespace

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    return Numbered(path, [&] { return ReadFileBytes(path); });
}

void WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
    Numbered(path, [&] { ReplaceFileAtomically(path, bytes); });
}

void WriteFileAtomically(const std::string& path, const std::string& text) {
    WriteFileAtomically(path, BytesOf(text));
}

void AppendToFile(const std::string& path, const std::string& text) {
    Numbered(path, [&] { AppendToFileEnd(path, BytesOf(text)); });
}

}  // namespace kantibo
