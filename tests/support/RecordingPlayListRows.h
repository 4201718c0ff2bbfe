#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/PlayListPort.h"

namespace kantibo::test {

// A play list of `rowCount` rows with `selectedRow` chosen; keeps the
// detail cells processing writes, by the row's number. Its rows never move:
// a row's key is its number.
class RecordingPlayListRows : public PlayListPort {
public:
    std::optional<PlayListRowKey> SelectedPlayListRow() override {
        if (!selectedRow) return std::nullopt;
        return PlayListRowKey{static_cast<uint64_t>(*selectedRow)};
    }
    std::optional<int> PlayListRowNumber(PlayListRowKey row) override { return static_cast<int>(row.value); }
    int PlayListRowCount() override { return rowCount; }
    bool HideFileDetails() override { return hideDetails; }
    void SetPlayListRowDetails(PlayListRowKey row, const std::vector<std::string>& subItems, bool red) override {
        const std::optional<int> number = PlayListRowNumber(row);
        if (!number) return;
        rowDetails[*number] = subItems;
        rowRed = red;
    }

    std::optional<int> selectedRow;
    int rowCount = 0;
    bool hideDetails = false;
    std::map<int, std::vector<std::string>> rowDetails;
    bool rowRed = false;
};

}  // namespace kantibo::test
