#pragma once

#include <optional>
#include <string>

namespace kantibo {

inline constexpr const char* kLinesPerPageTitle = "Print Control";
inline constexpr const char* kLinesPerPagePrompt =
    "Number of Lines,including one blank line between measures, for the printed page(1 to 60; Default =41)";
inline constexpr double kDefaultLinesPerPage = 41;

// The rows per printed page after the user's answer: a number from 1 to 60
// as given, any other number 41; no answer, or one that is no number,
// keeps `current`.
double LinesPerPageFromAnswer(const std::optional<std::string>& answer, double current);

// The whole number of rows a page gets (halves to even).
int WholeLinesPerPage(double linesPerPage);

}  // namespace kantibo
