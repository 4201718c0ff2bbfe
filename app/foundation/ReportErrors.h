#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/RuntimeError.h"
#include "foundation/UiPort.h"

namespace kantibo {

// The text the error reporter shows for an error, or nothing for error 384
// (a window moved while minimised), which is ignored.
std::optional<std::string> ErrorReportText(int32_t number, const std::string& description, const std::string& label);

// Shows one message box for the error; never ends the program.
void ReportErrors(UiPort& ui, const RuntimeError& error, const std::string& label);
// For a failure that is not one of ours (std::bad_alloc, a library's own
// exception): reported as error 0 with its text.
void ReportErrors(UiPort& ui, const std::exception& error, const std::string& label);

}  // namespace kantibo
