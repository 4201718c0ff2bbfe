#pragma once

#include <string>

namespace kantibo {

// The main window's labels and gauges that processing fills (and the
// compact player's twins where it has them). The main window implements it
// (mainwindow/windows/MainWindowLabelsView.h).
class MainWindowLabels {
public:
    virtual ~MainWindowLabels() = default;

    virtual void SetStatusText(const std::string& text) = 0;      // lblStatus
    virtual void SetFileNameText(const std::string& text) = 0;    // lblFilename and the compact player's lblFile
    virtual void SetInstStyleText(const std::string& text) = 0;   // lblInstStyle
    virtual void SetSongNameText(const std::string& text) = 0;    // lblStyleName
    virtual void SetCopyrightLabel(const std::string& text) = 0;  // lblcopyright
    virtual void SetVolStatusText(const std::string& text) = 0;   // laVolStatus
    virtual void SetWarningText(const std::string& text) = 0;     // lblWarning
    virtual void SetLevelIndicator(int level) = 0;                // HIndicator1
    // HIndicator1's 26 segments: below, inside and above the accepted band.
    virtual void SetLevelIndicatorZones(int below, int inside, int above) = 0;
    // The picture of the view tool bar's Volume button (image list index).
    virtual void SetVolumeButtonPicture(int image) = 0;
    // The icon box: the bitmap of that icon id, or NoIcon.bmp when empty.
    virtual void ShowIcon(const std::string& iconId) = 0;
    // An empty icon box (no picture at all).
    virtual void ClearIcon() = 0;
    // ProgressBar1 in both windows; a maximum below 0 leaves the maximum.
    virtual void SetPlayProgress(int value, double maximum) = 0;
    virtual void SetProgress2(int value) = 0;  // ProgressBar2
    // lblTime in both windows, with its font size (12 or 10).
    virtual void SetTimeText(const std::string& text, int fontSize) = 0;
    // cmdVolChange, cmdAutoVol, cmdAutoVolMix and Frame2.
    virtual void EnableVolumeControls(bool enabled) = 0;
    // The play-list file label (lblPlayList).
    virtual void SetPlayListFileText(const std::string& text) = 0;
    // The "&Hide File Details" menu item's check mark.
    virtual void SetHideFileDetails(bool hide) = 0;
    // The hourglass pointer while a long command runs.
    virtual void SetBusyCursor(bool busy) = 0;
};

}  // namespace kantibo
