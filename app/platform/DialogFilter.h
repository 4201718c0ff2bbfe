#pragma once

#include <string>
#include <vector>

namespace kantibo {

// One choice of a dialog's file-type list.
struct DialogFilterEntry {
    std::string description;
    std::vector<std::string> patterns;
};

// Reads a filter written as description and patterns, each followed by "|",
// the patterns separated by ";" ("Text file|*.txt|"). Blanks around a
// pattern are dropped; a description without patterns is left out.
std::vector<DialogFilterEntry> ParseDialogFilter(const std::string& filter);

// A wildcard pattern that matches its letters in either case, for file
// systems that tell case apart ("*.mid" gives "*.[mM][iI][dD]").
std::string CaseFreePattern(const std::string& pattern);

}  // namespace kantibo
