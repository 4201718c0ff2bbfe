#include "voices/VoiceRowModel.h"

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

}  // namespace kantibo
