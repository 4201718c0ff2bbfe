#pragma once

#include <cstdint>
#include <vector>

#include "foundation/ByteImage.h"

namespace kantibo {

// The variable-length quantity starting at pos; pos ends on the byte after
// it. More than four bytes raise the numbered overflow error, a quantity cut
// off by the end of the image the subscript error.
uint32_t ReadQuantity(const ByteImage& image, int64_t& pos);

// Appends `value` as a variable-length quantity in the fewest bytes.
void AppendVarLen(std::vector<uint8_t>& out, uint32_t value);

}  // namespace kantibo
