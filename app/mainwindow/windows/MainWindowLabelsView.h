/*
 * Declares the view that carries MainWindowLabels calls onto a frmKantibo's widgets and onto the
 * matching controls of the compact player.
 */
#pragma once

#include "foundation/MainWindowLabels.h"

namespace kantibo {

class frmKantibo;

// The main window's labels and gauges, and the compact player's twins.
class MainWindowLabelsView : public MainWindowLabels {
public:
    // Only a reference is kept, so the window must outlive this view.
    explicit MainWindowLabelsView(frmKantibo& window) : window_(window) {}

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
    void ClearIcon() override;
    void SetPlayProgress(int value, double maximum) override;
    void SetProgress2(int value) override;
    void SetTimeText(const std::string& text, int fontSize) override;
    void EnableVolumeControls(bool enabled) override;
    void SetPlayListFileText(const std::string& text) override;
    void SetHideFileDetails(bool hide) override;
    void SetBusyCursor(bool busy) override;

private:
    // Sets the text of the main-window label with this object name; a missing control or one that
    // is not a label is skipped.
    void SetLabel(const char* name, const std::string& text);

    frmKantibo& window_;
};

}  // namespace kantibo
