#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/ModuleState.h"
#include "platform/Clock.h"
#include "playback/CommandContext.h"
#include "playback/MainWindowPort.h"
#include "playback/PlayList.h"
#include "playback/ViewWindows.h"
#include "support/FakePlayer.h"
#include "support/RecordingUiPort.h"

namespace kantibo::test {

// Fakes of the main window's services for logic tests.

using RecordingWindowUi = RecordingUiPort;

class RecordingMainWindowPort : public MainWindowPort {
public:
    void SetPlayBarButtonPressed(PlayBarButton button, bool value) override {
        pressed[button] = value;
        presses.emplace_back(button, value);
    }
    bool IsPlayBarButtonPressed(PlayBarButton button) const override {
        // A button never set reads as not pressed.
        auto it = pressed.find(button);
        return it != pressed.end() && it->second;
    }
    void SetPlayBarButtonEnabled(PlayBarButton button, bool value) override { enabled[button] = value; }
    void SetMainTimeText(const std::string& text) override { mainTime = text; }
    void SetCompactTimeText(const std::string& text) override { compactTime = text; }
    int ProgressMax() const override { return progressMax; }
    void SetElapsedTimerRunning(bool running) override { timerRunning = running; }
    bool IsElapsedTimerRunning() const override { return timerRunning; }
    void ShowModelEntry(int index) override { modelEntry = index; }
    void ShowVoiceModeEntry(int index) override { voiceModeEntry = index; }
    void CloseMainWindow() override { closed = true; }
    void Repaint() override { ++repaints; }
    void HideMainWindow() override { calls.push_back("HideMainWindow"); }
    void HideCaptionedWindows() override { calls.push_back("HideCaptionedWindows"); }

    std::map<PlayBarButton, bool> pressed;
    std::vector<std::pair<PlayBarButton, bool>> presses;  // every call, in order
    std::map<PlayBarButton, bool> enabled;
    std::string mainTime;
    std::string compactTime;
    int progressMax = 100;
    bool timerRunning = false;
    int modelEntry = -2;      // -2: never shown
    int voiceModeEntry = -2;
    bool closed = false;
    int repaints = 0;
    std::vector<std::string> calls;  // the hiding calls, in order
};

class FakeViewWindows : public ViewWindows {
public:
    bool Exists(const std::string& name) const override { return existing.contains(name); }
    bool IsLoaded(const std::string& name) const override { return loaded.contains(name); }
    void Show(const std::string& name) override {
        // Names missing from `existing` are ignored, so leaving one out makes that window behave
        // as absent; a shown window also counts as loaded from then on.
        if (!Exists(name)) return;
        loaded.insert(name);
        shown.push_back(name);
    }
    void BringToFront(const std::string& name) override { raised.push_back(name); }
    void Hide(const std::string&) override {}
    void SetCaption(const std::string& name, const std::string& caption) override {
        if (!Exists(name)) return;
        loaded.insert(name);
        captions[name] = caption;
    }
    std::string ControlText(const std::string& window, const std::string& control) override {
        // An unset "window.control" pair reads as an empty string.
        auto it = controlTexts.find(window + "." + control);
        return it == controlTexts.end() ? std::string() : it->second;
    }
    void SetControlTextIfLoaded(const std::string& window, const std::string& control,
                                const std::string& text) override {
        // Text sent to a window not yet loaded by Show or SetCaption is dropped, so ControlText
        // still returns an empty string.
        if (IsLoaded(window)) controlTexts[window + "." + control] = text;
    }
    void UnloadViewForms() override { ++unloads; }
    void Preset(const std::string& name, const std::string& key) override { presets.push_back(name + ":" + key); }

    std::set<std::string> existing;
    std::set<std::string> loaded;
    std::vector<std::string> shown;
    std::vector<std::string> raised;
    std::map<std::string, std::string> captions;
    std::map<std::string, std::string> controlTexts;  // "window.control" -> text
    std::vector<std::string> presets;                 // "window:key"
    int unloads = 0;
};

class FixedClock : public Clock {
public:
    std::string TimeOfDay() const override { return now; }
    std::string ShortDate(std::time_t moment) const override {
        std::tm parts{};
        // gmtime_r formats the moment in UTC, so the result does not depend on the machine's zone;
        // with the default format, moment 0 gives "1970-01-01".
        gmtime_r(&moment, &parts);
        char text[32];
        std::strftime(text, sizeof text, dateFormat.c_str(), &parts);
        return text;
    }
    std::string now = "12:00:00";
    // The user's short date form, as strftime writes it.
    std::string dateFormat = "%Y-%m-%d";
};

// The state record and a command context made of the fakes above.
struct CommandFixture {
    KantiboModule1 m;
    RecordingWindowUi ui;
    FakePlayer player;
    PlayList playList;
    RecordingMainWindowPort window;
    FakeViewWindows views;
    FixedClock clock;
    // Declared after the fakes, which members initialize first in declaration order, so each fake
    // already exists when the context is built from it.
    CommandContext ctx{ui, player, playList, window, views, clock, ""};
};

}  // namespace kantibo::test
