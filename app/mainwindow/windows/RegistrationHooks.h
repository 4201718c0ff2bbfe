#pragma once

// Hooks that several groups of view windows get alike from the main window.

#include <functional>

class QWidget;

namespace kantibo {

class WindowRegistry;

// "&Restore default form positions" (mnuPosition) is checked on the main window.
std::function<bool()> DefaultPositionsChecked(QWidget* main);

// Unloads a closed view (found by its object name) once the current handler
// has returned: the registry deletes at once, so a view never unloads itself
// from its own handler. A window of that name made meanwhile stays, and
// nothing happens once the main window is gone.
std::function<void(QWidget* window)> QueuedUnload(WindowRegistry& registry, QWidget* main);

}  // namespace kantibo
