/*
 * Shows QPrintDialog on the device's QPrinter, with the allowed pages and the current range
 * preset. The chosen range is copied back only when the user picked a page range.
 */
#include "PrintDialogProvider.h"

#include <QPrintDialog>

#include "PrintError.h"
#include "PrinterDevice.h"

namespace orvik {

bool QtPrintDialogProvider::Show(QWidget* owner, PrinterDevice& printer, int minPage, int maxPage, int& fromPage,
                                 int& toPage) {
    QPrinter* qt = printer.QtPrinter();
    // Without an underlying QPrinter, this raises the printer error.
    if (!qt) throw PrintError(kPrinterFailure);
    QPrintDialog dialog(qt, owner);
    dialog.setMinMax(minPage, maxPage);
    qt->setFromTo(fromPage, toPage);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted) return false;
    // A from-page of 0 means no range was set, so the values passed in stay.
    if (qt->printRange() == QPrinter::PageRange && qt->fromPage() > 0) {
        fromPage = qt->fromPage();
        toPage = qt->toPage();
    }
    return true;
}

}  // namespace orvik
