#pragma once

#include "core/UiPort.h"

namespace kantibo {

class frmKantibo;

// The UiPort the logic uses while the main window is open: message boxes go
// to the injected port (Qt message boxes, or a recorder in tests); labels,
// gauges and the play list go to the main window's controls and the compact
// player's.
class MainWindowUiPort : public UiPort {
public:
    MainWindowUiPort(frmKantibo& window, UiPort& messages) : window_(window), messages_(messages) {}

    void ShowMessage(const std::string& text) override { messages_.ShowMessage(text); }
    bool AskYesNo(const std::string& text) override { return messages_.AskYesNo(text); }

    void SetStatusText(const std::string& text) override;
    void SetFileNameText(const std::string& text) override;
    void SetInstStyleText(const std::string& text) override;
    void SetSongNameText(const std::string& text) override;
    void SetCopyrightLabel(const std::string& text) override;
    void SetVolStatusText(const std::string& text) override;
    void SetWarningText(const std::string& text) override;
    void SetLevelIndicator(int level) override;
    void SetLevelIndicatorZones(int below, int inside, int above) override;
    void SetVolumeButtonPicture(int image) override;
    void ShowIcon(const std::string& iconId) override;
    void SetPlayProgress(int value, double maximum) override;
    void SetProgress2(int value) override;
    void SetTimeText(const std::string& text, int fontSize) override;
    void EnableVolumeControls(bool enabled) override;

    std::optional<int> SelectedPlayListRow() override;
    int PlayListRowCount() override;
    bool HideFileDetails() override;
    void SetPlayListRowDetails(int row, const std::vector<std::string>& subItems, bool red) override;

    void SetPlayListFileText(const std::string& text) override;
    void SetHideFileDetails(bool hide) override;
    void SetBusyCursor(bool busy) override;
    void ClearIcon() override;

    void UnloadViewForms() override;
    void ShowOtsChooser() override;

private:
    void SetLabel(const char* name, const std::string& text);

    frmKantibo& window_;
    UiPort& messages_;
};

}  // namespace kantibo
