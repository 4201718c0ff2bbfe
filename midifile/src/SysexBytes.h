#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qz {

// A caller's system-exclusive message (0xF0 ... 0xF7) in the form an event
// stores: 0xF0, the variable-length count n of the bytes after 0xF0, then
// those n bytes. The message runs up to the first byte with bit 7 set after
// the 0xF0, which must be 0xF7; otherwise QZ_ERR_INVALID_SYSEX.
uint32_t StoredSysexFromMessage(const unsigned char* message, std::vector<uint8_t>& stored);

// The message as sent, from a stored event: 0xF0 and the bytes after the
// length field.
std::vector<uint8_t> SysexMessageFromStored(std::span<const uint8_t> stored);

}  // namespace qz
