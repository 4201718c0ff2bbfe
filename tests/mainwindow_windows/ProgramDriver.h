#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>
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
// "<window> at <x>,<y>", "stuck: <step>"), so a program that aborts still
// leaves what came before.
class ProgramDriver : public QObject {
public:
    enum class MainClose { WindowManager, Exit };

    // One window opened, and closed once it shows.
    struct Visit {
        std::string window;
        // Once it is on the screen: noted as "<window> at <x>,<y>", the
        // corner of its frame, when asked.
        bool notePlace = false;
        // Then dragged there by the user, when given; closed once there.
        std::optional<QPoint> dragTo = std::nullopt;
        // What happens outside the program once the window is closed.
        std::function<void()> afterwards = nullptr;
    };

    ProgramDriver(std::string reportFile, std::vector<Visit> visits, MainClose mainClose);

    // "exit" for Exit; anything else is the window manager's close.
    static MainClose MainCloseNamed(const std::string& name) {
        return name == "exit" ? MainClose::Exit : MainClose::WindowManager;
    }

    // Makes a driver as soon as the program's application object exists.
    static void DriveNextApplication(std::string reportFile, std::vector<Visit> visits, MainClose mainClose);
    // Each window opened and closed as it shows.
    static void DriveNextApplication(std::string reportFile, const std::vector<std::string>& windows,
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
    void AddVisit(const Visit& visit);

    std::string reportFile_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    std::chrono::steady_clock::time_point stepStarted_;
    QTimer timer_;
};

// The window manager's close: the event a title bar's close button sends.
void CloseByWindowManager(QWidget& window);

}  // namespace kantibo::test
