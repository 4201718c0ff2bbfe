#pragma once

#include <QFileDialog>
#include <QToolButton>

#include "support/WaitUntil.h"

namespace kantibo::test {

// Climbs from the folder a file dialog shows by its "Parent Directory"
// button. Settled, as a user goes: each step waits until the dialog shows
// a real folder other than the one it left (not a private folder that
// stands for one); else the steps one after another before the dialog has
// caught up.
inline void ClimbFileDialog(QFileDialog& dialog, int steps, bool settled = true) {
    auto* up = dialog.findChild<QToolButton*>("toParentButton");
    for (int step = 0; step < steps; ++step) {
        const QString from = dialog.directory().absolutePath();
        up->click();
        if (settled)
            WaitUntil([&] {
                const QString at = dialog.directory().absolutePath();
                return at != from && !at.contains("kantibo-folder-");
            });
    }
}

}  // namespace kantibo::test
