#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kantibo {

// A column of a report-style list: caption, width in twips, alignment and
// tag ("NUMBER" makes the view sort the column by number).
struct ListViewColumn {
    enum class Align { Left, Centre, Right };
    std::string Title;
    int WidthTwips = 0;
    Align Alignment = Align::Left;
    std::string Tag;
};

// What the logic asks of the windows. The logic never touches a widget: it
// calls this interface, which the main program's windows implement and the
// tests replace with a recorder. New needs are added as virtual functions
// with a harmless default so existing implementations keep building.
class UiPort {
public:
    virtual ~UiPort() = default;

    // A message box with an OK button and the application's title.
    virtual void ShowMessage(const std::string& text) = 0;
    // A Yes/No question; true for Yes.
    virtual bool AskYesNo(const std::string& /*text*/) { return false; }

    // The main window's labels and gauges that processing fills.
    virtual void SetStatusText(const std::string& /*text*/) {}        // lblStatus
    virtual void SetFileNameText(const std::string& /*text*/) {}      // lblFilename and the compact player's lblFile
    virtual void SetInstStyleText(const std::string& /*text*/) {}     // lblInstStyle
    virtual void SetSongNameText(const std::string& /*text*/) {}      // lblStyleName
    virtual void SetCopyrightLabel(const std::string& /*text*/) {}    // lblcopyright
    virtual void SetVolStatusText(const std::string& /*text*/) {}     // laVolStatus
    virtual void SetWarningText(const std::string& /*text*/) {}       // lblWarning
    virtual void SetLevelIndicator(int /*level*/) {}                  // HIndicator1
    // HIndicator1's 26 segments: below, inside and above the accepted band.
    virtual void SetLevelIndicatorZones(int /*below*/, int /*inside*/, int /*above*/) {}
    // The picture of the view tool bar's Volume button (image list index).
    virtual void SetVolumeButtonPicture(int /*image*/) {}
    // The icon box: the bitmap of that icon id, or NoIcon.bmp when empty.
    virtual void ShowIcon(const std::string& /*iconId*/) {}
    // ProgressBar1 in both windows; a maximum below 0 leaves the maximum.
    virtual void SetPlayProgress(int /*value*/, double /*maximum*/) {}
    virtual void SetProgress2(int /*value*/) {}                       // ProgressBar2
    // lblTime in both windows, with its font size (12 or 10).
    virtual void SetTimeText(const std::string& /*text*/, int /*fontSize*/) {}
    // cmdVolChange, cmdAutoVol, cmdAutoVolMix and Frame2.
    virtual void EnableVolumeControls(bool /*enabled*/) {}

    // The play list as processing sees it: 1-based selected row, row count,
    // and the detail cells of a row (sub-item k at index k; empty cells are
    // left alone). Unless "hide file details" is checked.
    virtual std::optional<int> SelectedPlayListRow() { return std::nullopt; }
    virtual int PlayListRowCount() { return 0; }
    virtual bool HideFileDetails() { return false; }
    virtual void SetPlayListRowDetails(int /*row*/, const std::vector<std::string>& /*subItems*/, bool /*red*/) {}

    // The voice view (frmVoiceView): the columns of its list (ListView1), its
    // rows (one per program change: "#", "Section & Time", "Ch", "Voice",
    // "Assigned Voice") and the original key label (lblOrigKey).
    virtual void SetVoiceViewColumns(const std::vector<ListViewColumn>& /*columns*/) {}
    virtual void ClearVoiceViewRows() {}
    virtual void AddVoiceViewRow(const std::vector<std::string>& /*cells*/) {}
    virtual void SetOriginalKey(const std::string& /*keyName*/) {}

    // The main window's play-list file label (lblPlayList), the "&Hide File
    // Details" menu item's check mark, the hourglass pointer while a long
    // command runs, and an empty icon box (no picture at all).
    virtual void SetPlayListFileText(const std::string& /*text*/) {}
    virtual void SetHideFileDetails(bool /*hide*/) {}
    virtual void SetBusyCursor(bool /*busy*/) {}
    virtual void ClearIcon() {}

    // Unloads the view windows before a file is processed again.
    virtual void UnloadViewForms() {}
    // Shows the one-touch-settings chooser without waiting for it.
    virtual void ShowOtsChooser() {}
};

}  // namespace kantibo
