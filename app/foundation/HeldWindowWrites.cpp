/*
 * HeldWindowWrites wraps the label, play-list, voice-view and view parts of a UiPort; each wrapper
 * setter packs its call into a closure and passes it to Write. Write runs the closure at once, or
 * queues it while holding_ is true. PassOn replays the queued closures in the order they arrived.
 * port_ joins the wrapped parts with the UI's message part, which is passed through without
 * holding.
 */
#include "foundation/HeldWindowWrites.h"

namespace kantibo {

HeldWindowWrites::HeldWindowWrites(UiPort& ui)
    : labels_(*this, ui.Labels()),
      playList_(*this, ui.PlayListRows()),
      voiceView_(*this, ui.VoiceView()),
      views_(*this, ui.Views()),
      port_(ui.Messages(), labels_, playList_, voiceView_, views_) {}

void HeldWindowWrites::Write(std::function<void()> write) {
    // While holding, nothing reaches the UI; each call waits in held_ until PassOn.
    if (holding_) held_.push_back(std::move(write));
    else write();
}

void HeldWindowWrites::PassOn() {
    // holding_ is cleared before the replay, so a write made during the replay runs at once
    // instead of being added to held_ while held_ is being walked.
    holding_ = false;
    for (const auto& write : held_) write();
    held_.clear();
}

void HeldWindowWrites::Labels::SetStatusText(const std::string& text) {
    // The target is captured by reference and the text by copy, because the caller's string may be
    // gone by the time PassOn runs the closure.
    held_.Write([&t = target_, text] { t.SetStatusText(text); });
}
void HeldWindowWrites::Labels::SetFileNameText(const std::string& text) {
    held_.Write([&t = target_, text] { t.SetFileNameText(text); });
}
void HeldWindowWrites::Labels::SetInstStyleText(const std::string& text) {
    held_.Write([&t = target_, text] { t.SetInstStyleText(text); });
}
void HeldWindowWrites::Labels::SetSongNameText(const std::string& text) {
    held_.Write([&t = target_, text] { t.SetSongNameText(text); });
}
void HeldWindowWrites::Labels::SetCopyrightLabel(const std::string& text) {
    held_.Write([&t = target_, text] { t.SetCopyrightLabel(text); });
}
void HeldWindowWrites::Labels::SetVolStatusText(const std::string& text) {
    held_.Write([&t = target_, text] { t.SetVolStatusText(text); });
}
void HeldWindowWrites::Labels::SetWarningText(const std::string& text) {
    held_.Write([&t = target_, text] { t.SetWarningText(text); });
}
void HeldWindowWrites::Labels::SetLevelIndicator(int level) {
    held_.Write([&t = target_, level] { t.SetLevelIndicator(level); });
}
void HeldWindowWrites::Labels::SetLevelIndicatorZones(int below, int inside, int above) {
    held_.Write([&t = target_, below, inside, above] { t.SetLevelIndicatorZones(below, inside, above); });
}
void HeldWindowWrites::Labels::SetVolumeButtonPicture(int image) {
    held_.Write([&t = target_, image] { t.SetVolumeButtonPicture(image); });
}
void HeldWindowWrites::Labels::ShowIcon(const std::string& iconId) {
    held_.Write([&t = target_, iconId] { t.ShowIcon(iconId); });
}
void HeldWindowWrites::Labels::ClearIcon() {
    held_.Write([&t = target_] { t.ClearIcon(); });
}
void HeldWindowWrites::Labels::SetPlayProgress(int value, double maximum) {
    held_.Write([&t = target_, value, maximum] { t.SetPlayProgress(value, maximum); });
}
void HeldWindowWrites::Labels::SetProgress2(int value) {
    held_.Write([&t = target_, value] { t.SetProgress2(value); });
}
void HeldWindowWrites::Labels::SetTimeText(const std::string& text, int fontSize) {
    held_.Write([&t = target_, text, fontSize] { t.SetTimeText(text, fontSize); });
}
void HeldWindowWrites::Labels::EnableVolumeControls(bool enabled) {
    held_.Write([&t = target_, enabled] { t.EnableVolumeControls(enabled); });
}
void HeldWindowWrites::Labels::SetPlayListFileText(const std::string& text) {
    held_.Write([&t = target_, text] { t.SetPlayListFileText(text); });
}
void HeldWindowWrites::Labels::SetHideFileDetails(bool hide) {
    held_.Write([&t = target_, hide] { t.SetHideFileDetails(hide); });
}

void HeldWindowWrites::PlayListRows::SetPlayListRowDetails(PlayListRowKey row,
                                                           const std::vector<std::string>& subItems, bool red) {
    // subItems is copied into the closure for the same reason, so the row details stay intact
    // until the replay.
    held_.Write([&t = target_, row, subItems, red] { t.SetPlayListRowDetails(row, subItems, red); });
}

void HeldWindowWrites::VoiceView::SetVoiceViewColumns(const std::vector<ListViewColumn>& columns) {
    held_.Write([&t = target_, columns] { t.SetVoiceViewColumns(columns); });
}
void HeldWindowWrites::VoiceView::ClearVoiceViewRows() {
    held_.Write([&t = target_] { t.ClearVoiceViewRows(); });
}
void HeldWindowWrites::VoiceView::AddVoiceViewRow(const std::vector<std::string>& cells) {
    held_.Write([&t = target_, cells] { t.AddVoiceViewRow(cells); });
}
void HeldWindowWrites::VoiceView::SetOriginalKey(const std::string& keyName) {
    held_.Write([&t = target_, keyName] { t.SetOriginalKey(keyName); });
}

void HeldWindowWrites::Views::UnloadViewForms() {
    // Unloading the view windows is held like any other write, so it runs in its place among the
    // queued calls.
    held_.Write([&t = target_] { t.UnloadViewForms(); });
}
void HeldWindowWrites::Views::ShowOtsChooser() {
    held_.Write([&t = target_] { t.ShowOtsChooser(); });
}

}  // namespace kantibo
