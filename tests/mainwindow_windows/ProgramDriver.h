#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace kantibo::test {

// Drives the whole program, started in this process by its entry
// function, as a user would: answers every message box with its OK,
// opens the given windows once the main window is up and closes each by
// the window manager's close, then closes the main window by the window
// manager's close or by Exit. What it sees is appended to a report file
// line by line ("box: <text>", "closed <window>", "stayed open <window>",
// "stuck: <step>"), so a program that aborts still leaves what came before.
class ProgramDriver : public QObject {
public:
    enum class MainClose { WindowManager, Exit };

    ProgramDriver(std::string reportFile, std::vector<std::string> windows, MainClose mainClose);

    // Makes a driver as soon as the program's application object exists.
    static void DriveNextApplication(std::string reportFile, std::vector<std::string> windows,
                                     MainClose mainClose);

private:
    struct Step {
        std::string name;
        // True once the step is done; called on every tick until then.
        std::function<bool()> done;
    };

    void Tick();
    // What the user does runs from the event loop, not from the driver's
    // tick: a box it raises waits in a loop of its own, and the driver,
    // which answers boxes on its ticks, has to go on ticking meanwhile.
    void Later(std::function<void()> action);
    bool AnswerBox();
    void Note(const std::string& line) const;
    QWidget* MainWindow() const;
    QWidget* Loaded(const std::string& window) const;

    std::string reportFile_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    std::chrono::steady_clock::time_point stepStarted_;
    QTimer timer_;
};

// The window manager's close: the event a title bar's close button sends.
void CloseByWindowManager(QWidget& window);

}  // namespace kantibo::test
