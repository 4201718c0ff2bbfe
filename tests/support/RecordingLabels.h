#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/MainWindowLabels.h"

namespace kantibo::test {

// Keeps what processing writes into the main window's labels and gauges.
class RecordingLabels : public MainWindowLabels {
public:
    void SetStatusText(const std::string& text) override { status.push_back(text); }
    void SetFileNameText(const std::string& text) override { fileName = text; }
    void SetInstStyleText(const std::string& text) override { instStyle = text; }
    void SetSongNameText(const std::string& text) override { songName = text; }
    void SetCopyrightLabel(const std::string& text) override { copyright = text; }
    void SetVolStatusText(const std::string& text) override { volStatus = text; }
    void SetWarningText(const std::string& text) override { warning = text; }
    void SetLevelIndicator(int level) override { indicator = level; }
    void SetLevelIndicatorZones(int below, int inside, int above) override { zones = {below, inside, above}; }
    void SetVolumeButtonPicture(int image) override { picture = image; }
    void ShowIcon(const std::string& iconId) override { icon = iconId; }
    void ClearIcon() override {
        icon.reset();
        ++iconsCleared;
    }
    void SetPlayProgress(int value, double maximum) override {
        progress.push_back(value);
        if (maximum >= 0) progressMax = maximum;
    }
    void SetProgress2(int value) override { progress2.push_back(value); }
    void SetTimeText(const std::string& text, int fontSize) override {
        timeText = text;
        timeFontSize = fontSize;
    }
    void EnableVolumeControls(bool enabled) override { volumeControls = enabled; }
    void SetPlayListFileText(const std::string& text) override { playListFile = text; }
    void SetHideFileDetails(bool hide) override { hideDetailsTicked = hide; }
    void SetBusyCursor(bool busy) override { cursor.push_back(busy); }

    std::vector<std::string> status;
    std::string fileName, instStyle, songName, copyright, timeText, playListFile;
    std::optional<std::string> volStatus;
    std::optional<std::string> warning;
    std::optional<std::string> icon;
    std::optional<int> indicator;
    std::optional<std::vector<int>> zones;
    std::optional<int> picture;
    int iconsCleared = 0;
    std::vector<int> progress;
    double progressMax = -1;
    std::vector<int> progress2;
    int timeFontSize = 0;
    bool volumeControls = false;
    std::optional<bool> hideDetailsTicked;
    std::vector<bool> cursor;  // every change of the pointer: true = hourglass
};

}  // namespace kantibo::test
