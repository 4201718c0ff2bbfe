#include "voices/VoiceRowModel.h"

#include "foundation/RuntimeError.h"

namespace kantibo {

int VoiceRowModel::AddListener(Listener listener) {
    const int id = nextListener_++;
    listeners_[id] = std::move(listener);
    return id;
}

void VoiceRowModel::RemoveListener(int id) { listeners_.erase(id); }

void VoiceRowModel::Tell(Change change) {
    if (listener_) listener_(change);
    for (const auto& [id, listener] : listeners_)
        if (listener) listener(change);
}

void VoiceRowModel::SetVoiceViewColumns(const std::vector<ListViewColumn>& columns) {
    columns_ = columns;
    Tell(Change::Columns);
}

void VoiceRowModel::ClearVoiceViewRows() {
    rows_.clear();
    writtenRows_.clear();
    Tell(Change::RowsCleared);
}

void VoiceRowModel::AddVoiceViewRow(const std::vector<std::string>& cells) {
    rows_.push_back(cells);
    writtenRows_.push_back(cells);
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
