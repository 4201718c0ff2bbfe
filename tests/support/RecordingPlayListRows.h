#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/PlayListPort.h"

namespace kantibo::test {

// A play list of `rowCount` rows with `selectedRow` chosen; keeps the
// detail cells processing writes.
class RecordingPlayListRows : public PlayListPort {
public:
    std::optional<int> SelectedPlayListRow() override { return selectedRow; }
    int PlayListRowCount() override { return rowCount; }
    bool HideFileDetails() override { return hideDetails; }
    void SetPlayListRowDetails(int row, const std::vector<std::string>& subItems, bool red) override {
        rowDetails[row] = subItems;
        rowRed = red;
    }

    std::optional<int> selectedRow;
    int rowCount = 0;
    bool hideDetails = false;
    std::map<int, std::vector<std::string>> rowDetails;
    bool rowRed = false;
};

}  // namespace kantibo::test
