#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kantibo {

// Whole-file reads and writes. Failures raise the numbered run-time error
// that matches the operating system's reason (see ErrorFromErrno).
std::vector<uint8_t> ReadWholeFile(const std::string& path);

// Writes to a temporary file beside the file `path` names (a symbolic link
// is written through), flushes it and renames it over that file, so a
// failed write leaves the old file whole; a file with other names or of
// another owner keeps them (its bytes are overwritten from the finished
// temporary file). A target that is no plain file, or that the user may
// not write, raises error 75 and stays as it is.
void WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);
void WriteFileAtomically(const std::string& path, const std::string& text);

// Appends to the file, creating it when missing.
void AppendToFile(const std::string& path, const std::string& text);

}  // namespace kantibo
