#pragma once

#include <string>
#include <vector>

#include "foundation/VoiceViewPort.h"

namespace kantibo::test {

// Keeps the voice view's columns, rows and every original key written.
class RecordingVoiceView : public VoiceViewPort {
public:
    void SetVoiceViewColumns(const std::vector<ListViewColumn>& value) override { columns = value; }
    void ClearVoiceViewRows() override { rows.clear(); }
    void AddVoiceViewRow(const std::vector<std::string>& cells) override { rows.push_back(cells); }
    void SetOriginalKey(const std::string& keyName) override { originalKeys.push_back(keyName); }

    std::vector<ListViewColumn> columns;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> originalKeys;
};

}  // namespace kantibo::test
