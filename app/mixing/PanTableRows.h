#pragma once

// The pan table as the pan-table editor shows and writes it: one row per
// line of the file, the voice name and the pan text as they stand.

#include <string>
#include <vector>

namespace kantibo {

inline constexpr size_t kPanTableRows = 128;

struct PanTableRow {
    std::string voice;
    std::string pan;
};

struct PanTableLoad {
    std::vector<PanTableRow> rows;
    bool damaged = false;  // a line without ";" ended the reading there
};

// Every line up to the first empty one, CR LF or LF ends alike; a last line
// without its line end is read too.
PanTableLoad ReadPanTableRows(const std::string& text);

// The file text: for each row, up to 128, "voice;pan;ppp" with the program
// number made from the row's place (000 to 127), each line ended by CR LF.
std::string PanTableText(const std::vector<PanTableRow>& rows);

// A pan as the editor writes one it set: three digits ("064").
std::string PanText(int pan);

}  // namespace kantibo
