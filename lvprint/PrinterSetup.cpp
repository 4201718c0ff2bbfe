#include "PrinterSetup.h"

#include <QCoreApplication>

#include "HalfEvenRounding.h"
#include "ListSource.h"
#include "PrintDialogProvider.h"
#include "PrintState.h"

namespace orvik {

int32_t GetPrinterOffset(PrintState& state, int32_t side) {
    const PrinterOffsets offsets = state.Printer().Offsets();
    double twips = 0;
    switch (side) {
        case 1: twips = offsets.top; break;
        case 2: twips = offsets.bottom; break;
        case 3: twips = offsets.left; break;
        case 4: twips = offsets.right; break;
        default: return 0;
    }
    return static_cast<int32_t>(RoundHalfEven(twips));
}

void InitPageMetrics(PrintState& state) {
    const auto inches = [&](PrinterSide side) {
        return static_cast<float>(RoundHalfEvenTo(GetPrinterOffset(state, static_cast<int32_t>(side)) / kTwipsPerInch, 2));
    };
    state.marginTop = inches(PrinterSide::Top);
    state.marginLeft = inches(PrinterSide::Left);
    state.marginBottom = inches(PrinterSide::Bottom);
    state.marginRight = inches(PrinterSide::Right);
}

bool ShowPrinterDialog(PrintState& state, QWidget* owner, int minPage, int maxPage, int fromPage, int toPage) {
    if (!state.Dialog().Show(owner, state.Printer(), minPage, maxPage, fromPage, toPage)) return false;
    QCoreApplication::processEvents();
    state.printFromPage = fromPage;
    state.printToPage = toPage;
    state.Printer().SetOrientation(state.orientation);
    return true;
}

}  // namespace orvik
