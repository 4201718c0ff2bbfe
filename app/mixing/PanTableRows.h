#pragma once

// The pan table as the pan-table editor shows and writes it: one row per
// line of the file, the voice name, the pan text and the program key as
// they stand. The rows hold shown text (UTF-8); the file holds its
// Windows-1252 bytes.

#include <string>
#include <vector>

namespace kantibo {

inline constexpr size_t kPanTableRows = 128;

struct PanTableRow {
    std::string voice;
    std::string pan;
    std::string program;  // the key the automatic pan finds the row by ("000" to "127")
};

struct PanTableLoad {
    std::vector<PanTableRow> rows;
    bool damaged = false;  // a line without ";" ended the reading there
};

// The lines of a pan table, CR LF or LF ends alike. An empty line is left
// out and the lines after it are read: a table edited by hand keeps every
// program after a stray empty line. A last line without its line end is
// read too.
std::vector<std::string> PanTableLines(const std::string& text);

// A row for every line. Each row keeps its own program key, so a table
// with a line missing or out of order is written back with the pans on
// the programs they were given for; a line with no key of its own takes
// its place among the rows (000 for the first).
PanTableLoad ReadPanTableRows(const std::string& text);

// The file text: for each row "voice;pan;program", each line ended by CR
// LF, up to the 128th program key. A row repeating an earlier row's key is
// kept and does not count, so a table edited by hand with a program given
// twice loses none of the 128 programs (the automatic pan reads the first
// line of a key).
std::string PanTableText(const std::vector<PanTableRow>& rows);

// A pan as the editor writes one it set: three digits ("064").
std::string PanText(int pan);

// A program key as the editor's "#" column shows it: a key of digits as
// its number ("064" shows 64), any other key as it stands.
std::string ProgramNumberText(const std::string& key);

}  // namespace kantibo
