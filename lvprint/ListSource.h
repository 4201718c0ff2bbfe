#pragma once

#include <QString>
#include <cstdint>

namespace orvik {

// A list the printer prints as a table: the list views of the program, read
// through an adapter (TreeWidgetListSource) or a fake in tests. Rows and
// columns count from 0; column 0 of a row is its item text, the columns
// after it its sub-items.
class ListSource {
public:
    virtual ~ListSource() = default;

    // "ListView" for a list the printer accepts; anything else is refused.
    virtual QString TypeName() const = 0;
    // 3 for the report view, the only view that prints.
    virtual int View() const = 0;

    virtual int64_t RowCount() const = 0;
    // How many cells this row holds (item text plus sub-items).
    virtual int CellCount(int64_t row) const = 0;
    virtual QString CellText(int64_t row, int column) const = 0;

    virtual int ColumnCount() const = 0;
    virtual QString HeaderText(int column) const = 0;
    virtual double HeaderWidthTwips(int column) const = 0;
    virtual double FontSizePoints() const = 0;
};

inline constexpr int kReportView = 3;
inline constexpr double kTwipsPerInch = 1440.0;

}  // namespace orvik
