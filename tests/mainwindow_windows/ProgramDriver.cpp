/*
 * Drives a whole program run from inside its own process, using a timer that ticks every 20 ms. A
 * driver is created on the application's first queued event and holds an ordered list of named
 * steps, each with a done-check that is polled. Each tick first answers any visible modal message
 * box; otherwise it checks the current step, advances when it is done, and exits the application
 * with code 8 once a step outlasts the limit. Steps that act only post their action through Later
 * and report done, and the next step waits for the effect. The list ends by closing the main
 * window and a step that only the program's end finishes.
 */
#include "ProgramDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QToolBar>
#include <QWindow>

#include <fstream>

#include "mainwindow/windows/frmKantibo.h"
#include "support/WaitLimit.h"

namespace kantibo::test {
namespace {

// A step that does not get done in this time is reported and ends the run.
constexpr auto kStepLimit = kWaitLimit;

// Holds the arguments between DriveNextApplication and the moment the application object exists.
struct PendingDriver {
    std::string reportFile;
    std::vector<ProgramDriver::Visit> visits;
    ProgramDriver::MainClose mainClose;
};

PendingDriver& Pending() {
    static PendingDriver pending;
    return pending;
}

void MakePendingDriver() {
    // Posted: the driver starts with the first events the program handles,
    // once its application object is whole.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            PendingDriver& p = Pending();
            // The driver is parented to the application object, which owns and deletes it, so no
            // pointer is kept here.
            new ProgramDriver(p.reportFile, p.visits, p.mainClose);
        },
        Qt::QueuedConnection);
}

}  // namespace

// The close event goes to the widget's native window, as a title bar's close would. A widget with
// no native window gets no event.
void CloseByWindowManager(QWidget& window) {
    QCloseEvent close;
    if (QWindow* handle = window.windowHandle()) QCoreApplication::sendEvent(handle, &close);
}

// qAddPreRoutine makes MakePendingDriver run when the next QCoreApplication is constructed. The
// arguments are stored first because they are read when that driver is made.
void ProgramDriver::DriveNextApplication(std::string reportFile, std::vector<Visit> visits, MainClose mainClose) {
    Pending() = {std::move(reportFile), std::move(visits), mainClose};
    qAddPreRoutine(MakePendingDriver);
}

void ProgramDriver::DriveNextApplication(std::string reportFile, const std::vector<std::string>& windows,
                                         MainClose mainClose) {
    std::vector<Visit> visits;
    // Each name becomes a visit with no place noted, no drag and nothing run afterwards.
    for (const std::string& window : windows) visits.push_back({window});
    DriveNextApplication(std::move(reportFile), std::move(visits), mainClose);
}

ProgramDriver::ProgramDriver(std::string reportFile, std::vector<Visit> visits, MainClose mainClose)
    : QObject(QCoreApplication::instance()), reportFile_(std::move(reportFile)) {
    // The first step waits for the main window to exist and be visible. Each visit's steps follow
    // in the order given.
    steps_.push_back({"the main window shows", [this] { return MainWindow() && MainWindow()->isVisible(); }});
    for (const Visit& visit : visits) AddVisit(visit);
    steps_.push_back({"close the main window", [this, mainClose] {
                          Later([this, mainClose] {
                              QWidget* main = MainWindow();
                              if (mainClose == MainClose::WindowManager) {
                                  CloseByWindowManager(*main);
                                  return;
                              }
                              // Exit is found by its action data "Exit" on the toolbar named
                              // ActionBar.
                              for (QAction* action : main->findChild<QToolBar*>("ActionBar")->actions())
                                  if (action->data().toString() == "Exit") action->trigger();
                          });
                          return true;
                      }});
    // Done only when the program ends, which ends this driver with it.
    steps_.push_back({"the program ends", [] { return false; }});

    // The clock restarts on each step, so the limit applies to each step separately rather than to
    // the whole run.
    stepStarted_ = std::chrono::steady_clock::now();
    connect(&timer_, &QTimer::timeout, this, &ProgramDriver::Tick);
    timer_.start(20);
}

namespace {

// Returns the native window only when the widget is shown and the window system reports it
// exposed. Otherwise it returns null, so the step keeps polling.
QWindow* OnScreen(QWidget* window) {
    if (!window || !window->isVisible()) return nullptr;
    QWindow* handle = window->windowHandle();
    return handle && handle->isExposed() ? handle : nullptr;
}

}  // namespace

void ProgramDriver::AddVisit(const Visit& visit) {
    const std::string window = visit.window;
    steps_.push_back({"open " + window, [this, window] {
                          // Opening goes through the main window's registry by name.
                          Later([this, window] { static_cast<frmKantibo*>(MainWindow())->Registry().Show(window); });
                          return true;
                      }});
    // The on-screen step exists only when a place is to be noted or a drag made. Without one,
    // closing waits only for the window to be visible.
    if (visit.notePlace || visit.dragTo)
        steps_.push_back({"see " + window + " on the screen", [this, visit] {
                              // The QPointer lets the posted move skip a window that was destroyed
                              // before the move runs.
                              QPointer<QWidget> shown = Loaded(visit.window);
                              QWindow* handle = OnScreen(shown);
                              if (!handle) return false;
                              const QPoint corner = handle->frameGeometry().topLeft();
                              if (visit.notePlace)
                                  Note(visit.window + " at " + std::to_string(corner.x()) + "," +
                                       std::to_string(corner.y()));
                              if (visit.dragTo)
                                  Later([shown, to = *visit.dragTo] {
                                      if (shown) shown->move(to);
                                  });
                              return true;
                          }});
    steps_.push_back({"close " + window, [this, visit] {
                          QPointer<QWidget> shown = Loaded(visit.window);
                          if (!shown || !shown->isVisible()) return false;
                          // With a drag, closing waits until the frame corner equals the target.
                          // For example, with dragTo (300,200), the step polls until topLeft reads
                          // 300,200.
                          if (visit.dragTo) {
                              QWindow* handle = OnScreen(shown);
                              if (!handle || handle->frameGeometry().topLeft() != *visit.dragTo) return false;
                          }
                          Later([shown] {
                              if (shown) CloseByWindowManager(*shown);
                          });
                          return true;
                      }});
    steps_.push_back({"see " + window + " closed", [this, visit] {
                          QWidget* still = Loaded(visit.window);
                          // A window that is still loaded and visible after its close is noted as
                          // "stayed open". The afterwards hook runs only once that outcome is
                          // recorded.
                          Note((still && still->isVisible() ? "stayed open " : "closed ") + visit.window);
                          if (visit.afterwards) visit.afterwards();
                          return true;
                      }});
}

QWidget* ProgramDriver::MainWindow() const {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "frmKantibo" && dynamic_cast<frmKantibo*>(window)) return window;
    return nullptr;
}

QWidget* ProgramDriver::Loaded(const std::string& window) const {
    QWidget* main = MainWindow();
    return main ? static_cast<frmKantibo*>(main)->Registry().Find(window) : nullptr;
}

void ProgramDriver::Note(const std::string& line) const {
    // Each line opens the file, appends and flushes it, so a run that aborts keeps every line
    // noted before it.
    std::ofstream(reportFile_, std::ios::app) << line << "\n" << std::flush;
}

void ProgramDriver::Later(std::function<void()> action) {
    QMetaObject::invokeMethod(this, std::move(action), Qt::QueuedConnection);
}

bool ProgramDriver::AnswerBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Only a visible modal message box counts. It is answered with OK if it has one and is
    // rejected otherwise, and its text is noted first.
    if (!box || !box->isVisible()) return false;
    Note("box: " + box->text().toStdString());
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    if (ok) ok->click();
    else box->reject();
    return true;
}

void ProgramDriver::Tick() {
    // While a box is being answered the tick does nothing else, so steps wait until no box is
    // open.
    if (AnswerBox() || next_ >= steps_.size()) return;
    Step& step = steps_[next_];
    if (step.done()) {
        ++next_;
        stepStarted_ = std::chrono::steady_clock::now();
        return;
    }
    if (std::chrono::steady_clock::now() - stepStarted_ < kStepLimit) return;
    Note("stuck: " + step.name);
    // Moving next_ to the end stops all further steps while the exit with code 8 is processed.
    next_ = steps_.size();
    QCoreApplication::exit(8);
}

}  // namespace kantibo::test
