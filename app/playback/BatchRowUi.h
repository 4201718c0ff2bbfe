#pragma once

// The windows as the processing of one batch row sees them. The main
// window's labels and gauges and the voice view's rows keep describing the
// loaded file, which the run does not change, so an open voice view still
// has the program changes Set Single and Set Global act on; what the
// processing would show in a message box is kept as the row's account, so
// the run neither stops for a box nor loses why a row was not saved.

#include <optional>
#include <string>
#include <vector>

#include "foundation/UiPort.h"

namespace kantibo {

class BatchRowUi {
public:
    explicit BatchRowUi(UiPort& ui);

    // The port to hand the processing of a row.
    UiPort& Port() { return port_; }
    // The messages shown since the row began.
    const std::vector<std::string>& Messages() const { return messages_.shown; }
    void StartRow() { messages_.shown.clear(); }

private:
    class KeptMessages : public MessagePort {
    public:
        explicit KeptMessages(MessagePort& questions) : questions_(questions) {}
        void ShowMessage(const std::string& text) override { shown.push_back(text); }
        void ShowWarning(const std::string& text) override { shown.push_back(text); }
        bool AskYesNo(const std::string& text) override { return questions_.AskYesNo(text); }
        std::optional<std::string> AskInput(const std::string& title, const std::string& prompt,
                                            const std::string& defaultText) override {
            return questions_.AskInput(title, prompt, defaultText);
        }
        std::vector<std::string> shown;

    private:
        MessagePort& questions_;
    };

    class UnchangedLabels : public MainWindowLabels {
    public:
        void SetStatusText(const std::string&) override {}
        void SetFileNameText(const std::string&) override {}
        void SetInstStyleText(const std::string&) override {}
        void SetSongNameText(const std::string&) override {}
        void SetCopyrightLabel(const std::string&) override {}
        void SetVolStatusText(const std::string&) override {}
        void SetWarningText(const std::string&) override {}
        void SetLevelIndicator(int) override {}
        void SetLevelIndicatorZones(int, int, int) override {}
        void SetVolumeButtonPicture(int) override {}
        void ShowIcon(const std::string&) override {}
        void ClearIcon() override {}
        void SetPlayProgress(int, double) override {}
        void SetProgress2(int) override {}
        void SetTimeText(const std::string&, int) override {}
        void EnableVolumeControls(bool) override {}
        void SetPlayListFileText(const std::string&) override {}
        void SetHideFileDetails(bool) override {}
        void SetBusyCursor(bool) override {}
    };

    class UnchangedVoiceView : public VoiceViewPort {
    public:
        void SetVoiceViewColumns(const std::vector<ListViewColumn>&) override {}
        void ClearVoiceViewRows() override {}
        void AddVoiceViewRow(const std::vector<std::string>&) override {}
        void SetOriginalKey(const std::string&) override {}
    };

    KeptMessages messages_;
    UnchangedLabels labels_;
    UnchangedVoiceView voiceView_;
    UiPort port_;
};

}  // namespace kantibo
