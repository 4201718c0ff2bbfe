#pragma once

// Helpers for the library's tests: a file object that frees itself, loading
// byte images through a temporary file, the event list as (time, type,
// bytes) rows, and hex literals for golden bytes.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "QZ_midifile.h"
#include "support/MidiImageBuilder.h"
#include "support/TempFolder.h"

namespace qz::test {

using Bytes = std::vector<uint8_t>;

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
inline Bytes& operator+=(Bytes& a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// "4D 54 68 64" or "4D546864" to bytes; blanks are ignored.
Bytes Hex(const std::string& text);
std::string ToHex(const Bytes& bytes);

class QzFile {
public:
    QzFile() : file_(QZ_Init()) {}
    ~QzFile() { QZ_Free(file_); }
    QzFile(const QzFile&) = delete;
    QzFile& operator=(const QzFile&) = delete;

    MIDIFile* get() const { return file_; }
    operator MIDIFile*() const { return file_; }

private:
    MIDIFile* file_;
};

struct Row {
    int32_t time = 0;
    uint32_t type = 0;
    int32_t channel = -1;
    Bytes bytes;
    bool operator==(const Row&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Row& row);

// Every event in list order, through the iterator and QZ_ReadEventData.
std::vector<Row> Rows(MIDIFile* file);

// Writes the bytes to a file in the folder and loads it; the load's result.
uint32_t LoadBytes(MIDIFile* file, const kantibo::test::TempFolder& folder, const Bytes& bytes,
                   const std::string& name = "in.mid");

// Saves and reads the file back as bytes (empty when the save failed).
Bytes SaveToBytes(MIDIFile* file, const kantibo::test::TempFolder& folder, int32_t format,
                  uint32_t* result = nullptr);

Bytes ReadFile(const std::string& path);

}  // namespace qz::test
