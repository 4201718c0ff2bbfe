#pragma once

// A recorder of everything the processing pass shows, and files to put
// through it.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/FileIo.h"
#include "core/ModuleState.h"
#include "support/MidiImageBuilder.h"
#include "support/RecordingUiPort.h"

namespace kantibo::test {

class PipelineUi : public RecordingUiPort {
public:
    void SetStatusText(const std::string& text) override { status.push_back(text); }
    void SetFileNameText(const std::string& text) override { fileName = text; }
    void SetInstStyleText(const std::string& text) override { instStyle = text; }
    void SetSongNameText(const std::string& text) override { songName = text; }
    void SetCopyrightLabel(const std::string& text) override { copyright = text; }
    void SetVolStatusText(const std::string& text) override { volStatus = text; }
    void SetWarningText(const std::string& text) override { warning = text; }
    void SetPlayProgress(int value, double maximum) override {
        progress = value;
        if (maximum >= 0) progressMax = maximum;
    }
    void SetTimeText(const std::string& text, int fontSize) override {
        timeText = text;
        timeFontSize = fontSize;
    }
    void EnableVolumeControls(bool enabled) override { volumeControls = enabled; }
    std::optional<int> SelectedPlayListRow() override { return selectedRow; }
    int PlayListRowCount() override { return rowCount; }
    bool HideFileDetails() override { return hideDetails; }
    void SetPlayListRowDetails(int row, const std::vector<std::string>& subItems, bool red) override {
        rowDetails[row] = subItems;
        rowRed = red;
    }
    void UnloadViewForms() override { ++unloads; }
    void ShowOtsChooser() override { ++otsChoosers; }
    void ShowIcon(const std::string& iconId) override { icon = iconId; }

    std::vector<std::string> status;
    std::string fileName, instStyle, songName, copyright, volStatus, timeText;
    std::optional<std::string> warning;
    std::optional<std::string> icon;
    int progress = -1;
    double progressMax = -1;
    int timeFontSize = 0;
    bool volumeControls = false;
    std::optional<int> selectedRow;
    int rowCount = 0;
    bool hideDetails = false;
    std::map<int, std::vector<std::string>> rowDetails;
    bool rowRed = false;
    int unloads = 0;
    int otsChoosers = 0;
};

inline std::vector<uint8_t> FileBytes(const std::string& path) { return ReadWholeFile(path); }

// Loads bytes as a loader leaves a file just read.
inline void LoadAsRead(KantiboModule1& m, const Bytes& bytes, const std::string& path, bool isStyle) {
    m.image.OriginalImage = ByteImage(bytes);
    m.image.FileImage = m.image.OriginalImage;
    m.image.FileLength = static_cast<int32_t>(bytes.size());
    m.file.CurrentFile = path;
    m.file.IsStyle = isStyle;
    m.file.IsPad = false;
    m.file.IsAudio = false;
}

}  // namespace kantibo::test
