#include "ExportSupport.h"

#include <cstdlib>
#include <cstring>

namespace qz {

char* CopyText(std::string_view text) {
    auto* block = static_cast<char*>(std::malloc(text.size() + 1));
    if (!block) return nullptr;
    if (!text.empty()) std::memcpy(block, text.data(), text.size());
    block[text.size()] = '\0';
    return block;
}

unsigned char* CopyBytes(std::span<const uint8_t> bytes) {
    auto* block = static_cast<unsigned char*>(std::malloc(bytes.empty() ? 1 : bytes.size()));
    if (!block) return nullptr;
    if (!bytes.empty()) std::memcpy(block, bytes.data(), bytes.size());
    return block;
}

}  // namespace qz
