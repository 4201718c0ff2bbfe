/*
 * Turns the reply to the lines-per-page prompt into a page length, and rounds that length to whole
 * rows.
 */
#include "events/PrintedLines.h"

#include <cmath>
#include <cstdlib>

#include "foundation/SmallUtilities.h"

namespace kantibo {

double LinesPerPageFromAnswer(const std::optional<std::string>& answer, double current) {
    if (!answer) return current;
    const char* text = answer->c_str();
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || !std::isfinite(value)) return current;
    while (*end == ' ') ++end;
    // Trailing spaces are allowed, but any other text after the number, as in "12x", keeps the
    // current value.
    if (*end != '\0') return current;
    return (value < 1 || value > 60) ? kDefaultLinesPerPage : value;
}

int WholeLinesPerPage(double linesPerPage) { return static_cast<int>(RoundHalfEven(linesPerPage)); }

}  // namespace kantibo
