#pragma once

// The CASM view's rows: every setting of the style's CASM chunk as a label
// and a setting, in the order the chunk holds them, as shown (UTF-8).

#include <optional>
#include <string>
#include <vector>

#include "foundation/ByteImage.h"

namespace kantibo {

struct CasmViewRow {
    std::string label;    // indented: a group heading not, a record's first row 5 blanks, its others 10
    std::string setting;
};

// GetCasmInfo: a "Style Section(s)" row per group, 18 rows per "Ctab" record
// and one per "Cntt" record. Without a CASM chunk in its place (or an image
// too short for the search) there are no rows; damage ends the rows where it
// stands, silently.
std::vector<CasmViewRow> GetCasmInfo(const ByteImage& image, int32_t trackLength);

// The section finder: the 0-based index of the first row whose setting
// contains `caption`, compared without regard to case; none when no row does.
std::optional<size_t> FindSectionRow(const std::vector<CasmViewRow>& rows, const std::string& caption);
// The row to scroll into view for a found row: the row itself near the top
// of the list, else 20 rows further (the last row when there are fewer), so
// that the rows of the group are on screen.
size_t SectionScrollTarget(size_t foundRow, size_t rowCount);

}  // namespace kantibo
