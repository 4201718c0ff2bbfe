#pragma once

// "Change All ... by %" of the effects view: every listed event of one
// effect (reverb, chorus or sustain) scaled by a percentage.

#include <vector>

#include "foundation/ModuleState.h"
#include "mixing/ControllerRows.h"

namespace kantibo {

inline constexpr int kLowestPercent = 1;
inline constexpr int kHighestPercent = 500;

// Each row's event: percent / 100 × the value now in FileImage, rounded
// (halves to even) and kept within 1..127, written into FileImage and the
// table. Returns the new values in row order.
std::vector<int32_t> ScaleEffectEvents(KantiboModule1& m, ControllerTable& table,
                                       const std::vector<ControllerRow>& rows, double percent);

}  // namespace kantibo
