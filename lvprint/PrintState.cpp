#include "PrintState.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "PrintDialogProvider.h"
#include "frmPrinting.h"

namespace orvik {
namespace {

std::unique_ptr<PrintState>& Slot() {
    static std::unique_ptr<PrintState> state;
    return state;
}

void DiscardAtExit() { Slot().reset(); }

}  // namespace

PrintState::PrintState()
    : notify([](const QString& text) { QMessageBox::information(nullptr, QCoreApplication::applicationName(), text); }) {}

PrintState::~PrintState() {
    if (window_) delete window_.data();
}

frmPrinting& PrintState::Window() {
    if (!window_) window_ = new frmPrinting(*this);
    return *window_;
}

PrinterDevice& PrintState::Printer() {
    if (!printer_) printer_ = std::make_unique<QtPrinterDevice>();
    return *printer_;
}

void PrintState::SetPrinter(std::unique_ptr<PrinterDevice> printer) { printer_ = std::move(printer); }

PrintDialogProvider& PrintState::Dialog() {
    if (!dialog_) dialog_ = std::make_unique<QtPrintDialogProvider>();
    return *dialog_;
}

void PrintState::SetDialog(std::unique_ptr<PrintDialogProvider> dialog) { dialog_ = std::move(dialog); }

PrintState& SharedPrintState() {
    auto& state = Slot();
    if (!state) {
        state = std::make_unique<PrintState>();
        // The window and the printer are Qt objects: they go before Qt does.
        static QPointer<QCoreApplication> connected;
        QCoreApplication* app = QCoreApplication::instance();
        if (app && connected != app) {
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, DiscardAtExit);
            connected = app;
        }
        static bool registered = false;
        if (!registered) {
            qAddPostRoutine(DiscardAtExit);
            registered = true;
        }
    }
    return *state;
}

void DiscardPrintState() { Slot().reset(); }

}  // namespace orvik
