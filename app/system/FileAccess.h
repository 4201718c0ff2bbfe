#pragma once

// Whole-file reads and writes on the operating system. Failures throw
// std::system_error carrying the system's error code (errno values);
// the layers above turn them into their numbered errors.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kantibo {

// Thrown for a path that exists but is no plain file (a folder, a device).
class NotAPlainFile : public std::exception {
public:
    const char* what() const noexcept override { return "Not a file"; }
};

// A plain file's bytes; one without read permission for anyone is refused
// (EACCES) whoever asks.
std::vector<uint8_t> ReadFileBytes(const std::string& path);

// Writes to a temporary file in the same folder, flushes it and renames it
// over `path` (keeping the permissions of the file it replaces), so a
// failed write leaves the old file whole.
void ReplaceFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

// Appends to the file in one write, creating it when missing.
void AppendToFileEnd(const std::string& path, std::span<const uint8_t> bytes);

// True when the file exists and nobody may write it.
bool IsWriteProtected(const std::string& path);

}  // namespace kantibo
