#include "voices/VoiceRowModel.h"

#include "core/foundation/RuntimeError.h"

namespace kantibo {

void VoiceRowModel::SetVoiceViewColumns(const std::vector<ListViewColumn>& columns) {
    columns_ = columns;
    Tell(Change::Columns);
}

void VoiceRowModel::ClearVoiceViewRows() {
    rows_.clear();
    Tell(Change::RowsCleared);
}

void VoiceRowModel::AddVoiceViewRow(const std::vector<std::string>& cells) {
    rows_.push_back(cells);
    Tell(Change::RowAdded);
}

void VoiceRowModel::SetOriginalKey(const std::string& keyName) {
    originalKey_ = keyName;
    Tell(Change::OriginalKey);
}

void VoiceRowModel::SetRowCell(size_t row, size_t column, const std::string& text) {
    if (row >= rows_.size() || column >= rows_[row].size()) throw RuntimeError(kErrSubscript);
    rows_[row][column] = text;
    Tell(Change::RowChanged);
}

}  // namespace kantibo
