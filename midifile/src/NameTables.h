#pragma once

#include <cstdint>

namespace qz {

// The name text of an error code, or "No Err Text Found".
const char* ErrorName(int32_t code);
// The name text of a type code, or "No Type Found".
const char* TypeName(uint32_t type);

}  // namespace qz
