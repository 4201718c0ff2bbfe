#pragma once

// The window writes of a step that may still refuse its file (loading it,
// processing it). They are kept back and passed on in their order once the
// step has succeeded; a refused step drops them, so the labels, the voice
// view, the play-list details and the other views go on showing the file
// that stays loaded, and no view is unloaded for a file that never came.
// Messages and questions reach the user at once, and so does the busy
// pointer; what is read from the play list is read from it at once.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/UiPort.h"

namespace kantibo {

class HeldWindowWrites {
public:
    explicit HeldWindowWrites(UiPort& ui);
    HeldWindowWrites(const HeldWindowWrites&) = delete;
    HeldWindowWrites& operator=(const HeldWindowWrites&) = delete;

    // The port to hand the step.
    UiPort& Port() { return port_; }
    // Passes the held writes on, in order; later ones go straight through.
    void PassOn();

private:
    void Write(std::function<void()> write);

    class Labels : public MainWindowLabels {
    public:
        Labels(HeldWindowWrites& held, MainWindowLabels& target) : held_(held), target_(target) {}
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
        void SetBusyCursor(bool busy) override { target_.SetBusyCursor(busy); }

    private:
        HeldWindowWrites& held_;
        MainWindowLabels& target_;
    };

    class PlayListRows : public PlayListPort {
    public:
        PlayListRows(HeldWindowWrites& held, PlayListPort& target) : held_(held), target_(target) {}
        std::optional<PlayListRowKey> SelectedPlayListRow() override { return target_.SelectedPlayListRow(); }
        std::optional<int> PlayListRowNumber(PlayListRowKey row) override { return target_.PlayListRowNumber(row); }
        int PlayListRowCount() override { return target_.PlayListRowCount(); }
        bool HideFileDetails() override { return target_.HideFileDetails(); }
        void SetPlayListRowDetails(PlayListRowKey row, const std::vector<std::string>& subItems, bool red) override;

    private:
        HeldWindowWrites& held_;
        PlayListPort& target_;
    };

    class VoiceView : public VoiceViewPort {
    public:
        VoiceView(HeldWindowWrites& held, VoiceViewPort& target) : held_(held), target_(target) {}
        void SetVoiceViewColumns(const std::vector<ListViewColumn>& columns) override;
        void ClearVoiceViewRows() override;
        void AddVoiceViewRow(const std::vector<std::string>& cells) override;
        void SetOriginalKey(const std::string& keyName) override;

    private:
        HeldWindowWrites& held_;
        VoiceViewPort& target_;
    };

    class Views : public ViewWindowsPort {
    public:
        Views(HeldWindowWrites& held, ViewWindowsPort& target) : held_(held), target_(target) {}
        void UnloadViewForms() override;
        void ShowOtsChooser() override;

    private:
        HeldWindowWrites& held_;
        ViewWindowsPort& target_;
    };

    std::vector<std::function<void()>> held_;
    bool holding_ = true;
    Labels labels_;
    PlayListRows playList_;
    VoiceView voiceView_;
    Views views_;
    UiPort port_;
};

}  // namespace kantibo
