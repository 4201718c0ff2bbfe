#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kantibo {

// Whole-file reads and writes. Failures raise the numbered run-time error
// that matches the operating system's reason (see ErrorFromErrno).
std::vector<uint8_t> ReadWholeFile(const std::string& path);

// Writes to a temporary file in the same folder, flushes it and renames it
// over `path`, so a failed write leaves the old file whole.
void WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);
void WriteFileAtomically(const std::string& path, const std::string& text);

// Appends to the file, creating it when missing.
void AppendToFile(const std::string& path, const std::string& text);

}  // namespace kantibo
