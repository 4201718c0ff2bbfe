/*
 * Completes an EventWindowServices value by giving each empty hook a default and leaving set hooks
 * as they are. The defaults are: restore-defaults answers false, the input box goes through the UI
 * port's message boxes, printing and fonts use Qt's own modal dialogs, and unload does nothing.
 * The struct is taken and returned by value, so the caller keeps the filled copy.
 */
#include "events/windows/EventWindowServices.h"

#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/windows/QtMessageBoxes.h"

namespace kantibo {

EventWindowServices WithDefaultHooks(EventWindowServices services) {
    if (!services.restoreDefaultPositions) services.restoreDefaultPositions = [] { return false; };
    // The program's own input box, which belongs to the window that asks.
    if (!services.inputBox)
        services.inputBox = [&messages = services.ui.Messages()](QWidget* parent, const std::string& title,
                                                                 const std::string& prompt,
                                                                 const std::string& answer) {
            // When a parent is given, the owner scope lives only for the AskInput call, so the box
            // belongs to that window. With no parent, no scope is made.
            std::optional<BoxOwnerScope> raisedHere;
            if (parent) raisedHere.emplace(*parent);
            return messages.AskInput(title, prompt, answer);
        };
    if (!services.printerDialog)
        services.printerDialog = [](QWidget* parent, QPrinter& printer, bool& selection) {
            QPrintDialog dialog(&printer, parent);
            // The page range choice is turned off. The selection choice is offered only when the
            // caller says text is selected, and is then preselected.
            dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
            dialog.setOption(QAbstractPrintDialog::PrintSelection, selection);
            if (selection) dialog.setPrintRange(QAbstractPrintDialog::Selection);
            if (dialog.exec() != QDialog::Accepted) return false;
            // Rewritten only on accept; after Cancel, selection keeps the value it had on entry.
            selection = dialog.printRange() == QAbstractPrintDialog::Selection;
            return true;
        };
    if (!services.fontDialog)
        services.fontDialog = [](QWidget* parent, const QFont& initial) -> std::optional<QFont> {
            bool ok = false;
            QFont font = QFontDialog::getFont(&ok, initial, parent);
            // A cancelled font dialog gives nothing, so the caller keeps its font rather than
            // getting back the initial one.
            if (!ok) return std::nullopt;
            return font;
        };
    if (!services.unload) services.unload = [](QWidget*) {};
    return services;
}

}  // namespace kantibo
