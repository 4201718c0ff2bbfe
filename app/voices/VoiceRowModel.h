#pragma once

// The voice view's content, kept by the application for the program's
// whole life: the read and write passes write the columns, the rows and the
// original key here whether the voice view is open or not, and the view
// shows what the model holds when it opens and follows it while open.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/VoiceViewPort.h"

namespace kantibo {

// The cells of a row, in column order.
enum VoiceRowCell : size_t { kRowNumber = 0, kRowSectionAndTime, kRowChannel, kRowVoice, kRowAssignedVoice };

class VoiceRowModel : public VoiceViewPort {
public:
    enum class Change { Columns, RowsCleared, RowAdded, OriginalKey, RowChanged };
    // Told of every change after it is made; a window registers one while
    // it is open and clears it (an empty function) when it closes.
    using Listener = std::function<void(Change change)>;

    void SetVoiceViewColumns(const std::vector<ListViewColumn>& columns) override;
    void ClearVoiceViewRows() override;
    void AddVoiceViewRow(const std::vector<std::string>& cells) override;
    void SetOriginalKey(const std::string& keyName) override;
    // A voice set in the view rewrites one cell of a row (index in Rows()).
    // Out-of-range indexes raise the run-time error 9.
    void SetRowCell(size_t row, size_t column, const std::string& text);

    const std::vector<ListViewColumn>& Columns() const { return columns_; }
    const std::vector<std::vector<std::string>>& Rows() const { return rows_; }
    // The rows as the pass wrote them, before any voice was set in the
    // view; same order and length as Rows().
    const std::vector<std::vector<std::string>>& WrittenRows() const { return writtenRows_; }
    const std::string& OriginalKey() const { return originalKey_; }

    void SetListener(Listener listener) { listener_ = std::move(listener); }
    // Further listeners, so several windows can follow the rows at once
    // (the voice view uses one of these); each is told after SetListener's.
    int AddListener(Listener listener);
    void RemoveListener(int id);

private:
    void Tell(Change change);

    std::vector<ListViewColumn> columns_;
    std::vector<std::vector<std::string>> rows_;
    std::vector<std::vector<std::string>> writtenRows_;
    std::string originalKey_;
    Listener listener_;
    std::map<int, Listener> listeners_;
    int nextListener_ = 1;
};

}  // namespace kantibo
