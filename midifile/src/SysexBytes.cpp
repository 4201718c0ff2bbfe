#include "SysexBytes.h"

#include <algorithm>

#include "QZ_midifile.h"
#include "VarLen.h"

namespace qz {

uint32_t StoredSysexFromMessage(const unsigned char* message, std::vector<uint8_t>& stored) {
    if (!message || message[0] != 0xF0) return QZ_ERR_INVALID_SYSEX;
    size_t n = 1;
    while (!(message[n] & 0x80)) ++n;
    if (message[n] != 0xF7) return QZ_ERR_INVALID_SYSEX;
    const uint32_t count = static_cast<uint32_t>(n);  // the bytes after 0xF0, the 0xF7 included
    stored.clear();
    stored.push_back(0xF0);
    AppendVarLen(stored, count);
    stored.insert(stored.end(), message + 1, message + 1 + count);
    return QZ_ERR_NONE;
}

std::vector<uint8_t> SysexMessageFromStored(std::span<const uint8_t> stored) {
    std::span<const uint8_t> rest;
    if (stored.size() >= 2) {
        const VarLen length = DecodeVarLen(stored.data() + 1, stored.data() + stored.size(), 5);
        const size_t start = 1 + static_cast<size_t>(length.size);
        if (length.status == VarLenStatus::Ok && start <= stored.size()) rest = stored.subspan(start);
    }
    std::vector<uint8_t> message(1 + rest.size());
    message[0] = 0xF0;
    std::copy(rest.begin(), rest.end(), message.begin() + 1);
    return message;
}

}  // namespace qz
