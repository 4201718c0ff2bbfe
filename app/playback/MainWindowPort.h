#pragma once

#include <cstddef>
#include <string>

namespace kantibo {

// The buttons of the main window's play bar.
enum class PlayBarButton { Play, Pause, Stop, Next, Back, PlayAll, Repeat, Batch };

// What the playback and play-list logic does with the main window's own
// controls, beyond the labels and gauges that processing fills through
// UiPort. The window implements it; tests use a recorder. The compact
// player's Play and Repeat buttons follow the main ones (the compact player
// is created hidden on first use).
class MainWindowPort {
public:
    virtual ~MainWindowPort() = default;

    // Pressed state of a play-bar button; Play and Repeat also set the
    // compact player's.
    virtual void SetPlayBarButtonPressed(PlayBarButton button, bool pressed) = 0;
    // The pressed state as the user or the logic left it (Repeat is read by
    // the completion handler).
    virtual bool IsPlayBarButtonPressed(PlayBarButton button) const = 0;
    virtual void SetPlayBarButtonEnabled(PlayBarButton button, bool enabled) = 0;

    // The main window's time label lblTime alone, and the compact player's
    // alone (UiPort::SetTimeText sets both with a font size).
    virtual void SetMainTimeText(const std::string& text) = 0;
    virtual void SetCompactTimeText(const std::string& text) = 0;
    // The main progress bar's maximum in seconds (UiPort::SetPlayProgress
    // sets the bars).
    virtual int ProgressMax() const = 0;

    // Timer1, the 100 ms elapsed-time display.
    virtual void SetElapsedTimerRunning(bool running) = 0;
    virtual bool IsElapsedTimerRunning() const = 0;

    // The model and voice-mode lists show an entry without running their
    // handlers (-1 shows none).
    virtual void ShowModelEntry(int index) = 0;
    virtual void ShowVoiceModeEntry(int index) = 0;

    // Shows the play list's row as the selected one and scrolls it into view.
    virtual void ScrollPlayListRowIntoView(size_t /*index*/) {}
    // The compact player's file label (lblFile) alone.
    virtual void SetCompactFileText(const std::string& /*text*/) {}

    // Closes the main window: its close request and unload step run.
    virtual void CloseMainWindow() = 0;
    // Repaints the main window at once.
    virtual void Repaint() {}
    // Hides the main window, which stays loaded (the compact player takes
    // its place).
    virtual void HideMainWindow() {}
    // Hides every shown window of the program that has a caption; windows
    // without one (the compact player) stay as they are.
    virtual void HideCaptionedWindows() {}
};

}  // namespace kantibo
