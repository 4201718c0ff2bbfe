/*
 * Bundles references to the five window roles into one object the logic passes around. Each
 * forwarding method hands its call unchanged to its role, and the conversion operators let a
 * UiPort stand wherever a single role's reference is expected. The port owns nothing, so each role
 * object must outlive every UiPort built over it, and copies reach the same windows.
 */
#pragma once

// What the logic asks of the windows, in five roles, each a small pure
// interface that one window implements and tests replace with a recorder
// (tests/support): messages and questions, the main window's labels and
// gauges, the play list's rows, the voice view, the other windows.
//
// UiPort bundles one of each for the procedures that reach several; it
// passes each call on to its role. A procedure that needs only one role
// takes that role (a UiPort converts to each).

#include <optional>
#include <string>
#include <vector>

#include "foundation/MainWindowLabels.h"
#include "foundation/MessagePort.h"
#include "foundation/PlayListPort.h"
#include "foundation/ViewWindowsPort.h"
#include "foundation/VoiceViewPort.h"

namespace kantibo {

// Holds no state besides the five references, so calls made through it and calls made directly on
// the role objects reach the same windows.
class UiPort {
public:
    UiPort(MessagePort& messages, MainWindowLabels& labels, PlayListPort& playList, VoiceViewPort& voiceView,
           ViewWindowsPort& views)
        : messages_(messages), labels_(labels), playList_(playList), voiceView_(voiceView), views_(views) {}
    // Copying copies the references, so a copy forwards to the same role objects.
    UiPort(const UiPort&) = default;
    // Assignment is deleted because reference members cannot be rebound to other objects.
    UiPort& operator=(const UiPort&) = delete;
    virtual ~UiPort() = default;

    // The accessors are const yet return non-const references, so a const UiPort can still drive
    // the windows.
    MessagePort& Messages() const { return messages_; }
    MainWindowLabels& Labels() const { return labels_; }
    PlayListPort& PlayListRows() const { return playList_; }
    VoiceViewPort& VoiceView() const { return voiceView_; }
    ViewWindowsPort& Views() const { return views_; }
    // Passing a UiPort to a MessagePort& parameter selects this conversion, so one port serves
    // procedures written against a single role.
    operator MessagePort&() const { return messages_; }
    operator MainWindowLabels&() const { return labels_; }
    operator PlayListPort&() const { return playList_; }
    operator VoiceViewPort&() const { return voiceView_; }
    operator ViewWindowsPort&() const { return views_; }

    void ShowMessage(const std::string& text) { messages_.ShowMessage(text); }
    void ShowWarning(const std::string& text) { messages_.ShowWarning(text); }
    bool AskYesNo(const std::string& text) { return messages_.AskYesNo(text); }
    std::optional<std::string> AskInput(const std::string& title, const std::string& prompt,
                                        const std::string& defaultText) {
        return messages_.AskInput(title, prompt, defaultText);
    }

    // Label, gauge, icon and cursor calls go to the labels role only.
    void SetStatusText(const std::string& text) { labels_.SetStatusText(text); }
    void SetFileNameText(const std::string& text) { labels_.SetFileNameText(text); }
    void SetInstStyleText(const std::string& text) { labels_.SetInstStyleText(text); }
    void SetSongNameText(const std::string& text) { labels_.SetSongNameText(text); }
    void SetCopyrightLabel(const std::string& text) { labels_.SetCopyrightLabel(text); }
    void SetVolStatusText(const std::string& text) { labels_.SetVolStatusText(text); }
    void SetWarningText(const std::string& text) { labels_.SetWarningText(text); }
    void SetLevelIndicator(int level) { labels_.SetLevelIndicator(level); }
    void SetLevelIndicatorZones(int below, int inside, int above) { labels_.SetLevelIndicatorZones(below, inside, above); }
    void SetVolumeButtonPicture(int image) { labels_.SetVolumeButtonPicture(image); }
    void ShowIcon(const std::string& iconId) { labels_.ShowIcon(iconId); }
    void ClearIcon() { labels_.ClearIcon(); }
    void SetPlayProgress(int value, double maximum) { labels_.SetPlayProgress(value, maximum); }
    void SetProgress2(int value) { labels_.SetProgress2(value); }
    void SetTimeText(const std::string& text, int fontSize) { labels_.SetTimeText(text, fontSize); }
    void EnableVolumeControls(bool enabled) { labels_.EnableVolumeControls(enabled); }
    void SetPlayListFileText(const std::string& text) { labels_.SetPlayListFileText(text); }
    void SetHideFileDetails(bool hide) { labels_.SetHideFileDetails(hide); }
    void SetBusyCursor(bool busy) { labels_.SetBusyCursor(busy); }

    // Play list queries and row updates go to the play list role; HideFileDetails here reads from
    // that role, while SetHideFileDetails above writes through the labels role.
    std::optional<PlayListRowKey> SelectedPlayListRow() { return playList_.SelectedPlayListRow(); }
    std::optional<int> PlayListRowNumber(PlayListRowKey row) { return playList_.PlayListRowNumber(row); }
    int PlayListRowCount() { return playList_.PlayListRowCount(); }
    bool HideFileDetails() { return playList_.HideFileDetails(); }
    void SetPlayListRowDetails(PlayListRowKey row, const std::vector<std::string>& subItems, bool red) {
        playList_.SetPlayListRowDetails(row, subItems, red);
    }

    // Voice view and other-window calls pass straight to their roles with no checks of their own.
    void SetVoiceViewColumns(const std::vector<ListViewColumn>& columns) { voiceView_.SetVoiceViewColumns(columns); }
    void ClearVoiceViewRows() { voiceView_.ClearVoiceViewRows(); }
    void AddVoiceViewRow(const std::vector<std::string>& cells) { voiceView_.AddVoiceViewRow(cells); }
    void SetOriginalKey(const std::string& keyName) { voiceView_.SetOriginalKey(keyName); }

    void UnloadViewForms() { views_.UnloadViewForms(); }
    void ShowOtsChooser() { views_.ShowOtsChooser(); }

private:
    // References, not owned: the objects given to the constructor must stay alive as long as this
    // port and its copies.
    MessagePort& messages_;
    MainWindowLabels& labels_;
    PlayListPort& playList_;
    VoiceViewPort& voiceView_;
    ViewWindowsPort& views_;
};

}  // namespace kantibo
