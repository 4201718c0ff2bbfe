#pragma once

#include <cstdint>

class QWidget;

namespace orvik {

struct PrintState;

enum class PrinterSide { Top = 1, Bottom = 2, Left = 3, Right = 4 };

// The width of the unprintable strip at one edge of the sheet, in whole
// twips (halves to even); 0 for any other side.
int32_t GetPrinterOffset(PrintState& state, int32_t side);

// The four margins in inches, rounded to 2 decimals, into the state.
void InitPageMetrics(PrintState& state);

// Shows the print dialog for pages minPage..maxPage proposing
// fromPage..toPage. On confirmation stores the chosen range and puts the
// job's orientation back on the printer (a choice made in the dialog does
// not apply). Returns whether the user confirmed.
bool ShowPrinterDialog(PrintState& state, QWidget* owner, int minPage, int maxPage, int fromPage, int toPage);

}  // namespace orvik
