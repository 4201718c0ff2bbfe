#pragma once

// How the views read a number the user typed into an input box.

#include <optional>
#include <string>

namespace kantibo {

// The number a text begins with, blanks skipped: "64.6" is 64.6, "100 abc"
// is 100; 0 when the text does not begin with a number.
double LeadingDecimal(const std::string& text);

enum class EntryCheck {
    Cancelled,   // no answer, or an empty one
    Unchanged,   // the answer's number is the current text's number
    OutOfRange,  // below `low` or above `high`
    Accepted,
};

struct EntryResult {
    EntryCheck check = EntryCheck::Cancelled;
    int value = 0;  // the answer rounded (halves to even) when Accepted
};

// An answer to an event editor's input box against the value the row shows.
EntryResult CheckEventEntry(const std::optional<std::string>& answer, const std::string& current, int low, int high);

}  // namespace kantibo
