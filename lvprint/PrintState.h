#pragma once

#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "PageCommand.h"
#include "PrinterDevice.h"

class QWidget;

namespace orvik {

class frmPrinting;
class PrintDialogProvider;

// The printer's state shared by every printer object and the preview window
// of the user-interface thread: the page command list with its recording
// cursor, the preview's mode and zoom, the printer's margins and page range,
// and the services behind them (the printer, its dialog, the message box),
// which tests replace.
struct PrintState {
    PrintState();
    ~PrintState();
    PrintState(const PrintState&) = delete;
    PrintState& operator=(const PrintState&) = delete;

    bool previewMode = false;
    bool printWithoutPreview = false;
    bool landscapeApplied = false;
    int32_t orientation = 0;
    float zoomFactor = 0;
    float marginTop = 0;
    float marginLeft = 0;
    float marginBottom = 0;
    float marginRight = 0;
    // The recording cursor; the table engine also sets currentPage to the
    // page shown, which can exceed 100 for long lists.
    int32_t currentPage = 0;
    int32_t commandIndex = 0;
    bool pageNumbering = false;
    float pageNumberVertPos = 0;
    int16_t alignPageNumbering = 0;
    // 7 while a replay runs, 6 after one, 0 before the first.
    int32_t replaying = 0;
    CommandMatrix commandMatrix;
    int16_t contentKind = 0;
    float tableLeft = 0;
    bool reportViewRefused = false;
    int32_t printFromPage = 0;
    int32_t printToPage = 0;

    // The preview window, created hidden on first use.
    frmPrinting& Window();
    bool WindowLoaded() const { return !window_.isNull(); }
    void ForgetWindow() { window_.clear(); }

    PrinterDevice& Printer();
    void SetPrinter(std::unique_ptr<PrinterDevice> printer);
    PrintDialogProvider& Dialog();
    void SetDialog(std::unique_ptr<PrintDialogProvider> dialog);

    // Shows a refusal ("The object must be a ListView.") to the user.
    std::function<void(const QString&)> notify;

private:
    QPointer<frmPrinting> window_;
    std::unique_ptr<PrinterDevice> printer_;
    std::unique_ptr<PrintDialogProvider> dialog_;
};

inline constexpr int32_t kReplaying = 7;
inline constexpr int32_t kReplayDone = 6;
inline constexpr int16_t kListTable = 3;

// The one state of the user-interface thread, created on first use and
// discarded when the application ends.
PrintState& SharedPrintState();
// Closes the preview window and starts afresh (tests between cases).
void DiscardPrintState();

}  // namespace orvik
