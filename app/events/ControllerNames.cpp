/*
 * Returns the name of the first kControllerNames row whose first..last range holds the number,
 * else "Undefined".
 */
#include "events/ControllerNames.h"

namespace kantibo {

std::string ControllerName(int controller) {
    for (const auto& row : kControllerNames) {
        if (controller >= row.first && controller <= row.last) return row.name;
    }
    return "Undefined";
}

}  // namespace kantibo
