#include "voices/windows/VoiceWindowServices.h"

#include <QPoint>
#include <QWidget>

#include "foundation/FormPosition.h"
#include "platform/windows/FormPositionWindow.h"

namespace kantibo {

void PlaceWindow(QWidget& window, const VoiceWindowServices& services, bool useDefault, int defaultLeftTwips,
                 int defaultTopTwips) {
    if (services.restoreDefaultPositions && services.restoreDefaultPositions()) {
        if (useDefault)
            PlaceWindowFrame(window, QPoint(TwipsToPixels(defaultLeftTwips), TwipsToPixels(defaultTopTwips)));
        return;
    }
    if (services.positions) LoadFormPosition(window, *services.positions);
}

void StorePlace(const QWidget& window, const VoiceWindowServices& services) {
    if (services.positions) SaveFormPosition(window, *services.positions);
}

}  // namespace kantibo
