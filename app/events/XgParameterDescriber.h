#pragma once

#include <string>

namespace kantibo {

// The line for an XG parameter change (43 10 4C, address high, mid and low
// bytes, data): "XG ", the block, the parameter and its value. A parameter
// the block does not list shows the raw message. Raises a RuntimeError when
// a decimal value's byte is missing from the text.
std::string DescribeXgParameterChange(const std::string& sysexText);

}  // namespace kantibo
