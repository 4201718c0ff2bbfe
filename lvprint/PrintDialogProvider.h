#pragma once

class QWidget;

namespace orvik {

class PrinterDevice;

// The system's print dialog for the current printer: the user picks the
// printer (or "Print to File" for a PDF), the pages, copies and duplex. On
// confirmation the printer carries the choices and `fromPage`/`toPage` the
// range (left as given when the user picks all pages).
class PrintDialogProvider {
public:
    virtual ~PrintDialogProvider() = default;
    virtual bool Show(QWidget* owner, PrinterDevice& printer, int minPage, int maxPage, int& fromPage,
                      int& toPage) = 0;
};

// QPrintDialog, modal to its owner.
class QtPrintDialogProvider : public PrintDialogProvider {
public:
    bool Show(QWidget* owner, PrinterDevice& printer, int minPage, int maxPage, int& fromPage, int& toPage) override;
};

}  // namespace orvik
