#include "platform/windows/FormPositionWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "foundation/FormPosition.h"
#include "platform/SettingsStore.h"

namespace kantibo {
namespace {

constexpr const char* kPendingPlaceName = "kantiboPendingPlace";

// Qt moves a window by its frame corner only while it knows the frame: before
// the window exists on the display (the window manager then places the frame
// itself), or once the window manager has framed it. In between, while the
// first show is under way, a move puts the inside corner there instead; the
// place is then given again when the window is first exposed, framed by then.
class PlaceOnceFramed : public QObject {
public:
    PlaceOnceFramed(QWidget& window, const QPoint& corner) : QObject(&window), window_(&window), corner_(corner) {
        setObjectName(kPendingPlaceName);
        window.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && window_ && window_->windowHandle() == watched &&
            window_->windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            window_->move(corner_);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
    QPoint corner_;
};

bool MadeButNeverFramed(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return window.testAttribute(Qt::WA_WState_Created) && handle && handle->handle() && !handle->isExposed() &&
           handle->frameMargins().isNull();
}

}  // namespace

void PlaceWindowFrame(QWidget& window, const QPoint& corner) {
    delete window.findChild<PlaceOnceFramed*>(kPendingPlaceName, Qt::FindDirectChildrenOnly);
    window.move(corner);
    if (MadeButNeverFramed(window)) new PlaceOnceFramed(window, corner);
}

void LoadFormPosition(QWidget& window, SettingsStore& store) {
    std::string key = window.objectName().toStdString();
    std::string value;
    try {
        value = store.GetSetting(kFormPositionSection, key);
    } catch (const std::exception&) {
        return;
    }
    if (value.empty()) {
        QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        QRect area = screen->geometry();
        FormRect place = CentredFormRect(area.width() * kTwipsPerPixel, area.height() * kTwipsPerPixel,
                                         window.width() * kTwipsPerPixel, window.height() * kTwipsPerPixel);
        PlaceWindowFrame(window, QPoint(place.left / kTwipsPerPixel, place.top / kTwipsPerPixel));
        return;
    }
    auto place = ParseFormPosition(value);
    if (!place) return;
    window.resize(place->width / kTwipsPerPixel, place->height / kTwipsPerPixel);
    PlaceWindowFrame(window, QPoint(place->left / kTwipsPerPixel, place->top / kTwipsPerPixel));
}

void SaveFormPosition(const QWidget& window, SettingsStore& store) {
    // A window on the screen asks the window system for its frame now: the
    // widget's own copy of the frame can lag behind the window manager.
    const QWindow* handle = window.windowHandle();
    const bool onScreen = window.isVisible() && handle && handle->handle();
    const QRect frame = onScreen ? handle->frameGeometry() : window.frameGeometry();
    const QRect inside = window.geometry();
    store.SaveSetting(kFormPositionSection, window.objectName().toStdString(),
                      FormatFormPosition(frame.x() * kTwipsPerPixel, frame.y() * kTwipsPerPixel,
                                         inside.width() * kTwipsPerPixel, inside.height() * kTwipsPerPixel));
}

}  // namespace kantibo
